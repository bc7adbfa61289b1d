#pragma once
// The bonus round: the envelope pick and its prize, the given and the chosen letters, the
// countdown, and the envelope reveal on the results panel.
#include <memory>

#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Letters;
class Solve;
class Results;
class GlobalFunctions_Particles;
class Shell;

// The prize of a drawn value: with the standing extra bonus, a quarter more, halves up.
std::int64_t bonusPrize(std::int64_t drawn, bool extraBonus);
// The countdown's start in seconds: 30 and the bought seconds, with the standing bonus time
// 5 % more, rounded up (32, 34, 35 or 37).
std::int64_t bonusSeconds(std::int64_t extraTime, bool bonusTime);
// The countdown as the feedback line shows it: "0:32", "0:09".
std::string countdownText(std::int64_t seconds);

class Bonus {
 public:
  Bonus(Context& ctx, Audio& audio, Motion& motion, Letters& letters, Solve& solve,
        Results& results, GlobalFunctions_Particles& particles, const Shell& shell);

  void activateBonus(Control& envelope);
  void addBonusLetter(Control& button);
  // The countdown starts (when the reset button has slid in).
  void startBonusTimer();
  // One second of the countdown.
  void bonusTicker();
  // A fresh one-second countdown timer, at start-up; the envelope reveal is bound with it.
  void resetTimer();
  // The countdown stops where it is (a pause, leaving the screen) and can go on.
  void stopTimer();
  void startTimer();
  // The countdown ends: stopped, its ticks detached (a solved bonus round).
  void endTimer();
  Timer* bonusTimer() { return bonusTimer_.get(); }
  // Whether this round's countdown has started (it may have run out since): a round decided
  // before it started took no time.
  bool countdownStarted() const { return countdownStarted_; }

  const Tap activateBonusTap;
  const Tap addBonusLetterTap;

 private:
  // The feedback line shows the countdown (the skin draws it large, urgent below ten
  // seconds) or messages again.
  void markCountdown(bool on);
  void revealChosen();
  void onRevealMark(int mark);

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Letters& letters_;
  Solve& solve_;
  Results& results_;
  GlobalFunctions_Particles& particles_;
  const Shell& shell_;
  std::unique_ptr<Timer> bonusTimer_;
  bool countdownStarted_ = false;
};

}  // namespace glintmoss
