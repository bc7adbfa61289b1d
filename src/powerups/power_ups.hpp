#pragma once
// Power-ups: the panel that takes the wheel's place between spins and the powers of the
// power-up table; earning them back is the table's rule.
#include <vector>

#include "base/context.hpp"
#include "model/power_ups.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Wheel;
class Solve;

class PowerUps {
 public:
  PowerUps(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Solve& solve);

  // While the panel is up: its buttons answer.
  bool panelOpen() const;

  const Tap gotoPowerUpsTap;
  // One handler for each row of the power-up table, for its button.
  const std::vector<Tap> usePowerUpTaps;
  const Tap closePowerUpsTap;

 private:
  void gotoPowerUps();
  // A press on a power-up's button.
  void usePowerUp(PowerUp id, Control& button);
  void closePowerUps();
  std::vector<Tap> useTaps();
  void leavePanel();
  void showCounts();
  void wheelBack();
  // The power's sound and its message on the feedback line.
  void announce(PowerUp id);
  void autoSolve();
  void freeVowel(Control& pressed);
  void noLoss();
  void letterFill();
  Control& button(PowerUp id) const;

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Wheel& wheel_;
  Solve& solve_;
};

}  // namespace glintmoss
