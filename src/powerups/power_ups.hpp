#pragma once
// Power-ups: the panel, the four powers, and earning them back.
#include "game/context.hpp"

namespace glintmoss {

class PowerUps {
 public:
  explicit PowerUps(Context& ctx);

  void gotoPowerUps();
  // The earning step of a finished arcade round; its message goes into the results panel.
  void earnPowerUps();

  const Tap gotoPowerUpsTap;

 private:
  Context& c_;
};

}  // namespace glintmoss
