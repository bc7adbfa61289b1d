// Solve entry, and the check that decides every end of a round but a loss of lives.
#include "round/solve.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio.hpp"
#include "bonus/bonus.hpp"
#include "effects/motion.hpp"
#include "effects/particles.hpp"
#include "round/results.hpp"
#include "model/rules.hpp"

namespace glintmoss {

// The ENTER tap passes true, which is what makes a wrong answer heard; the call after a letter
// call leaves it false and stays silent on an unfinished board.
Solve::Solve(Context& ctx, Audio& audio, Motion& motion, Results& results, Bonus& bonus,
             GlobalFunctions_Particles& particles)
    : solveItTap{"solveIt", [this](Control&) { solveIt(); }},
      solveLetterTap{"solveLetter", [this](Control& c) { solveLetter(c); }},
      deleteLetterTap{"deleteLetter", [this](Control&) { deleteLetter(); }},
      clearSolveEntryTap{"clearSolveEntry", [this](Control&) { clearSolveEntry(); }},
      cancelSolveTap{"cancelSolve", [this](Control&) { cancelSolve(); }},
      checkIfSolvedTap{"checkIfSolved", [this](Control&) { checkIfSolved(true); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      results_(results),
      bonus_(bonus),
      particles_(particles) {}

// Keeps typed_ and the tile's text the same; an empty letter clears both. The tile's state is left
// to the caller.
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

// One pass in board order. States entered, hidden, hidden give the marks "entered", "next" and
// none, because next is dropped at the first hidden tile. It reads the states, so callers change
// those first.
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

// Only the look changes. The state stays kHidden, which is how solveLetter finds the tiles still
// to fill.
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
  c_.feedback.say("TAP ENTER TO SUBMIT YOUR ANSWER");
  audio_.playWhoosh();
  motion_.slideOut(*ui.wheel, 0.5);
  motion_.slideOutBtns(ui.spinControls());
  motion_.slideIn(*ui.letterPicker, 0.8, [this] { c_.phases.arrived(RoundPhase::SolveEntry); });
  c_.phases.go(RoundPhase::SolveEntry);
  const auto controls = ui.solveControls();
  // The second argument grows by 0.1 per control: 0 for the first, 0.2 for the third.
  for (std::size_t i = 0; i < controls.size(); ++i)
    motion_.slideIn(*controls[i], 0.1 * static_cast<double>(i));
}

// Fills the first hidden tile, row by row. The letter is neither compared with the phrase nor
// added to usedLetters, and with no hidden tile left the tap does nothing.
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

// Searches from the last tile backwards. Since solveLetter fills forwards, the last entered tile
// is the latest one typed. The look stays "show", so the tile is again an empty space to type
// into.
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
  // Once after the loop, so "next" lands on the first tile freed.
  markEntry(true);
}

void Solve::cancelSolve() {
  GameScreenUi& ui = c_.ui.game;
  c_.phases.go(RoundPhase::Returning);
  ui.feedbackBox->text = "";
  motion_.slideIn(*ui.wheel, 0.8, [this] { c_.phases.arrived(RoundPhase::Returning); });
  motion_.slideInBtns(ui.spinControls());
  audio_.playWhoosh();
  motion_.slideOut(*ui.letterPicker, 0.2);
  motion_.slideOutBtns(ui.solveControls());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      int& state = c_.rs.holder.states[r][c];
      // Hidden tiles are included because blankHiddenTiles gave them the "show" look; without this
      // they would stay uncovered and empty. Revealed tiles and spaces are left as they are.
      if (state == kEntered || state == kHidden) {
        state = kHidden;
        setTyped(r, c, "");
        ui.tile(r, c).setLook("hide");
      }
    }
  markEntry(false);
}

// The entry is checked: typed letters read as the board's own. Its handlers go with the phase.
void Solve::endSolveEntry() { markEntry(false); }

// List 0 holds the messages for a solved round, list 1 those for a wrong answer or a timeout. With
// 4 messages a draw of 0.6 gives floor(2.4), the third one. The list must not be empty, as the
// index would then point at nothing.
const std::string& Solve::pickMessage(int list) {
  const auto& msgs = c_.words.feedback[static_cast<std::size_t>(list)];
  auto i =
      static_cast<std::size_t>(std::floor(c_.dev.random.next() * static_cast<double>(msgs.size())));
  return msgs[std::min(i, msgs.size() - 1)];
}

void Solve::solved() {
  const RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  const bool bonus = bonusRound(rs, c_.tuning);
  endSolveEntry();
  audio_.playApplause();
  c_.feedback.say(pickMessage(0));
  if (!bonus)
    particles_.addFlurryParticles({"white"}, 7, c_.tuning.explosionW, c_.tuning.explosionH);
  // Reads whether the countdown had started before endTimer is called below.
  const SolvedPayout paid = paySolved(c_.rs, c_.profile, c_.tuning, bonus_.countdownStarted());
  // Shown before results_.gameOver, which sets rs.cash to zero.
  showMoney(*ui.currentCashBox, paid.cashShown);
  showMoney(*ui.totalCashBox, paid.bankShown);
  Control& over = *ui.gameOverBox;
  Control& envelope = *ui.bonusEnvelope;
  over.setLook(static_cast<int>(paid.end));
  if (paid.prize) {
    // The countdown ends with its pressure sound; the envelope opens on the prize.
    audio_.stopPressure();
    bonus_.endTimer();
    envelope.visible = true;
    ui.envelopeText->text = rs.bonusSelection;
    showMoney(*ui.envelopeValue, rs.bonusValue);
    ui.envelopeValue->opacity = 0;
    envelope.gotoAndPlay(2);
  } else {
    envelope.visible = false;
    if (paid.end == RoundEnd::Finished) envelope.gotoAndStop(1);
  }
  // Sets rs.end, so a later checkIfSolved returns at once and the round is not paid twice.
  results_.gameOver(paid.end);
  motion_.slideIn(over, 0.1);
}

void Solve::timedOut() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  // Moves the timer off 0, the value checkIfSolved takes as a timeout.
  rs.bonusTimerLength = -1;
  audio_.stopPressure();
  endSolveEntry();
  audio_.playAww();
  c_.feedback.say(pickMessage(1));
  // Typed tiles are overwritten too, so the whole phrase shows in place of a wrong guess. The
  // states are not changed.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] != kBlank) {
        Control& t = ui.tile(r, c);
        t.text = rs.holder.letters[r][c];
        t.setLook("show");
      }
  ui.gameOverBox->setLook(static_cast<int>(RoundEnd::TimedOut));
  ui.bonusEnvelope->visible = false;
  results_.gameOver(RoundEnd::TimedOut);
  motion_.slideIn(*ui.gameOverBox, 0.1);
}

// The match is tested before the countdown, so an answer that is complete when the timer reads 0
// still wins.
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
    // The tiles keep their kEntered state, so deleteLetter can still take letters back one at a
    // time.
    c_.feedback.say(pickMessage(1));
    // Each tile counts the wrong answers checked on it, so the skin can shake the entry and
    // tint it red from that moment (the count is for the picture alone).
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c) c_.ui.game.tile(r, c).value += 1;
  }
}

}  // namespace glintmoss
