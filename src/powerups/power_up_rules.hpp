#pragma once
// The earning of power-ups as a plain function of the profile and the tuning values.
#include <string>

#include "model/round_state.hpp"

namespace glintmoss {

// One arcade round has reached its results: every earning counter advances, and a counter that
// has reached its threshold starts again from 0 and gives one more of its kind. Returns the
// message of the last kind earned, in the order free vowel, letter fill, no-loss, auto-solve,
// or "" when none was.
std::string earnPowerUps(Profile& p, const Tuning& t);

}  // namespace glintmoss
