// glintmoss-sound-report: renders every sound of the game and prints its levels (peak, RMS,
// mean, loudest short-term RMS, the samples at its ends) in dBFS, one sound a line.
#include <cstdio>

#include "assets/sound_levels.hpp"
#include "assets/sound_recipes.hpp"

int main() {
  using namespace glintmoss;
  std::printf("%-12s %8s %8s %9s %10s %8s %8s %7s\n", "sound", "peak", "rms", "mean", "short-term",
              "first", "last", "seconds");
  for (const std::string& name : soundNames()) {
    const SoundLevels l = measureSound(synthesizeSound(name), kSoundRate);
    std::printf("%-12s %8.1f %8.1f %9.4f %10.1f %8.4f %8.4f %7.2f\n", name.c_str(), toDb(l.peak),
                toDb(l.rms), l.mean, toDb(l.shortTerm), l.firstStep, l.lastStep, l.seconds);
  }
  return 0;
}
