// Solve entry, and the check that decides every end of a round but a loss of lives.
#include <cmath>

#include "game/game_controller.hpp"

namespace glintmoss {

// Swaps the wheel and spin controls for the letter picker and the solve controls. The spin
// listeners go first, so no spin can start while the wheel slides out.
void GameController::solveIt() {
  removeListenersOnSpin();
  say("TAP ENTER TO SUBMIT YOUR ANSWER");
  playWhoosh();
  slideOut(g("wheel"), 0.5);
  slideOutBtns(spinControls());
  // By the time this callback runs the round may have ended or another screen may be up, so both
  // are tested before the solve buttons get their listeners.
  slideIn(g("letterPicker"), 0.8, [this] {
    if (!rs.end && dev_.stage.showing() == "game") addSolveListeners();
  });
  toggleLetterAlpha(true, true);
  const auto controls = solveControls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    slideIn(*controls[i], 0.1 * static_cast<double>(i));
}

// Types into the first hidden cell in reading order. The kEntered mark lets the delete, clear and
// cancel steps tell typed letters from revealed ones. With no hidden cell left the tap does
// nothing, not even a sound.
void GameController::solveLetter(Control& button) {
  const Control* t = button.child("textBox");
  const std::string letter = t ? t->text : button.text;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kHidden) {
        playType();
        rs.holder.states[r][c] = kEntered;
        Control& tl = tile(r, c);
        tl.text = letter;
        tl.setLook("show");
        return;
      }
}

// Scans backwards, so it undoes the letter solveLetter placed last: with (0,3) and (0,5) typed,
// (0,5) is emptied and is the next to be filled. With nothing typed, only the sound plays.
void GameController::deleteLetter() {
  playEraserShort();
  for (int r = 2; r >= 0; --r)
    for (int c = 11; c >= 0; --c)
      if (rs.holder.states[r][c] == kEntered) {
        rs.holder.states[r][c] = kHidden;
        tile(r, c).text = "";
        return;
      }
}

// Empties typed cells only and leaves the listeners on, so typing can start again at once.
void GameController::clearSolveEntry() {
  playEraserLong();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kEntered) {
        rs.holder.states[r][c] = kHidden;
        tile(r, c).text = "";
      }
}

// Goes back from solve entry to spinning. The solve listeners come off before the slides begin,
// and the spin listeners return only from the wheel's callback, under the same test as in solveIt.
void GameController::cancelSolve() {
  removeSolveListeners();
  g("feedbackBox").text = "";
  slideIn(g("wheel"), 0.8, [this] {
    if (!rs.end && dev_.stage.showing() == "game") addListenersOnSpin();
  });
  slideInBtns(spinControls());
  playWhoosh();
  slideOut(g("letterPicker"), 0.2);
  slideOutBtns(solveControls());
  for (auto& b : g("letterPicker").children()) b->offTap("solveLetter");
  // Hidden cells are reset too: deleteLetter and clearSolveEntry turn a cell back to kHidden but
  // leave its tile in the "show" look.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kEntered || rs.holder.states[r][c] == kHidden) {
        rs.holder.states[r][c] = kHidden;
        Control& t = tile(r, c);
        t.text = "";
        t.setLook("hide");
      }
}

// Each tap goes on under a name; removeSolveListeners must use the same names on the same buttons
// to take it off.
void GameController::addSolveListeners() {
  g("resetBtn").onTap("clearSolveEntry", [this](Control&) { clearSolveEntry(); });
  g("deleteBtn").onTap("deleteLetter", [this](Control&) { deleteLetter(); });
  g("backBtn").onTap("cancelSolve", [this](Control&) { cancelSolve(); });
  g("enterBtn").onTap("checkIfSolved", [this](Control&) { checkIfSolved(true); });
}

void GameController::removeSolveListeners() {
  g("resetBtn").offTap("clearSolveEntry");
  g("deleteBtn").offTap("deleteLetter");
  g("backBtn").offTap("cancelSolve");
  g("enterBtn").offTap("checkIfSolved");
}

// Reads the tiles themselves, so revealed and typed letters count alike. A mismatch with the
// countdown not at 0 and fromEnter false changes nothing and says nothing.
void GameController::checkIfSolved(bool fromEnter) {
  if (rs.end || rs.holder.empty) return;  // the round has already ended
  // 1-2. The board's text against the phrase without its spaces.
  std::string board;
  // The phrase "ICE AGE" is compared as "ICEAGE"; while the G tile has no text the board reads
  // "ICEAE" and does not match.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      const std::string& t = tile(r, c).text;
      if (t != " ") board += t;
    }
  std::string answer;
  for (char ch : rs.gamePuzzles[static_cast<std::size_t>(rs.round)].second)
    if (ch != ' ') answer.push_back(ch);
  // Takes off the picker's taps under all three names, since this check does not know which of
  // them is on.
  auto endSolveEntry = [this] {
    removeSolveListeners();
    for (auto& b : g("letterPicker").children()) {
      b->offTap("addLetter");
      b->offTap("solveLetter");
      b->offTap("addBonusLetter");
    }
  };
  // With 4 messages a draw of 0.99 gives index 3; the min keeps even a draw of 1 in range. The
  // list must not be empty, or size() - 1 wraps round.
  auto pickMessage = [this](int list) {
    const auto& msgs = feedback[static_cast<std::size_t>(list)];
    auto i = static_cast<std::size_t>(std::floor(dev_.random.next() * msgs.size()));
    return msgs[std::min(i, msgs.size() - 1)];
  };
  const bool bonus = bonusRound();
  if (board == answer) {
    // 3. Solved.
    removeListenersOnSpin();
    endSolveEntry();
    playApplause();
    say(pickMessage(0));
    if (!bonus) addFlurryParticles({"white"}, 7, tuning.explosionW, tuning.explosionH);
    if (!freePlay()) {
      profile.totalCash += rs.cash;
      // With 3 lives left, a lifeBonus of 100 and an extraLifeBonus of 50, this adds 450.
      if (!bonus) profile.totalCash += rs.lifeCounter * (tuning.lifeBonus + profile.extraLifeBonus);
    }
    showMoney(g("currentCashBox"), rs.cash);
    showMoney(g("totalCashBox"), profile.totalCash);
    Control& over = g("gameOverBox");
    Control& envelope = *over.child("bonusEnvelope");
    if (!freePlay() && !bonus) {
      over.setLook(1);
      envelope.visible = false;
    } else {
      if (bonus) {
        ++profile.bonusRoundWins;
        stopPressure();
        // A holder value of 30 with 12 left gives 18. It must be worked out before
        // bonusTimerLength is set to -1 below.
        const std::int64_t taken = rs.bonusTimerHolder - rs.bonusTimerLength;
        if (taken < profile.quickestBonusWin) profile.quickestBonusWin = taken;
        bonusTimer_->stop();
        bonusTimer_->offTick("bonusTicker");
        rs.bonusTimerLength = -1;
      }
      over.setLook(2);
      if (bonus) {
        rs.cash += rs.bonusValue;
        if (!freePlay()) profile.totalCash += rs.cash;
        envelope.visible = true;
        envelope.child("textBox")->text = rs.bonusSelection;
        Control& value = *envelope.child("valueBox");
        showMoney(value, rs.bonusValue);
        value.opacity = 0;
        envelope.gotoAndPlay(2);
      } else {
        envelope.visible = false;
        envelope.gotoAndStop(1);
      }
    }
    gameOver();
    slideIn(over, 0.1);
    return;
  }
  // Tested after the solved board, so an answer completed as the countdown reaches 0 still wins.
  // Setting the length to -1 keeps a later call from ending the round again here.
  if (rs.bonusTimerLength == 0) {
    // 4. The bonus countdown ran out.
    rs.bonusTimerLength = -1;
    stopPressure();
    endSolveEntry();
    playAww();
    say(pickMessage(1));
    // Shows the true letter in every cell that is not blank, writing over wrong typed ones. The
    // cell states stay as they were.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c)
        if (rs.holder.states[r][c] != kBlank) {
          Control& t = tile(r, c);
          t.text = rs.holder.letters[r][c];
          t.setLook("show");
        }
    Control& over = g("gameOverBox");
    over.setLook(3);
    over.child("bonusEnvelope")->visible = false;
    gameOver();
    slideIn(over, 0.1);
    return;
  }
  if (fromEnter) {
    // 5. A wrong answer: the entry stays for editing.
    playBuzzard();
    say(pickMessage(1));
  }
}

}  // namespace glintmoss
