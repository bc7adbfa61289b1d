// The building blocks of the game's sounds: the oscillators, the noise, the filters and the
// envelopes, and the buffer that levels, loops and fades what they write into it.
#include "assets/sound_synth.hpp"

#include "assets/sound_levels.hpp"

#include <algorithm>

namespace glintmoss::synth {

namespace {

// A state-variable filter (low, band and high pass at once).
struct Svf {
  double low = 0, band = 0, f = 0.1;
  void tune(double cutoff, int rate) {
    f = 2 * std::sin(kPi * std::min(cutoff, rate * 0.2) / rate);
  }
  void step(double in, double q, double& lo, double& bp, double& hi) {
    double damp = 1.0 / std::max(q, 0.5);
    hi = in - low - damp * band;
    band += f * hi;
    low += f * band;
    lo = low;
    bp = band;
  }
};

// sin(2 pi phase) for phase in [0, 1), within a fraction of a percent: plenty for a synthesiser.
double fastSin(double phase) {
  double x = phase < 0.5 ? phase * 2 * kPi : (phase - 1) * 2 * kPi;  // [-pi, pi)
  constexpr double B = 4 / kPi, C = -4 / (kPi * kPi), P = 0.225;
  double y = B * x + C * x * std::abs(x);
  return P * (y * std::abs(y) - y) + y;
}

// One sample of a wave at a phase in [0, 1).
double waveSample(Wave wave, double phase, double pulseWidth) {
  switch (wave) {
    case Wave::Sine:
      return fastSin(phase);
    case Wave::Triangle:
      return 4 * std::abs(phase - 0.5) - 1;
    case Wave::Square:
      // A pulse whose two levels balance over a period (1.6 apart, as a square of +-0.8), so
      // a narrow pulse carries no DC offset.
      return phase < pulseWidth ? 1.6 * (1 - pulseWidth) : -1.6 * pulseWidth;
    case Wave::Saw:
      return 2 * phase - 1;
  }
  return 0;
}

// The envelope's rise: from 0 to 1 over the attack.
double attackGain(double time, double attack) {
  return attack > 0 && time < attack ? time / attack : 1.0;
}

// The envelope's fall once the held part is over: to 0 over the release, or at once.
double releaseGain(double time, double dur, double release) {
  if (time <= dur) return 1.0;
  return release > 0 ? std::max(0.0, 1 - (time - dur) / release) : 0.0;
}

// The vibrato's sine, turned as a phasor by a constant angle a sample; a small depth in
// semitones is nearly linear.
class Vibrato {
 public:
  Vibrato(double hz, double semis, double inv)
      : cos_(std::cos(2 * kPi * hz * inv)),
        sin_(std::sin(2 * kPi * hz * inv)),
        depth_(semis * 0.057762265) {}  // ln 2 / 12
  // The frequency factor of sample i, then a turn to the next.
  double next(std::int64_t i) {
    const double factor = 1 + depth_ * s_;
    const double nc = c_ * cos_ - s_ * sin_;
    s_ = s_ * cos_ + c_ * sin_;
    c_ = nc;
    if ((i & 1023) == 0) {  // keeps the phasor on the unit circle
      const double m = 1 / std::sqrt(c_ * c_ + s_ * s_);
      c_ *= m;
      s_ *= m;
    }
    return factor;
  }

 private:
  double cos_, sin_, depth_;
  double c_ = 1, s_ = 0;
};

// The state-variable filter's output of the chosen pass for one input sample.
double filtered(Svf& svf, double in, double q, Noise::Pass pass) {
  double lo, bp, hi;
  svf.step(in, q, lo, bp, hi);
  if (pass == Noise::Pass::Low) return lo;
  return pass == Noise::Pass::Band ? bp : hi;
}

}  // namespace

void Buffer::slide(std::int64_t count) {
  const auto n = static_cast<std::size_t>(
      std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(s_.size())));
  std::copy(s_.begin() + static_cast<std::ptrdiff_t>(n), s_.end(), s_.begin());
  std::fill(s_.end() - static_cast<std::ptrdiff_t>(n), s_.end(), 0.0f);
  origin_ += count;
}

void Buffer::add(const Tone& t) {
  const auto from = static_cast<std::int64_t>(t.start * rate_);
  const auto n = static_cast<std::int64_t>((t.dur + t.release) * rate_);
  const std::int64_t end = this->end();
  const double inv = 1.0 / rate_;
  double phase = 0, lp = 0, f = t.f0;
  // Everything that changes along the tone changes by a constant factor a sample.
  const double glideK = t.f1 > 0 && t.dur > 0 ? std::pow(t.f1 / t.f0, inv / t.dur) : 1.0;
  const auto glideEnd = static_cast<std::int64_t>(t.dur * rate_);
  const double decayK = t.decay > 0 ? std::exp(-inv / t.decay) : 1.0;
  double decayE = 1;
  Vibrato vibrato(t.vibratoHz, t.vibratoSemis, inv);
  const double lpA = t.lowpass > 0 ? 1 - std::exp(-2 * kPi * t.lowpass * inv) : 1;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t at = from + i;
    if (at >= end) break;
    double time = static_cast<double>(i) * inv;
    double fi = f;
    if (t.vibratoHz > 0) fi *= vibrato.next(i);
    if (i < glideEnd) f *= glideK;
    phase += fi * inv;
    if (phase >= 1) phase -= std::floor(phase);
    double v = waveSample(t.wave, phase, t.pulseWidth);
    if (t.lowpass > 0) {
      lp += lpA * (v - lp);
      v = lp;
    }
    double e = attackGain(time, t.attack) * decayE;
    decayE *= decayK;
    e *= releaseGain(time, t.dur, t.release);
    if (at >= origin_)
      s_[static_cast<std::size_t>(at - origin_)] += static_cast<float>(v * t.amp * e);
  }
}

void Buffer::add(const Noise& nz) {
  Rng rng(nz.seed);
  Svf svf;
  const auto from = static_cast<std::int64_t>(nz.start * rate_);
  const auto n = static_cast<std::int64_t>((nz.dur + nz.release) * rate_);
  const std::int64_t end = this->end();
  const double inv = 1.0 / rate_;
  const double glideK =
      nz.cutoff1 > 0 && nz.dur > 0 ? std::pow(nz.cutoff1 / nz.cutoff0, inv / nz.dur) : 1.0;
  const auto glideEnd = static_cast<std::int64_t>(nz.dur * rate_);
  const double decayK = nz.decay > 0 ? std::exp(-inv / nz.decay) : 1.0;
  double decayE = 1, cutoff = nz.cutoff0;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t at = from + i;
    if (at >= end) break;
    double time = static_cast<double>(i) * inv;
    double v = rng.next();
    if (nz.pass != Noise::Pass::None) {
      if ((i & 15) == 0) svf.tune(cutoff, rate_);
      v = filtered(svf, v, nz.q, nz.pass);
    }
    if (i < glideEnd) cutoff *= glideK;
    double env = attackGain(time, nz.attack) * decayE;
    decayE *= decayK;
    env *= releaseGain(time, nz.dur, nz.release);
    if (nz.tremoloHz > 0)
      env *= 1 - nz.tremoloDepth * (0.5 + 0.5 * fastSin(std::fmod(nz.tremoloHz * time, 1.0)));
    if (at >= origin_)
      s_[static_cast<std::size_t>(at - origin_)] += static_cast<float>(v * nz.amp * env);
  }
}

double Buffer::normalize(double peak) {
  removeDc();
  const double k = peak / peakLevel();
  scale(k);
  return k;
}

void Buffer::level(double db) {
  removeDc();
  const double loudest = measureSound(s_, rate_).shortTerm;
  if (loudest > 0) scale(std::pow(10.0, db / 20) / loudest);
}

void Buffer::wrapAt(double seconds) {
  const auto n = static_cast<std::size_t>(std::ceil(seconds * rate_));
  for (std::size_t i = n; i < s_.size(); ++i) s_[i % n] += s_[i];
  s_.resize(std::min(n, s_.size()));
  looped_ = true;
}

void Buffer::fadeEnds(double seconds) {
  auto n = std::min(s_.size() / 2, static_cast<std::size_t>(seconds * rate_));
  for (std::size_t i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(n);
    s_[i] *= k;
    s_[s_.size() - 1 - i] *= k;
  }
}

void Buffer::removeDc() {
  if (s_.empty()) return;
  HighPass highPass(rate_);
  if (looped_) {
    for (std::size_t i = s_.size() - std::min(s_.size(), static_cast<std::size_t>(rate_));
         i < s_.size(); ++i)
      highPass.step(s_[i]);
  }
  for (float& v : s_) v = static_cast<float>(highPass.step(v));
  double sum = 0;
  for (float v : s_) sum += v;
  const double mean = sum / static_cast<double>(s_.size());
  const double n = static_cast<double>(s_.size());
  for (std::size_t i = 0; i < s_.size(); ++i) {
    const double w = std::sin(kPi * (static_cast<double>(i) + 0.5) / n);
    s_[i] -= static_cast<float>(2 * mean * w * w);
  }
}

std::vector<float> Buffer::take() {
  for (float& v : s_) v = std::clamp(v, -1.0f, 1.0f);
  return std::move(s_);
}

double Buffer::peakLevel() const {
  float m = 0;
  for (float v : s_) m = std::max(m, std::abs(v));
  return m;
}

void Buffer::scale(double k) {
  if (!(k > 0) || !std::isfinite(k)) return;
  for (float& v : s_) v = static_cast<float>(v * k);
}

}  // namespace glintmoss::synth
