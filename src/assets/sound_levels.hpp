#pragma once
// Level measurements of a rendered sound, as a mixing engineer reads them: the peak, the RMS of
// the whole, the mean (a DC offset), the loudest short-term RMS, and the steps at its ends. The
// sound report tool prints them and the recipes' tests hold every sound to them.
#include <cstddef>
#include <vector>

namespace glintmoss {

struct SoundLevels {
  double peak = 0;        // largest |sample|
  double rms = 0;         // over the whole sound
  double mean = 0;        // the DC offset
  double shortTerm = 0;   // the loudest RMS over a window of kShortTermMs
  double firstStep = 0;   // |first sample|: the jump from silence when it starts
  double lastStep = 0;    // |last sample|: the jump to silence when it ends
  double seconds = 0;
};

constexpr double kShortTermMs = 100;

SoundLevels measureSound(const std::vector<float>& s, int rate);

// The RMS of samples [from, from + count), wrapping around the end (a loop), 0 for no samples.
double loopRms(const std::vector<float>& s, std::ptrdiff_t from, std::size_t count);

// Decibels relative to full scale; -200 for silence.
double toDb(double level);

}  // namespace glintmoss
