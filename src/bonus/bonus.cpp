/*
 * Runs the bonus round from the tap on an envelope to the end of the countdown. activateBonus
 * draws the prize and shows the given letters, addBonusLetter counts the player's picks, and
 * revealChosen opens the board for typing. startBonusTimer then sets the seconds that bonusTicker
 * counts down until it emits timeUp. The round state carries the used letters, the seconds left
 * and the phase between these steps.
 */
#include "bonus/bonus.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "effects/particles.hpp"
#include "model/rules.hpp"

namespace glintmoss {

namespace {

const char* const kGiven[6] = {"R", "S", "T", "L", "N", "E"};

bool isUsed(const RoundState& rs, const std::string& letter) {
  return std::find(rs.usedLetters.begin(), rs.usedLetters.end(), letter) != rs.usedLetters.end();
}

}  // namespace

// Pads a single digit: 9 gives "0:09" and 10 gives "0:10".
std::string countdownText(std::int64_t seconds) {
  return (seconds >= 10 ? "0:" : "0:0") + std::to_string(seconds);
}

Bonus::Bonus(Context& ctx, Audio& audio, Motion& motion, GlobalFunctions_Particles& particles)
    : activateBonusTaps{envelopeTap(0), envelopeTap(1), envelopeTap(2), envelopeTap(3),
                        envelopeTap(4)},
      addBonusLetterTap{"addBonusLetter", [this](Control& c) { addBonusLetter(c); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      particles_(particles),
      bonusTimer_(std::make_unique<Timer>(ctx.dev.scheduler, 1000)) {}

// Does nothing while the envelope is still null, so the controls must be bound before this is
// called.
void Bonus::bindReveal() {
  if (Control* envelope = c_.ui.game.bonusEnvelope)
    envelope->timeline.onMark = [this](int mark) { onRevealMark(mark); };
}

void Bonus::stopTimer() {
  if (bonusTimer_) bonusTimer_->stop();
}

// Drops the tick handler as well, unlike stopTimer, after which startTimer carries on with the
// same handler.
void Bonus::endTimer() {
  markCountdown(false);
  if (!bonusTimer_) return;
  bonusTimer_->stop();
  bonusTimer_->offTick("bonusTicker");
}

void Bonus::startTimer() {
  if (bonusTimer_) bonusTimer_->start();
}

// The pressure sound begins with 10 seconds left, so it is stopped, and on resuming played again,
// only from 10 down.
void Bonus::pauseCountdown() {
  if (c_.rs.bonusTimerLength <= 0) return;
  stopTimer();
  if (c_.rs.bonusTimerLength <= 10) audio_.stopPressure();
}

void Bonus::resumeCountdown() {
  if (c_.rs.bonusTimerLength <= 0) return;
  startTimer();
  if (c_.rs.bonusTimerLength <= 10) audio_.playPressure();
}

// At exactly 10 seconds the style is still "countdown", though the pressure sound starts there;
// "countdownUrgent" begins at 9.
void Bonus::markCountdown(bool on) {
  Control& box = *c_.ui.game.feedbackBox;
  if (!on)
    box.style = "feedback";
  else
    box.style = c_.rs.bonusTimerLength < 10 ? "countdownUrgent" : "countdown";
}

// The handler holds its own copy of the letter, as it runs long after this call returns. It only
// stores this, so the constructor can build the taps before the other members are set.
Tap Bonus::envelopeTap(int i) {
  const std::string letter = kEnvelopeLetters[i];
  return Tap{"activateBonus", [this, letter](Control&) { activateBonus(letter); }};
}

void Bonus::activateBonus(const std::string& letter) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  if (rs.end || !bonusRound(rs, c_.tuning)) return;
  // This round's pressure sound starts from its beginning.
  audio_.sound.resumePressure = 0;
  countdownStarted_ = false;
  audio_.playZing();
  // The prize does not depend on the envelope.
  rs.bonusSelection = letter;
  const std::vector<std::int64_t>& values = c_.tuning.bonusValues;
  // The index is drawn at random, so the tuning must hold at least one bonus value.
  rs.bonusValue = bonusPrize(values[pick(c_.dev.random, values.size())], c_.profile.extraBonus);
  // The envelopes and the notice leave.
  motion_.slideOutBtns(std::vector<Control*>(ui.envelopes.begin(), ui.envelopes.end()));
  motion_.animator().tween(*ui.gameNotice, {{Prop::Y, -motion_.h}}, 0, 2000, Ease::EaseOutBack);
  // R S T L N E are given and shown.
  rs.usedLetters.assign(std::begin(kGiven), std::end(kGiven));
  // The assignment above replaced any earlier letters, so just the six given ones are shown here;
  // other letters keep their state.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] != kBlank && isUsed(rs, rs.holder.letters[r][c])) {
        rs.holder.states[r][c] = kRevealed;
        Control& t = ui.tile(r, c);
        t.text = rs.holder.letters[r][c];
        t.setLook("show");
      }
  // Consonants to choose.
  c_.phases.go(RoundPhase::BonusConsonants);
  motion_.slideIn(*ui.letterPicker, 1.2);
  // The 10 covers the six given letters and four picks. With an extraConsonant of 1, 11 less 6
  // asks for 5.
  const std::int64_t n =
      10 + c_.profile.extraConsonant - static_cast<std::int64_t>(rs.usedLetters.size());
  c_.feedback.say("Choose " + std::to_string(n) + " more consonants.");
}

void Bonus::addBonusLetter(Control& button) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  const int index = ui.keyIndex(button);
  // A control that is no key gives -1, which must not reach the alphabet lookup below.
  if (index < 0 || rs.end) return;
  audio_.playType();
  // Nothing is revealed or paid yet, and nothing tells whether the letter is there.
  rs.usedLetters.push_back(c_.words.alphabet[static_cast<std::size_t>(index)]);
  button.opacity = 0.2;
  // Without its handler the key cannot be chosen a second time in this phase.
  c_.phases.release(button);
  const std::int64_t n =
      10 + c_.profile.extraConsonant - static_cast<std::int64_t>(rs.usedLetters.size());
  // With no extra consonants the first pick makes seven used letters and n is 3. The fourth brings
  // n to 0 and moves on to the vowel; the vowel brings it to -1, and the board is revealed.
  if (n > 0) {
    c_.feedback.say("Choose " + std::to_string(n) + " more consonant(s).");
  } else if (n + 1 > 0) {
    c_.phases.go(RoundPhase::BonusVowel);
    c_.feedback.say("Choose " + std::to_string(n + 1) + " vowel.");
  } else {
    revealChosen();
  }
}

void Bonus::revealChosen() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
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
      // Comes after the reveal above, so only letters still hidden are emptied.
      if (state == kHidden) t.text = "";
      t.setLook("show");
    }
  audio_.playWhoosh();
  // The phase changes before the slide starts, because arrived passes the news on only while
  // BonusEntry is running.
  c_.phases.go(RoundPhase::BonusEntry);
  // No back button: the entry cannot be left. The countdown starts when reset has arrived.
  motion_.slideInBtns({ui.deleteBtn, ui.enterBtn});
  motion_.slideIn(*ui.resetBtn, 0.3, [this] { c_.phases.arrived(RoundPhase::BonusEntry); });
}

void Bonus::startBonusTimer() {
  RoundState& rs = c_.rs;
  rs.bonusTimerLength = bonusSeconds(c_.profile.extraTime, c_.profile.bonusTime);
  // Keeps the full length, since bonusTimerLength itself is counted down.
  rs.bonusTimerHolder = rs.bonusTimerLength;
  countdownStarted_ = true;
  // Attached even during a pause, so that resumeCountdown only has to start the timer.
  bonusTimer_->onTick("bonusTicker", [this] { bonusTicker(); });
  // Paused while the reset button slid in: the countdown waits for CONTINUE.
  if (!c_.phases.paused()) bonusTimer_->start();
  markCountdown(true);
  c_.feedback.say(countdownText(rs.bonusTimerLength));
}

void Bonus::bonusTicker() {
  RoundState& rs = c_.rs;
  // A tick after zero is ignored, so timeUp is not emitted twice for one countdown.
  if (rs.bonusTimerLength <= 0) return;
  --rs.bonusTimerLength;
  const std::int64_t left = rs.bonusTimerLength;
  markCountdown(true);
  if (left < 10) audio_.playTick();
  c_.feedback.say(countdownText(left));
  if (left == 10) audio_.playPressure();
  if (left == 0) {
    audio_.playBuzzard();
    // The timer is stopped and its handler dropped before timeUp goes out, because listeners run
    // inside emit and must find the countdown already over.
    bonusTimer_->stop();
    bonusTimer_->offTick("bonusTicker");
    rs.bonusTimerLength = 0;
    markCountdown(false);
    // The board as the player left it decides the round.
    c_.outcomes.timeUp.emit();
  }
}

// Receives the marks of the envelope's timeline once bindReveal has hooked it up. The value fades
// in at 34; at 42 the clip is stopped and the particles start. Other marks do nothing.
void Bonus::onRevealMark(int mark) {
  GameScreenUi& ui = c_.ui.game;
  if (mark == 34) motion_.fadeIn(*ui.envelopeValue);
  if (mark == 42) {
    ui.bonusEnvelope->stopClip();
    particles_.addFlurryParticles({"white"}, 5, motion_.w, motion_.h);
  }
}

}  // namespace glintmoss
