#pragma once
// The bonus round: the envelopes, its letters and its countdown.
#include <memory>

#include "game/context.hpp"

namespace glintmoss {

class Bonus {
 public:
  explicit Bonus(Context& ctx);

  void activateBonus(Control& envelope);
  void addBonusLetter(Control& button);
  // A fresh one-second countdown timer, at start-up.
  void resetTimer();
  // The countdown stops where it is (a pause, leaving the screen) and can go on.
  void stopTimer();
  void startTimer();
  // The countdown ends: stopped, its ticks detached (a solved bonus round).
  void endTimer();
  Timer* bonusTimer() { return bonusTimer_.get(); }

  const Tap activateBonusTap;
  const Tap addBonusLetterTap;

 private:
  Context& c_;
  std::unique_ptr<Timer> bonusTimer_;
};

}  // namespace glintmoss
