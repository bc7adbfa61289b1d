// Making the menu music for the desktop's mixer, as 16-bit samples: the whole track rendered
// into one float buffer and then converted (what the game did before), and the track made a
// bar at a time straight into its 16-bit samples (what it does now). Each reports its time and,
// as a counter, how far the process's peak resident size rose above where it was while it ran
// once (Linux: the peak is reset through /proc/self/clear_refs first; 0 where that cannot be
// done). The largest float buffers: the whole track and its ring-out, 61 s (10.8 MB at 44100
// Hz), before; a bar's window and its ring-out, 3 s (0.53 MB), and the track's first 1.25 s
// kept until the end (0.22 MB), now.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "assets/sound_recipes.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace glintmoss;

namespace {

// A field of /proc/self/status in kB, 0 when it cannot be read.
double statusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
  return 0;
}

bool resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

// How many MB the resident size rose above where it was while `make` ran once.
template <class Make>
double peakRiseMb(Make make) {
#if defined(__GLIBC__)
  // Memory freed by an earlier run goes back to the system first, or it would be reused
  // without the resident size rising.
  malloc_trim(0);
#endif
  if (!resetPeak()) return 0;
  const double before = statusKb("VmRSS");
  benchmark::DoNotOptimize(make());
  return (statusKb("VmHWM") - before) / 1024;
}

std::vector<std::int16_t> wholeThenConverted() { return toPcm16(menuMusicWhole(kSoundRate)); }
std::vector<std::int16_t> madeInBars() { return synthesizeSound16("MenuMusic", kSoundRate); }

}  // namespace

static void BM_MenuMusicWholeFloatThen16Bit(benchmark::State& state) {
  state.counters["peak_rise_MB"] = peakRiseMb(wholeThenConverted);
  for (auto _ : state) benchmark::DoNotOptimize(wholeThenConverted());
}
BENCHMARK(BM_MenuMusicWholeFloatThen16Bit)->Unit(benchmark::kMillisecond);

static void BM_MenuMusicInBarsStraightTo16Bit(benchmark::State& state) {
  state.counters["peak_rise_MB"] = peakRiseMb(madeInBars);
  for (auto _ : state) benchmark::DoNotOptimize(madeInBars());
}
BENCHMARK(BM_MenuMusicInBarsStraightTo16Bit)->Unit(benchmark::kMillisecond);
