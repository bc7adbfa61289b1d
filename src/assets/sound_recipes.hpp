#pragma once
// The game's sounds, made by the program: each asset is a recipe of oscillators, noise,
// filters and envelopes, rendered to mono samples at start-up. No sound file ships with the
// game.
#include <string>
#include <vector>

namespace glintmoss {

constexpr int kSoundRate = 44100;

// The 33 effects in the order the game creates them, then MenuMusic and Pressure.
const std::vector<std::string>& soundNames();

// Renders one sound at `rate` samples a second, values within [-1, 1]; empty for an unknown
// name.
std::vector<float> synthesizeSound(const std::string& name, int rate = kSoundRate);

}  // namespace glintmoss
