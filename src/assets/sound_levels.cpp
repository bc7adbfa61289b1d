#include "assets/sound_levels.hpp"

#include <algorithm>
#include <cmath>

namespace glintmoss {

double toDb(double level) { return level > 1e-10 ? 20 * std::log10(level) : -200; }

double loopRms(const std::vector<float>& s, std::ptrdiff_t from, std::size_t count) {
  if (s.empty() || count == 0) return 0;
  const auto n = static_cast<std::ptrdiff_t>(s.size());
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::ptrdiff_t at = (from + static_cast<std::ptrdiff_t>(i)) % n;
    if (at < 0) at += n;
    const double v = s[static_cast<std::size_t>(at)];
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

SoundLevels measureSound(const std::vector<float>& s, int rate) {
  SoundLevels l;
  if (s.empty() || rate <= 0) return l;
  double sum = 0, squares = 0;
  for (float v : s) {
    l.peak = std::max(l.peak, static_cast<double>(std::abs(v)));
    sum += v;
    squares += static_cast<double>(v) * v;
  }
  const auto n = static_cast<double>(s.size());
  l.mean = sum / n;
  l.rms = std::sqrt(squares / n);
  l.firstStep = std::abs(s.front());
  l.lastStep = std::abs(s.back());
  l.seconds = n / rate;
  // A running sum of squares over the window, moved one sample at a time; a sound shorter than
  // the window is measured over the window all the same (the rest is silence).
  const auto window = static_cast<std::size_t>(kShortTermMs * rate / 1000);
  double run = 0, loudest = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    run += static_cast<double>(s[i]) * s[i];
    if (i >= window) run -= static_cast<double>(s[i - window]) * s[i - window];
    loudest = std::max(loudest, run);
  }
  l.shortTerm = std::sqrt(std::max(0.0, loudest) / static_cast<double>(window));
  return l;
}

}  // namespace glintmoss
