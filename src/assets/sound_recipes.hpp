#pragma once
// The game's sounds, made by the program: each asset is a recipe of oscillators, noise,
// filters and envelopes, rendered to mono samples at start-up. No sound file ships with the
// game.
#include <cstdint>
#include <string>
#include <vector>

namespace glintmoss {

constexpr int kSoundRate = 44100;

// The 33 effects in the order the game creates them, then MenuMusic and Pressure.
const std::vector<std::string>& soundNames();

// Renders one sound at `rate` samples a second, values within [-1, 1]; empty for an unknown
// name.
std::vector<float> synthesizeSound(const std::string& name, int rate = kSoundRate);

// The same sound as 16-bit samples, as the desktop's mixer keeps it. The menu music is made a
// bar at a time straight into its 16-bit samples (synthesizeSound gives those same values as
// floats); every other sound is rendered as floats and converted by toPcm16.
std::vector<std::int16_t> synthesizeSound16(const std::string& name, int rate = kSoundRate);

// A sample within [-1, 1] as a 16-bit one; what is beyond the range is clamped.
std::int16_t toPcm16(float v);
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);

// The menu music rendered the long way round, into one float buffer of the whole track plus
// its ring-out, then wrapped, high-passed and scaled so its peak is 0.62; `gain`, when given,
// receives the factor of that scaling. The game never plays it: it is what the music made a
// bar at a time is checked against, and how the level of that one was found.
std::vector<float> menuMusicWhole(int rate = kSoundRate, double* gain = nullptr);

}  // namespace glintmoss
