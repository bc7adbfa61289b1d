#include "powerups/power_ups.hpp"

namespace glintmoss {

PowerUps::PowerUps(Context& ctx)
    : gotoPowerUpsTap{"gotoPowerUps", [this](Control&) { gotoPowerUps(); }}, c_(ctx) {}

// The panel comes with the power-ups themselves.
void PowerUps::gotoPowerUps() {}

void PowerUps::earnPowerUps() { c_.ui.game.earnedBox->text = ""; }

}  // namespace glintmoss
