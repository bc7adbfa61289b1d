#pragma once
// The bonus round: the envelope pick and its prize, the given and the chosen letters, the
// countdown, and the envelope reveal on the results panel.
#include <array>
#include <memory>
#include <string>

#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class GlobalFunctions_Particles;

// The countdown as the feedback line shows it: "0:32", "0:09".
std::string countdownText(std::int64_t seconds);

class Bonus {
 public:
  Bonus(Context& ctx, Audio& audio, Motion& motion, GlobalFunctions_Particles& particles);

  // The countdown starts (when the reset button has slid in).
  void startBonusTimer();
  // The envelope reveal on the results panel answers its clip's marks (on the game screen's
  // entry, once the screen is built).
  void bindReveal();
  // The countdown stops where it is (a pause, leaving the screen) and can go on.
  void stopTimer();
  // The pause: a countdown under way stops, and goes on (its pressure sound with it).
  void pauseCountdown();
  void resumeCountdown();
  // The countdown ends: stopped, its ticks detached (a solved bonus round).
  void endTimer();
  Timer* bonusTimer() { return bonusTimer_.get(); }
  // Whether this round's countdown has started (it may have run out since): a round decided
  // before it started took no time.
  bool countdownStarted() const { return countdownStarted_; }

  // The five envelopes, B O N U S, each with its own handler.
  static constexpr const char* kEnvelopeLetters[5] = {"B", "O", "N", "U", "S"};
  const std::array<Tap, 5> activateBonusTaps;
  const Tap addBonusLetterTap;

 private:
  // The envelope picked, by the letter it carries.
  void activateBonus(const std::string& letter);
  void addBonusLetter(Control& button);
  // One second of the countdown.
  void bonusTicker();
  void startTimer();
  // The feedback line shows the countdown (the skin draws it large, urgent below ten
  // seconds) or messages again.
  void markCountdown(bool on);
  Tap envelopeTap(int i);
  void revealChosen();
  void onRevealMark(int mark);

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  GlobalFunctions_Particles& particles_;
  std::unique_ptr<Timer> bonusTimer_;
  bool countdownStarted_ = false;
};

}  // namespace glintmoss
