#include "bonus/bonus.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "effects/particles.hpp"
#include "round/letters.hpp"
#include "round/results.hpp"
#include "model/rules.hpp"
#include "round/solve.hpp"
#include "shell/shell.hpp"

namespace glintmoss {

namespace {

const char* const kGiven[6] = {"R", "S", "T", "L", "N", "E"};

bool isUsed(const RoundState& rs, const std::string& letter) {
  return std::find(rs.usedLetters.begin(), rs.usedLetters.end(), letter) != rs.usedLetters.end();
}

}  // namespace

std::int64_t bonusPrize(std::int64_t drawn, bool extraBonus) {
  // drawn × 1.25 to the nearest dollar, halves up, in whole numbers.
  return extraBonus ? (drawn * 5 + 2) / 4 : drawn;
}

std::int64_t bonusSeconds(std::int64_t extraTime, bool bonusTime) {
  const std::int64_t s = 30 + extraTime;
  return bonusTime ? (s * 105 + 99) / 100 : s;
}

std::string countdownText(std::int64_t seconds) {
  return (seconds >= 10 ? "0:" : "0:0") + std::to_string(seconds);
}

Bonus::Bonus(Context& ctx, Audio& audio, Motion& motion, Letters& letters, Solve& solve,
             Results& results, GlobalFunctions_Particles& particles, const Shell& shell)
    : activateBonusTap{"activateBonus", [this](Control& c) { activateBonus(c); }},
      addBonusLetterTap{"addBonusLetter", [this](Control& c) { addBonusLetter(c); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      letters_(letters),
      solve_(solve),
      results_(results),
      particles_(particles),
      shell_(shell) {}

void Bonus::resetTimer() {
  bonusTimer_ = std::make_unique<Timer>(c_.dev.scheduler, 1000);
  if (Control* envelope = c_.ui.game.bonusEnvelope)
    envelope->timeline.onMark = [this](int mark) { onRevealMark(mark); };
}

void Bonus::stopTimer() {
  if (bonusTimer_) bonusTimer_->stop();
}

void Bonus::endTimer() {
  markCountdown(false);
  if (!bonusTimer_) return;
  bonusTimer_->stop();
  bonusTimer_->offTick("bonusTicker");
}

void Bonus::startTimer() {
  if (bonusTimer_) bonusTimer_->start();
}

void Bonus::markCountdown(bool on) {
  Control& box = *c_.ui.game.feedbackBox;
  if (!on)
    box.style = "feedback";
  else
    box.style = c_.rs.bonusTimerLength < 10 ? "countdownUrgent" : "countdown";
}

void Bonus::activateBonus(Control& envelope) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  if (rs.end || !bonusRound(rs, c_.tuning)) return;
  // 1-2. This round's pressure sound starts from its beginning.
  audio_.sound.resumePressure = 0;
  countdownStarted_ = false;
  audio_.playZing();
  // 3-4. The prize does not depend on the envelope.
  const Control* caption = envelope.child("textBox");
  rs.bonusSelection = caption ? caption->text : "";
  const std::vector<std::int64_t>& values = c_.tuning.bonusValues;
  rs.bonusValue = bonusPrize(values[pick(c_.dev.random, values.size())], c_.profile.extraBonus);
  // 5-6.
  std::vector<Control*> envelopes(ui.envelopes.begin(), ui.envelopes.end());
  for (Control* e : envelopes) e->detach(activateBonusTap);
  motion_.slideOutBtns(envelopes);
  motion_.animator().tween(*ui.gameNotice, {{Prop::Y, -motion_.h}}, 0, 2000, Ease::EaseOutBack);
  // 7-8. R S T L N E are given and shown.
  rs.usedLetters.assign(std::begin(kGiven), std::end(kGiven));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] != kBlank && isUsed(rs, rs.holder.letters[r][c])) {
        rs.holder.states[r][c] = kRevealed;
        Control& t = ui.tile(r, c);
        t.text = rs.holder.letters[r][c];
        t.setLook("show");
      }
  // 9-11. Five consonants to choose.
  letters_.toggleLetterAlpha(true, false);
  motion_.slideIn(*ui.letterPicker, 1.2);
  const std::int64_t n =
      10 + c_.profile.extraConsonant - static_cast<std::int64_t>(rs.usedLetters.size());
  results_.say("Choose " + std::to_string(n) + " more consonants.");
}

void Bonus::addBonusLetter(Control& button) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  const int index = ui.keyIndex(button);
  if (index < 0 || rs.end) return;
  audio_.playType();
  // Nothing is revealed or paid yet, and nothing tells whether the letter is there.
  rs.usedLetters.push_back(c_.words.alphabet[static_cast<std::size_t>(index)]);
  button.opacity = 0.2;
  button.detach(addBonusLetterTap);
  const std::int64_t n =
      10 + c_.profile.extraConsonant - static_cast<std::int64_t>(rs.usedLetters.size());
  if (n > 0) {
    results_.say("Choose " + std::to_string(n) + " more consonant(s).");
  } else if (n + 1 > 0) {
    letters_.toggleLetterAlpha(false, false);
    results_.say("Choose " + std::to_string(n + 1) + " vowel.");
  } else {
    revealChosen();
  }
}

void Bonus::revealChosen() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  for (Control* key : ui.keys) key->detach(addBonusLetterTap);
  // The chosen letters appear all at once; the tiles left are empty faces to type into.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      int& state = rs.holder.states[r][c];
      if (state == kBlank) continue;
      Control& t = ui.tile(r, c);
      if (isUsed(rs, rs.holder.letters[r][c])) {
        state = kRevealed;
        t.text = rs.holder.letters[r][c];
      }
      if (state == kHidden) t.text = "";
      t.setLook("show");
    }
  audio_.playWhoosh();
  solve_.addSolveListeners();
  letters_.toggleLetterAlpha(true, true);
  // No back button: the entry cannot be left. The countdown starts when reset has arrived.
  motion_.slideInBtns({ui.deleteBtn, ui.enterBtn});
  motion_.slideIn(*ui.resetBtn, 0.3, [this] {
    const RoundState& now = c_.rs;
    if (!now.end && bonusRound(now, c_.tuning) && !now.holder.empty &&
        c_.ui.game.root == c_.dev.stage.showingScreen())
      startBonusTimer();
  });
}

void Bonus::startBonusTimer() {
  RoundState& rs = c_.rs;
  rs.bonusTimerLength = bonusSeconds(c_.profile.extraTime, c_.profile.bonusTime);
  rs.bonusTimerHolder = rs.bonusTimerLength;
  countdownStarted_ = true;
  bonusTimer_->onTick("bonusTicker", [this] { bonusTicker(); });
  // Paused while the reset button slid in: the countdown waits for CONTINUE.
  if (!shell_.paused()) bonusTimer_->start();
  markCountdown(true);
  results_.say(countdownText(rs.bonusTimerLength));
}

void Bonus::bonusTicker() {
  RoundState& rs = c_.rs;
  if (rs.bonusTimerLength <= 0) return;
  --rs.bonusTimerLength;
  const std::int64_t left = rs.bonusTimerLength;
  markCountdown(true);
  if (left < 10) audio_.playTick();
  results_.say(countdownText(left));
  if (left == 10) audio_.playPressure();
  if (left == 0) {
    audio_.playBuzzard();
    bonusTimer_->stop();
    bonusTimer_->offTick("bonusTicker");
    rs.bonusTimerLength = 0;
    markCountdown(false);
    // The board as the player left it decides the round.
    solve_.checkIfSolved(false);
  }
}

void Bonus::onRevealMark(int mark) {
  GameScreenUi& ui = c_.ui.game;
  if (mark == 34) motion_.fadeIn(*ui.envelopeValue);
  if (mark == 42) {
    ui.bonusEnvelope->stopClip();
    particles_.addFlurryParticles({"white"}, 5, motion_.w, motion_.h);
  }
}

}  // namespace glintmoss
