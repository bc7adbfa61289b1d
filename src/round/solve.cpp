// Solve entry, and the check that decides every end of a round but a loss of lives.
#include "round/solve.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio.hpp"
#include "bonus/bonus.hpp"
#include "effects/motion.hpp"
#include "effects/particles.hpp"
#include "round/letters.hpp"
#include "round/results.hpp"
#include "model/rules.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

Solve::Solve(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Letters& letters,
             Results& results, Bonus& bonus, GlobalFunctions_Particles& particles)
    : solveItTap{"solveIt", [this](Control&) { solveIt(); }},
      solveLetterTap{"solveLetter", [this](Control& c) { solveLetter(c); }},
      deleteLetterTap{"deleteLetter", [this](Control&) { deleteLetter(); }},
      clearSolveEntryTap{"clearSolveEntry", [this](Control&) { clearSolveEntry(); }},
      cancelSolveTap{"cancelSolve", [this](Control&) { cancelSolve(); }},
      checkIfSolvedTap{"checkIfSolved", [this](Control&) { checkIfSolved(true); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      letters_(letters),
      results_(results),
      bonus_(bonus),
      particles_(particles) {}

void Solve::setTyped(int r, int c, const std::string& letter) {
  typed_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = letter;
  c_.ui.game.tile(r, c).text = letter;
}

std::string Solve::boardText() const {
  const Board& b = c_.rs.holder;
  std::string text;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      if (b.states[r][c] == kRevealed) text += b.letters[r][c];
      if (b.states[r][c] == kEntered)
        text += typed_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
  return text;
}

void Solve::markEntry(bool open) {
  bool next = open;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      const int state = c_.rs.holder.states[r][c];
      std::string& mark = c_.ui.game.tile(r, c).style;
      if (open && state == kEntered) {
        mark = "entered";
      } else if (next && state == kHidden) {
        mark = "next";
        next = false;
      } else {
        mark.clear();
      }
    }
}

void Solve::blankHiddenTiles() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (c_.rs.holder.states[r][c] == kHidden) {
        Control& t = c_.ui.game.tile(r, c);
        t.setLook("show");
        t.text = "";
      }
  markEntry(true);
}

void Solve::solveIt() {
  GameScreenUi& ui = c_.ui.game;
  wheel_.removeListenersOnSpin();
  results_.say("TAP ENTER TO SUBMIT YOUR ANSWER");
  audio_.playWhoosh();
  motion_.slideOut(*ui.wheel, 0.5);
  motion_.slideOutBtns(ui.spinControls());
  motion_.slideIn(*ui.letterPicker, 0.8, [this] {
    if (!c_.rs.end && c_.ui.game.root == c_.dev.stage.showingScreen()) addSolveListeners();
  });
  letters_.toggleLetterAlpha(true, true);
  const auto controls = ui.solveControls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    motion_.slideIn(*controls[i], 0.1 * static_cast<double>(i));
}

void Solve::solveLetter(Control& button) {
  const int index = c_.ui.game.keyIndex(button);
  if (index < 0) return;
  const std::string& letter = c_.words.alphabet[static_cast<std::size_t>(index)];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (c_.rs.holder.states[r][c] == kHidden) {
        audio_.playType();
        c_.rs.holder.states[r][c] = kEntered;
        setTyped(r, c, letter);
        c_.ui.game.tile(r, c).setLook("show");
        markEntry(true);
        return;
      }
}

void Solve::deleteLetter() {
  audio_.playEraserShort();
  for (int r = 2; r >= 0; --r)
    for (int c = 11; c >= 0; --c)
      if (c_.rs.holder.states[r][c] == kEntered) {
        c_.rs.holder.states[r][c] = kHidden;
        setTyped(r, c, "");
        markEntry(true);
        return;
      }
}

void Solve::clearSolveEntry() {
  audio_.playEraserLong();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (c_.rs.holder.states[r][c] == kEntered) {
        c_.rs.holder.states[r][c] = kHidden;
        setTyped(r, c, "");
      }
  markEntry(true);
}

void Solve::cancelSolve() {
  GameScreenUi& ui = c_.ui.game;
  removeSolveListeners();
  ui.feedbackBox->text = "";
  motion_.slideIn(*ui.wheel, 0.8, [this] {
    if (!c_.rs.end && c_.ui.game.root == c_.dev.stage.showingScreen()) wheel_.addListenersOnSpin();
  });
  motion_.slideInBtns(ui.spinControls());
  audio_.playWhoosh();
  motion_.slideOut(*ui.letterPicker, 0.2);
  motion_.slideOutBtns(ui.solveControls());
  for (Control* key : ui.keys) key->detach(solveLetterTap);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      int& state = c_.rs.holder.states[r][c];
      if (state == kEntered || state == kHidden) {
        state = kHidden;
        setTyped(r, c, "");
        ui.tile(r, c).setLook("hide");
      }
    }
  markEntry(false);
}

void Solve::addSolveListeners() {
  GameScreenUi& ui = c_.ui.game;
  ui.resetBtn->attach(clearSolveEntryTap);
  ui.deleteBtn->attach(deleteLetterTap);
  ui.backBtn->attach(cancelSolveTap);
  ui.enterBtn->attach(checkIfSolvedTap);
}

void Solve::removeSolveListeners() {
  GameScreenUi& ui = c_.ui.game;
  ui.resetBtn->detach(clearSolveEntryTap);
  ui.deleteBtn->detach(deleteLetterTap);
  ui.backBtn->detach(cancelSolveTap);
  ui.enterBtn->detach(checkIfSolvedTap);
}

void Solve::endSolveEntry() {
  removeSolveListeners();
  letters_.detachKeys();
  markEntry(false);  // the entry is checked: typed letters read as the board's own
}

const std::string& Solve::pickMessage(int list) {
  const auto& msgs = c_.words.feedback[static_cast<std::size_t>(list)];
  auto i =
      static_cast<std::size_t>(std::floor(c_.dev.random.next() * static_cast<double>(msgs.size())));
  return msgs[std::min(i, msgs.size() - 1)];
}

void Solve::bankBonusPrize() {
  RoundState& rs = c_.rs;
  Profile& p = c_.profile;
  satIncrement(p.bonusRoundWins);
  audio_.stopPressure();
  // A win before the countdown started (every letter found by the choices, ENTER tapped at once)
  // took no time; the values of an earlier round's countdown say nothing of this one.
  const std::int64_t taken =
      bonus_.countdownStarted()
          ? std::clamp<std::int64_t>(rs.bonusTimerHolder - rs.bonusTimerLength, 0,
                                     rs.bonusTimerHolder)
          : 0;
  if (taken < p.quickestBonusWin) p.quickestBonusWin = taken;
  bonus_.endTimer();
  rs.bonusTimerLength = -1;
}

void Solve::solved() {
  RoundState& rs = c_.rs;
  Profile& p = c_.profile;
  GameScreenUi& ui = c_.ui.game;
  const bool bonus = bonusRound(rs, c_.tuning);
  const bool free = freePlay(rs);
  wheel_.removeListenersOnSpin();
  endSolveEntry();
  audio_.playApplause();
  results_.say(pickMessage(0));
  if (!bonus)
    particles_.addFlurryParticles({"white"}, 7, c_.tuning.explosionW, c_.tuning.explosionH);
  if (!free) {
    p.totalCash = satAdd(p.totalCash, rs.cash);
    if (!bonus) p.totalCash = satAdd(p.totalCash, lifeBonus(rs, c_.tuning, p));
  }
  showMoney(*ui.currentCashBox, rs.cash);
  showMoney(*ui.totalCashBox, p.totalCash);
  Control& over = *ui.gameOverBox;
  Control& envelope = *ui.bonusEnvelope;
  if (!free && !bonus) {
    over.setLook(1);
    envelope.visible = false;
  } else {
    if (bonus) bankBonusPrize();
    over.setLook(2);
    if (bonus) {
      rs.cash = satAdd(rs.cash, rs.bonusValue);
      if (!free) p.totalCash = satAdd(p.totalCash, rs.cash);
      // The header shows the round's cash and the bank with the prize in them.
      showMoney(*ui.currentCashBox, rs.cash);
      showMoney(*ui.totalCashBox, p.totalCash);
      envelope.visible = true;
      ui.envelopeText->text = rs.bonusSelection;
      showMoney(*ui.envelopeValue, rs.bonusValue);
      ui.envelopeValue->opacity = 0;
      envelope.gotoAndPlay(2);
    } else {
      envelope.visible = false;
      envelope.gotoAndStop(1);
    }
  }
  results_.gameOver();
  motion_.slideIn(over, 0.1);
}

void Solve::timedOut() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  rs.bonusTimerLength = -1;
  audio_.stopPressure();
  endSolveEntry();
  audio_.playAww();
  results_.say(pickMessage(1));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] != kBlank) {
        Control& t = ui.tile(r, c);
        t.text = rs.holder.letters[r][c];
        t.setLook("show");
      }
  ui.gameOverBox->setLook(3);
  ui.bonusEnvelope->visible = false;
  results_.gameOver();
  motion_.slideIn(*ui.gameOverBox, 0.1);
}

void Solve::checkIfSolved(bool fromEnter) {
  const RoundState& rs = c_.rs;
  if (rs.end || rs.holder.empty) return;  // the round has already ended
  // The board's letters against the phrase without its spaces.
  if (boardText() == answerText(roundPuzzle(rs).second)) {
    solved();
  } else if (rs.bonusTimerLength == 0) {
    timedOut();  // the bonus countdown ran out
  } else if (fromEnter) {
    // A wrong answer: the entry stays for editing.
    audio_.playBuzzard();
    results_.say(pickMessage(1));
  }
}

}  // namespace glintmoss
