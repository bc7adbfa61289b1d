// The recipes of the game's sounds. Each is a few lines of oscillators, noise, filters and
// envelopes; `synthesizeSound` renders one. Everything here is deterministic: the same name
// always gives the same samples.
#include "assets/sound_recipes.hpp"

#include "assets/sound_levels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>

namespace glintmoss {

namespace {

constexpr double kPi = 3.14159265358979323846;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : x_(seed ? seed : 1) {}
  // Uniform in [-1, 1).
  double next() {
    x_ ^= x_ << 13;
    x_ ^= x_ >> 17;
    x_ ^= x_ << 5;
    return static_cast<double>(x_) / 2147483648.0 - 1.0;
  }
  double unit() { return (next() + 1) / 2; }

 private:
  std::uint32_t x_;
};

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

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
  double start = 0, dur = 0.1;
  double f0 = 440, f1 = 0;  // f1 > 0: an exponential glide to f1 over the tone
  double amp = 0.3;
  Wave wave = Wave::Sine;
  double attack = 0.004;
  double decay = 0;  // > 0: exponential decay time constant in seconds
  double release = 0.02;
  double vibratoHz = 0, vibratoSemis = 0;
  double lowpass = 0;  // cutoff in Hz, 0 for none
  double pulseWidth = 0.5;
};

struct Noise {
  double start = 0, dur = 0.1, amp = 0.3;
  double attack = 0.002, decay = 0, release = 0.01;
  enum class Pass { Low, Band, High, None } pass = Pass::None;
  double cutoff0 = 1000, cutoff1 = 0;  // cutoff1 > 0: a glide of the cutoff
  double q = 1;
  double tremoloHz = 0, tremoloDepth = 0;
  std::uint32_t seed = 1;
};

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

// The 20 Hz one-pole high pass that takes a sound's DC offset out.
class HighPass {
 public:
  explicit HighPass(int rate) : r_(std::exp(-2 * kPi * 20.0 / rate)) {}
  double step(double x) {
    const double y = x - x1_ + r_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
  }

 private:
  double r_;
  double x1_ = 0, y1_ = 0;
};

// Samples of a sound being made. A buffer holds the whole sound, or a window of it: `length`
// samples from sample `origin` of the sound. Tones and noises are placed by the sound's own
// sample numbering and come out the same whichever window they are written into; what falls
// outside the window is left out.
class Buffer {
 public:
  Buffer(double seconds, int rate)
      : Buffer(0, static_cast<std::size_t>(std::ceil(seconds * rate)), rate) {}
  Buffer(std::int64_t origin, std::size_t length, int rate)
      : rate_(rate), origin_(origin), s_(length, 0.0f) {}
  int rate() const { return rate_; }
  double seconds() const { return static_cast<double>(s_.size()) / rate_; }
  std::int64_t origin() const { return origin_; }
  std::int64_t end() const { return origin_ + static_cast<std::int64_t>(s_.size()); }
  // Sample `at` of the sound, within the window.
  float at(std::int64_t at) const { return s_[static_cast<std::size_t>(at - origin_)]; }

  // Moves the window on by `count` samples: what it held past them stays, the rest is silent.
  void slide(std::int64_t count) {
    const auto n = static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(s_.size())));
    std::copy(s_.begin() + static_cast<std::ptrdiff_t>(n), s_.end(), s_.begin());
    std::fill(s_.end() - static_cast<std::ptrdiff_t>(n), s_.end(), 0.0f);
    origin_ += count;
  }

  void add(const Tone& t) {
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

  void add(const Noise& nz) {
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

  // Scales the whole sound so its loudest sample is `peak`: for clicks, whose attack is the
  // sound and whose loudness is their peak.
  // Returns the factor it scaled by.
  double normalize(double peak) {
    removeDc();
    const double k = peak / peakLevel();
    scale(k);
    return k;
  }

  // Scales the whole sound so its loudest short-term RMS is `db` dBFS: for every effect that
  // lasts, so they all sound about as loud as one another whatever their waves.
  void level(double db) {
    removeDc();
    const double loudest = measureSound(s_, rate_).shortTerm;
    if (loudest > 0) scale(std::pow(10.0, db / 20) / loudest);
  }

  // Loops: what rang on past `seconds` is added back onto the beginning, so the end runs into
  // the start exactly as one bar runs into the next.
  void wrapAt(double seconds) {
    const auto n = static_cast<std::size_t>(std::ceil(seconds * rate_));
    for (std::size_t i = n; i < s_.size(); ++i) s_[i % n] += s_[i];
    s_.resize(std::min(n, s_.size()));
    looped_ = true;
  }
  // Short fades at both ends, so a sound never starts or stops with a click.
  void fadeEnds(double seconds) {
    auto n = std::min(s_.size() / 2, static_cast<std::size_t>(seconds * rate_));
    for (std::size_t i = 0; i < n; ++i) {
      float k = static_cast<float>(i) / static_cast<float>(n);
      s_[i] *= k;
      s_[s_.size() - 1 - i] *= k;
    }
  }

  // Takes the DC offset out: a high pass at 20 Hz, then what remains of the mean taken out
  // along a raised-cosine bump that is zero at both ends, so the ends stay where they were. A
  // loop's filter starts as it would coming round from its end.
  void removeDc() {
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

  std::vector<float> take() {
    for (float& v : s_) v = std::clamp(v, -1.0f, 1.0f);
    return std::move(s_);
  }

 private:
  double peakLevel() const {
    float m = 0;
    for (float v : s_) m = std::max(m, std::abs(v));
    return m;
  }
  void scale(double k) {
    if (!(k > 0) || !std::isfinite(k)) return;
    for (float& v : s_) v = static_cast<float>(v * k);
  }

  int rate_;
  std::int64_t origin_;
  std::vector<float> s_;
  bool looped_ = false;
};

// ---- effects ---------------------------------------------------------------------------------

// The loudness of every effect that lasts, as its loudest short-term RMS. The clicks (wheel pegs,
// keys, the countdown's tick, the button) are set by their peak instead.
constexpr double kEffectDb = -16;

// The wheel's peg clicks: nine slightly different ticks.
std::vector<float> click(int variant, int rate) {
  Buffer b(0.06, rate);
  const double pitch = 1500 + variant * 140;
  Noise n;
  n.dur = 0.004;
  n.amp = 0.9;
  n.decay = 0.004;
  n.pass = Noise::Pass::Band;
  n.cutoff0 = 3200 + variant * 200;
  n.q = 2;
  n.seed = 11 + static_cast<std::uint32_t>(variant);
  b.add(n);
  Tone t;
  t.dur = 0.03;
  t.f0 = pitch;
  t.f1 = pitch * 0.8;
  t.amp = 0.5;
  t.decay = 0.008 + variant * 0.0006;
  t.wave = Wave::Triangle;
  b.add(t);
  b.normalize(0.55);
  return b.take();
}

std::vector<float> btn(int rate) {
  Buffer b(0.12, rate);
  Tone t;
  t.dur = 0.07;
  t.f0 = 900;
  t.f1 = 620;
  t.amp = 0.6;
  t.decay = 0.03;
  b.add(t);
  Tone h = t;
  h.f0 = 1800;
  h.f1 = 1240;
  h.amp = 0.15;
  b.add(h);
  b.normalize(0.5);
  return b.take();
}

std::vector<float> whoosh(int variant, int rate) {
  const double len = 0.38 + variant * 0.06;
  Buffer b(len + 0.05, rate);
  Noise n;
  n.dur = len;
  n.amp = 1;
  n.attack = len * 0.45;
  n.release = 0.04;
  n.decay = len * 0.6;
  n.pass = Noise::Pass::Band;
  n.cutoff0 = variant == 1 ? 2400 : 500 + variant * 150;
  n.cutoff1 = variant == 1 ? 500 : 2600 + variant * 300;
  n.q = 1.4;
  n.seed = 101 + static_cast<std::uint32_t>(variant);
  b.add(n);
  b.level(kEffectDb);
  b.fadeEnds(0.005);
  return b.take();
}

std::vector<float> typeKey(int variant, int rate) {
  Buffer b(0.09, rate);
  Noise n;
  n.dur = 0.006;
  n.amp = 1;
  n.decay = 0.005;
  n.pass = Noise::Pass::High;
  n.cutoff0 = 2500 + variant * 500;
  n.seed = 201 + static_cast<std::uint32_t>(variant);
  b.add(n);
  Tone t;
  t.dur = 0.04;
  t.f0 = 180 + variant * 25;
  t.f1 = 120;
  t.amp = 0.5;
  t.decay = 0.015;
  b.add(t);
  Noise clack = n;
  clack.start = 0.022 + variant * 0.004;
  clack.amp = 0.35;
  clack.seed = 301 + static_cast<std::uint32_t>(variant);
  b.add(clack);
  b.normalize(0.55);
  return b.take();
}

std::vector<float> eraser(double seconds, int strokes, int rate) {
  Buffer b(seconds + 0.03, rate);
  const double stroke = seconds / strokes;
  for (int i = 0; i < strokes; ++i) {
    Noise n;
    n.start = i * stroke;
    n.dur = stroke * 0.9;
    n.amp = 1;
    n.attack = 0.02;
    n.release = 0.03;
    n.pass = Noise::Pass::Band;
    n.cutoff0 = i % 2 ? 3400 : 2600;
    n.cutoff1 = i % 2 ? 2600 : 3600;
    n.q = 3;
    n.tremoloHz = 38;
    n.tremoloDepth = 0.6;
    n.seed = 401 + static_cast<std::uint32_t>(i);
    b.add(n);
  }
  b.level(kEffectDb);
  b.fadeEnds(0.004);
  return b.take();
}

std::vector<float> buzzer(int rate) {
  Buffer b(0.72, rate);
  for (double f : {110.0, 116.5, 220.0}) {
    Tone t;
    t.dur = 0.62;
    t.f0 = f;
    t.amp = f > 200 ? 0.15 : 0.3;
    t.wave = Wave::Saw;
    t.attack = 0.01;
    t.release = 0.06;
    t.lowpass = 1800;
    b.add(t);
  }
  b.level(kEffectDb);
  return b.take();
}

std::vector<float> thump(int rate) {
  Buffer b(0.22, rate);
  Tone t;
  t.dur = 0.16;
  t.f0 = 140;
  t.f1 = 48;
  t.amp = 1;
  t.decay = 0.06;
  b.add(t);
  Noise n;
  n.dur = 0.02;
  n.amp = 0.4;
  n.decay = 0.01;
  n.pass = Noise::Pass::Low;
  n.cutoff0 = 900;
  n.seed = 501;
  b.add(n);
  b.level(kEffectDb);
  return b.take();
}

// A bell-like note: a sine with two soft partials and a long decay.
void bell(Buffer& b, double start, double note, double amp, double decay) {
  const double f = midiHz(note);
  const double partials[3][2] = {{1, 1}, {2.01, 0.35}, {3.98, 0.12}};
  for (const auto& p : partials) {
    Tone t;
    t.start = start;
    t.dur = decay * 4;
    t.f0 = f * p[0];
    t.amp = amp * p[1];
    t.attack = 0.003;
    t.decay = decay / (0.6 + p[0] * 0.4);
    t.release = 0.05;
    b.add(t);
  }
}

std::vector<float> correct(int rate) {
  Buffer b(0.75, rate);
  bell(b, 0, 84, 0.5, 0.2);      // C6
  bell(b, 0.09, 91, 0.5, 0.25);  // G6
  b.level(kEffectDb);
  b.fadeEnds(0.01);
  return b.take();
}

std::vector<float> applause(int rate) {
  const double len = 2.5;
  Buffer b(len, rate);
  Rng rng(77);
  // Many hands: short bright bursts, dense in the middle, thinning at the end.
  for (int i = 0; i < 900; ++i) {
    double t = rng.unit() * len * 0.95;
    double density = t < 0.25 ? t / 0.25 : std::exp(-(t - 0.25) / 1.1);
    if (rng.unit() > density) continue;
    Noise n;
    n.start = t;
    n.dur = 0.012;
    n.amp = 0.35 + 0.3 * rng.unit();
    n.decay = 0.006 + 0.006 * rng.unit();
    n.release = 0.01;
    n.pass = Noise::Pass::Band;
    n.cutoff0 = 1000 + 2200 * rng.unit();
    n.q = 1.5;
    n.seed = 600 + static_cast<std::uint32_t>(i);
    b.add(n);
  }
  Noise bed;
  bed.dur = len - 0.3;
  bed.amp = 0.06;
  bed.attack = 0.2;
  bed.decay = 1.0;
  bed.release = 0.3;
  bed.pass = Noise::Pass::Band;
  bed.cutoff0 = 1800;
  bed.seed = 599;
  b.add(bed);
  b.level(kEffectDb);
  b.fadeEnds(0.02);
  return b.take();
}

std::vector<float> registerSound(int rate) {
  Buffer b(0.8, rate);
  // The drawer's clack, then the bell.
  Noise clack;
  clack.dur = 0.03;
  clack.amp = 0.8;
  clack.decay = 0.012;
  clack.pass = Noise::Pass::Band;
  clack.cutoff0 = 2200;
  clack.q = 2;
  clack.seed = 701;
  b.add(clack);
  Noise slide = clack;
  slide.start = 0.04;
  slide.dur = 0.09;
  slide.amp = 0.25;
  slide.decay = 0.05;
  slide.cutoff0 = 900;
  slide.seed = 702;
  b.add(slide);
  for (double f : {2093.0, 3136.0, 4186.0 * 1.02}) {
    Tone t;
    t.start = 0.09;
    t.dur = 0.6;
    t.f0 = f;
    t.amp = f < 2500 ? 0.5 : 0.25;
    t.decay = 0.22;
    t.release = 0.08;
    b.add(t);
  }
  b.level(kEffectDb);
  b.fadeEnds(0.01);
  return b.take();
}

std::vector<float> aww(int rate) {
  const double len = 1.2;
  Buffer b(len, rate);
  Rng rng(81);
  // A small crowd sighing downward: detuned voices through a soft vowel filter.
  for (int v = 0; v < 9; ++v) {
    Tone t;
    t.start = 0.02 * rng.unit();
    t.dur = len - 0.25;
    t.f0 = 250 + 60 * rng.unit();
    t.f1 = t.f0 * 0.68;
    t.amp = 0.12;
    t.wave = Wave::Saw;
    t.attack = 0.12;
    t.release = 0.2;
    t.lowpass = 900;
    t.vibratoHz = 5 + rng.unit();
    t.vibratoSemis = 0.25;
    b.add(t);
  }
  b.level(kEffectDb);
  b.fadeEnds(0.02);
  return b.take();
}

std::vector<float> bankrupt(int rate) {
  Buffer b(1.1, rate);
  // Four falling "wah" notes, the last one long and wobbling.
  const double notes[4] = {55, 54, 53, 52};
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.start = i * 0.2;
    t.dur = i == 3 ? 0.34 : 0.16;
    t.f0 = midiHz(notes[i]);
    t.amp = 0.3;
    t.wave = Wave::Saw;
    t.attack = 0.03;
    t.release = i == 3 ? 0.1 : 0.03;
    t.lowpass = 700;
    if (i == 3) {
      t.vibratoHz = 6;
      t.vibratoSemis = 0.4;
    }
    b.add(t);
  }
  b.level(kEffectDb);
  b.fadeEnds(0.01);
  return b.take();
}

std::vector<float> chance(int rate) {
  Buffer b(0.9, rate);
  const double notes[5] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) bell(b, i * 0.07, notes[i], 0.35, 0.12 + i * 0.02);
  b.level(kEffectDb);
  b.fadeEnds(0.01);
  return b.take();
}

std::vector<float> zing(int rate) {
  Buffer b(0.5, rate);
  Tone t;
  t.dur = 0.3;
  t.f0 = 600;
  t.f1 = 2600;
  t.amp = 0.4;
  t.release = 0.15;
  t.vibratoHz = 28;
  t.vibratoSemis = 0.3;
  b.add(t);
  Tone shine = t;
  shine.f0 = 1200;
  shine.f1 = 5200;
  shine.amp = 0.12;
  b.add(shine);
  b.level(kEffectDb);
  b.fadeEnds(0.01);
  return b.take();
}

std::vector<float> tick(int rate) {
  Buffer b(0.08, rate);
  Tone t;
  t.dur = 0.03;
  t.f0 = 1250;
  t.amp = 0.7;
  t.decay = 0.01;
  t.wave = Wave::Triangle;
  b.add(t);
  Tone body = t;
  body.f0 = 620;
  body.amp = 0.4;
  body.decay = 0.018;
  b.add(body);
  b.normalize(0.6);
  return b.take();
}

// Rising arpeggios in four colours for the four power-ups.
std::vector<float> powerUp(int variant, int rate) {
  static const double roots[4] = {72, 74, 77, 79};
  static const Wave waves[4] = {Wave::Square, Wave::Triangle, Wave::Square, Wave::Triangle};
  Buffer b(0.75, rate);
  const double steps[5] = {0, 4, 7, 12, 16};
  for (int i = 0; i < 5; ++i) {
    Tone t;
    t.start = i * 0.075;
    t.dur = i == 4 ? 0.25 : 0.07;
    t.f0 = midiHz(roots[variant] + steps[i]);
    t.amp = 0.25;
    t.wave = waves[variant];
    t.pulseWidth = variant == 2 ? 0.25 : 0.5;
    t.attack = 0.004;
    t.release = i == 4 ? 0.12 : 0.02;
    t.lowpass = 5000;
    if (i == 4) {
      t.vibratoHz = 7;
      t.vibratoSemis = 0.15;
    }
    b.add(t);
  }
  b.level(kEffectDb);
  b.fadeEnds(0.005);
  return b.take();
}

std::vector<float> powerDown(int rate) {
  Buffer b(0.75, rate);
  Tone t;
  t.dur = 0.6;
  t.f0 = 820;
  t.f1 = 130;
  t.amp = 0.3;
  t.wave = Wave::Square;
  t.release = 0.08;
  t.lowpass = 3000;
  t.vibratoHz = 11;
  t.vibratoSemis = 0.5;
  b.add(t);
  b.level(kEffectDb);
  b.fadeEnds(0.005);
  return b.take();
}

// ---- music -----------------------------------------------------------------------------------

struct Chord {
  double bass;
  double tones[3];
};

const std::map<std::string, Chord>& chords() {
  static const std::map<std::string, Chord> c = {{"C", {48, {60, 64, 67}}},
                                                 {"G", {43, {59, 62, 67}}},
                                                 {"Am", {45, {60, 64, 69}}},
                                                 {"F", {41, {60, 65, 69}}},
                                                 {"Em", {40, {59, 64, 67}}}};
  return c;
}

struct Note {
  int pitch;  // MIDI, 0 a rest
  int eighths;
};

void kick(Buffer& b, double at, double amp) {
  Tone t;
  t.start = at;
  t.dur = 0.16;
  t.f0 = 130;
  t.f1 = 45;
  t.amp = amp;
  t.decay = 0.07;
  b.add(t);
}

void snare(Buffer& b, double at, double amp, std::uint32_t seed) {
  Noise n;
  n.start = at;
  n.dur = 0.12;
  n.amp = amp;
  n.decay = 0.045;
  n.pass = Noise::Pass::High;
  n.cutoff0 = 1500;
  n.seed = seed;
  b.add(n);
  Tone t;
  t.start = at;
  t.dur = 0.06;
  t.f0 = 190;
  t.amp = amp * 0.5;
  t.decay = 0.03;
  b.add(t);
}

void hat(Buffer& b, double at, double amp, std::uint32_t seed) {
  Noise n;
  n.start = at;
  n.dur = 0.03;
  n.amp = amp;
  n.decay = 0.012;
  n.pass = Noise::Pass::High;
  n.cutoff0 = 7000;
  n.seed = seed;
  b.add(n);
}

// The tune's tempo: 120 beats a minute, four beats a bar.
constexpr double kBeat = 0.5, kBar = 4 * kBeat, kEighth = kBeat / 2;

// The lead of each bar of the tune.
std::vector<std::vector<Note>> menuMelody() {
  const std::vector<std::vector<Note>> melodyA = {
      {{76, 2}, {79, 2}, {76, 1}, {74, 1}, {72, 2}},
      {{74, 2}, {71, 2}, {74, 2}, {79, 2}},
      {{72, 2}, {76, 2}, {81, 3}, {79, 1}},
      {{77, 2}, {76, 1}, {74, 1}, {72, 4}},
      {{76, 1}, {76, 1}, {79, 2}, {84, 2}, {83, 1}, {81, 1}},
      {{79, 3}, {74, 1}, {71, 2}, {74, 2}},
      {{81, 2}, {79, 1}, {77, 1}, {76, 2}, {74, 2}},
      {{74, 2}, {76, 1}, {77, 1}, {79, 4}}};
  const std::vector<std::vector<Note>> melodyB = {
      {{69, 2}, {72, 2}, {76, 2}, {72, 2}},          {{77, 3}, {76, 1}, {72, 4}},
      {{67, 2}, {72, 2}, {76, 2}, {79, 2}},          {{77, 2}, {76, 2}, {74, 4}},
      {{76, 1}, {74, 1}, {72, 2}, {69, 2}, {72, 2}}, {{81, 3}, {79, 1}, {77, 2}, {81, 2}},
      {{79, 2}, {83, 2}, {86, 2}, {83, 2}},          {{81, 1}, {79, 1}, {77, 1}, {74, 1}, {79, 4}}};
  const std::vector<std::vector<Note>> melodyEnd = {
      {{72, 4}, {77, 4}},          {{74, 4}, {79, 4}},
      {{76, 4}, {79, 4}},          {{76, 2}, {72, 2}, {69, 4}},
      {{69, 2}, {72, 2}, {77, 4}}, {{79, 2}, {77, 2}, {74, 2}, {71, 2}}};
  std::vector<std::vector<Note>> melody;
  melody.reserve(2 * melodyA.size() + melodyB.size() + melodyEnd.size());
  melody.insert(melody.end(), melodyA.begin(), melodyA.end());
  melody.insert(melody.end(), melodyB.begin(), melodyB.end());
  melody.insert(melody.end(), melodyA.begin(), melodyA.end());
  melody.insert(melody.end(), melodyEnd.begin(), melodyEnd.end());
  return melody;
}

// Pad: the chord, soft and slow.
void addPad(Buffer& b, double t0, const Chord& ch) {
  for (double n : ch.tones) {
    Tone p;
    p.start = t0;
    p.dur = kBar - 0.05;
    p.f0 = midiHz(n);
    p.amp = 0.045;
    p.wave = Wave::Saw;
    p.attack = 0.25;
    p.release = 0.25;
    p.lowpass = 1100;
    p.vibratoHz = 4.5;
    p.vibratoSemis = 0.06;
    b.add(p);
  }
}

// Bass: root, root, fifth, root in quarters with a pickup.
void addBass(Buffer& b, double t0, const Chord& ch) {
  const double bassNotes[4] = {ch.bass, ch.bass, ch.bass + 7, ch.bass + 12};
  for (int q = 0; q < 4; ++q) {
    Tone bs;
    bs.start = t0 + q * kBeat;
    bs.dur = kBeat * 0.8;
    bs.f0 = midiHz(bassNotes[q]);
    bs.amp = 0.2;
    bs.wave = Wave::Triangle;
    bs.attack = 0.005;
    bs.decay = 0.5;
    bs.release = 0.05;
    b.add(bs);
  }
}

// Arpeggio: plucked chord tones an octave up, in eighths.
void addArpeggio(Buffer& b, double t0, const Chord& ch) {
  const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  for (int e = 0; e < 8; ++e) {
    Tone a;
    a.start = t0 + e * kEighth;
    a.dur = kEighth * 0.9;
    a.f0 = midiHz(ch.tones[order[e]] + 12);
    a.amp = 0.05;
    a.wave = Wave::Triangle;
    a.decay = 0.12;
    a.release = 0.03;
    b.add(a);
  }
}

// Drums: kick on one and three, snare on two and four (every other bar in the outro), hats on
// the eighths.
void addDrums(Buffer& b, double t0, bool outro, bool snares, std::uint32_t& seed) {
  const double drum = outro ? 0.7 : 1.0;
  kick(b, t0, 0.45 * drum);
  kick(b, t0 + 2 * kBeat, 0.4 * drum);
  if (snares) {
    snare(b, t0 + kBeat, 0.16 * drum, seed++);
    snare(b, t0 + 3 * kBeat, 0.16 * drum, seed++);
  }
  for (int e = 0; e < 8; ++e) hat(b, t0 + e * kEighth, e % 2 ? 0.03 : 0.05, seed++);
}

// Lead: a square with a soft sine an octave below to thicken it; long notes get vibrato.
void addLead(Buffer& b, double t0, const std::vector<Note>& notes) {
  double at = t0;
  for (const Note& n : notes) {
    double len = n.eighths * kEighth;
    if (n.pitch > 0) {
      Tone l;
      l.start = at;
      l.dur = len * 0.88;
      l.f0 = midiHz(n.pitch);
      l.amp = 0.14;
      l.wave = Wave::Square;
      l.pulseWidth = 0.35;
      l.attack = 0.008;
      l.release = 0.06;
      l.lowpass = 2600;
      l.vibratoHz = 5.5;
      l.vibratoSemis = len > 0.5 ? 0.12 : 0.0;
      b.add(l);
      Tone o = l;
      o.f0 = midiHz(n.pitch - 12);
      o.wave = Wave::Sine;
      o.amp = 0.08;
      o.lowpass = 0;
      b.add(o);
    }
    at += len;
  }
}

// A bright, easy tune at 120 beats a minute: thirty bars, about a minute, that end leading
// back into their own beginning, so the game's restart of the track joins up. It is a loop:
// its first sample follows its last, and the mixer eases in a voice that starts mid-sound.
const std::vector<std::string>& menuProgression() {
  static const std::vector<std::string> progression = {
      "C",  "G", "Am", "F",  "C",  "G", "F", "G",  // A
      "Am", "F", "C",  "G",  "Am", "F", "G", "G",  // B
      "C",  "G", "Am", "F",  "C",  "G", "F", "C",  // A again, with the arpeggio
      "F",  "G", "Em", "Am", "F",  "G"};           // the turn back to the top
  return progression;
}

// Every note of a bar has died away within this long after the bar's end (the longest, the
// pad, rings 0.2 s past it). The ring-out past the last bar line is wrapped onto the first
// bar, so the track joins its own beginning without a seam.
constexpr double kMenuRingOut = 1.0;
// The loudest sample of the menu music.
constexpr double kMenuMusicPeak = 0.62;
// The gain that brings the high-passed track's loudest sample to kMenuMusicPeak: the factor
// menuMusicWhole's normalising found at 44100 Hz (0.62 over the track's peak after its 20 Hz
// high pass). The track is made a bar at a time and never whole, so its peak is not known
// while it is made; SoundRecipes tests hold the made track's peak to 0.62 and print the
// factor to put here should the tune change. At another rate the peak differs a little (at
// 22050 Hz the factor found would be 0.704, so the peak is 0.66 there).
constexpr double kMenuMusicGain = 0.75218549486480024;

std::int64_t menuBarStart(std::size_t bar, int rate) {
  return static_cast<std::int64_t>(static_cast<double>(bar) * kBar * rate);
}

// Adds the notes of bar `i` of the tune to `b`, a buffer of the whole track or a window of it
// from the bar's start to kMenuRingOut past its end. `seed` runs on from bar to bar.
void addMenuBar(Buffer& b, std::size_t i, const std::vector<Note>& lead, std::uint32_t& seed) {
  const double t0 = static_cast<double>(i) * kBar;
  const Chord& ch = chords().at(menuProgression()[i]);
  const bool outro = i >= 24;
  addPad(b, t0, ch);
  addBass(b, t0, ch);
  if (i >= 8 && i < 24) addArpeggio(b, t0, ch);
  addDrums(b, t0, outro, !outro || i % 2 == 1, seed);
  addLead(b, t0, lead);
}

}  // namespace

std::vector<float> menuMusicWhole(int rate, double* gain) {
  if (rate <= 0) return {};
  const auto& progression = menuProgression();
  const std::vector<std::vector<Note>> melody = menuMelody();
  const double total = static_cast<double>(progression.size()) * kBar;
  Buffer b(total + kMenuRingOut, rate);
  std::uint32_t seed = 1000;
  for (std::size_t i = 0; i < progression.size(); ++i) addMenuBar(b, i, melody[i], seed);
  b.wrapAt(total);
  const double k = b.normalize(kMenuMusicPeak);
  if (gain) *gain = k;
  return b.take();
}

namespace {

// The menu music made a bar at a time and written straight out as 16-bit samples (or as
// floats holding those same 16-bit values), so no float buffer of the whole track exists.
//
// Each bar's notes go into a window from the bar's start to kMenuRingOut past its end; once
// the bar is in, the window's samples before the next bar are final (no later note starts
// before its own bar) and are passed on in order, and the window slides on by a bar. The
// window after the last bar holds the ring-out past the end, which is added onto the
// track's start, the way the whole-buffer render wraps it; so the start is kept as floats
// until the end, from its first sample to the end of the ring-out and kSettle beyond.
//
// The DC is taken out by the same 20 Hz high pass. A one-pole filter forgets its state
// within a few hundredths of a second (after kSettle it is 2e-14 of what it was), so the
// samples after the kept start are filtered by one that starts at rest where the ring-out
// ends, and come out as they would from a pass over the whole track. The kept start is
// filtered at the end, by a filter warmed over the track's last second just as a loop's is
// in Buffer::removeDc. What is left of the mean after the high pass is far under a 16-bit
// step (2e-12 of full scale: the whole-buffer render's mean removal moves no sample by as
// much as a millionth of a step), so it is not taken out; the level is set by kMenuMusicGain.
// The 16-bit samples come out the same as the whole-buffer render's, converted by toPcm16.
class MenuMusicMaker {
 public:
  static constexpr double kSettle = 0.25;

  explicit MenuMusicMaker(int rate)
      : rate_(rate),
        total_(static_cast<double>(menuProgression().size()) * kBar),
        n_(static_cast<std::int64_t>(std::ceil(total_ * rate))),
        full_(static_cast<std::int64_t>(std::ceil((total_ + kMenuRingOut) * rate))),
        wrap_(full_ - n_),
        kept_(std::min(n_, wrap_ + static_cast<std::int64_t>(std::ceil(kSettle * rate)))),
        warmFrom_(n_ - std::min<std::int64_t>(n_, rate)),
        start_(static_cast<std::size_t>(kept_), 0.0f),
        run_(rate),
        warm_(rate) {}

  // Makes the track, calling put(sample index, 16-bit sample) once for every sample.
  template <class Put>
  void make(Put&& put) {
    const std::vector<std::vector<Note>> melody = menuMelody();
    const std::size_t bars = menuProgression().size();
    const auto windowLength = static_cast<std::int64_t>(std::ceil((kBar + kMenuRingOut) * rate_));
    Buffer window(0, static_cast<std::size_t>(std::min(windowLength, full_)), rate_);
    std::uint32_t seed = 1000;
    for (std::size_t i = 0; i < bars; ++i) {
      addMenuBar(window, i, melody[i], seed);
      const std::int64_t done = i + 1 < bars ? menuBarStart(i + 1, rate_) : n_;
      for (std::int64_t k = window.origin(); k < done; ++k) pass(k, window.at(k), put);
      window.slide(done - window.origin());
    }
    // The ring-out past the end onto the start, then the start itself.
    for (std::int64_t k = n_; k < std::min(full_, window.end()); ++k)
      start_[static_cast<std::size_t>((k - n_) % n_)] += window.at(k);
    for (std::int64_t k = 0; k < kept_; ++k)
      put(k, level(warm_.step(start_[static_cast<std::size_t>(k)])));
  }

  std::int64_t length() const { return n_; }

 private:
  static std::int16_t level(double v) {
    return toPcm16(static_cast<float>(static_cast<float>(v) * kMenuMusicGain));
  }

  // Sample k of the track, final before the wrap and the high pass.
  template <class Put>
  void pass(std::int64_t k, float v, Put& put) {
    if (k < kept_) start_[static_cast<std::size_t>(k)] = v;
    if (k >= warmFrom_) warm_.step(v);
    if (k < wrap_) return;
    const double y = run_.step(v);
    if (k >= kept_) put(k, level(y));
  }

  int rate_;
  double total_;
  std::int64_t n_, full_, wrap_, kept_, warmFrom_;
  std::vector<float> start_;
  HighPass run_, warm_;
};

template <class Sample>
std::vector<Sample> menuMusic(int rate) {
  MenuMusicMaker maker(rate);
  std::vector<Sample> out(static_cast<std::size_t>(maker.length()));
  maker.make([&out](std::int64_t k, std::int16_t v) {
    if constexpr (std::is_same_v<Sample, float>)
      out[static_cast<std::size_t>(k)] = static_cast<float>(v) / 32767.0f;
    else
      out[static_cast<std::size_t>(k)] = v;
  });
  return out;
}

// Fifteen seconds of rising tension for the end of the bonus countdown: a heartbeat that
// quickens, a low drone, a clock, and a tremolo chord that climbs.
std::vector<float> pressure(int rate) {
  const double len = 15;
  Buffer b(len, rate);
  // Heartbeat.
  double t = 0;
  std::uint32_t seed = 2000;
  while (t < len - 0.4) {
    double progress = t / len;
    double period = 0.75 - 0.3 * progress;
    kick(b, t, 0.5);
    kick(b, t + 0.16, 0.32);
    hat(b, t + period / 2, 0.05 + 0.05 * progress, seed++);
    t += period;
  }
  // Drone.
  for (double f : {55.0, 55.4, 82.4}) {
    Tone d;
    d.dur = len - 0.4;
    d.f0 = f;
    d.f1 = f * 1.06;
    d.amp = f > 60 ? 0.05 : 0.1;
    d.wave = Wave::Saw;
    d.attack = 1.0;
    d.release = 0.35;
    d.lowpass = 260;
    b.add(d);
  }
  // A tremolo chord that rises a step every three seconds, each step's release under the next
  // one's attack, so the chord climbs without a gap; the last dies away before the end.
  const double chord[3] = {69, 72, 75};
  for (int step = 0; step < 5; ++step) {
    for (double n : chord) {
      Tone s;
      s.start = step * 3.0;
      s.dur = step < 4 ? 3.0 : len - s.start - 0.45;
      s.f0 = midiHz(n + step);
      s.amp = 0.02 + 0.012 * step;
      s.wave = Wave::Saw;
      s.attack = 0.3;
      s.release = 0.3;
      s.lowpass = 1400 + 300 * step;
      s.vibratoHz = 9;
      s.vibratoSemis = 0.2;
      b.add(s);
    }
  }
  b.normalize(0.6);
  b.fadeEnds(0.02);
  return b.take();
}

using Recipe = std::function<std::vector<float>(int)>;

const std::map<std::string, Recipe>& recipes() {
  static const std::map<std::string, Recipe> r = [] {
    std::map<std::string, Recipe> m;
    m["Bankrupt"] = bankrupt;
    m["Chance"] = chance;
    m["Applause"] = applause;
    m["Buzzard"] = buzzer;
    m["Tick"] = tick;
    m["Zing"] = zing;
    m["Thump"] = thump;
    m["Correct"] = correct;
    m["Btn"] = btn;
    for (int i = 0; i < 3; ++i) {
      m["Whoosh0" + std::to_string(i + 1)] = [i](int rate) { return whoosh(i, rate); };
      m["Type0" + std::to_string(i + 1)] = [i](int rate) { return typeKey(i, rate); };
    }
    m["EraserShort"] = [](int rate) { return eraser(0.16, 1, rate); };
    m["EraserLong"] = [](int rate) { return eraser(0.57, 3, rate); };
    m["Register"] = registerSound;
    m["Aww"] = aww;
    for (int i = 0; i < 4; ++i)
      m["PowerUp0" + std::to_string(i + 1)] = [i](int rate) { return powerUp(i, rate); };
    m["PowerDown"] = powerDown;
    for (int i = 0; i < 9; ++i)
      m["Click0" + std::to_string(i + 1)] = [i](int rate) { return click(i, rate); };
    m["MenuMusic"] = menuMusic<float>;
    m["Pressure"] = pressure;
    return m;
  }();
  return r;
}

}  // namespace

const std::vector<std::string>& soundNames() {
  static const std::vector<std::string> names = {
      "Bankrupt",  "Chance",      "Applause",   "Buzzard",  "Tick",     "Zing",      "Thump",
      "Correct",   "Btn",         "Whoosh01",   "Whoosh02", "Whoosh03", "Type01",    "Type02",
      "Type03",    "EraserShort", "EraserLong", "Register", "Aww",      "PowerUp01", "PowerUp02",
      "PowerUp03", "PowerUp04",   "PowerDown",  "Click01",  "Click02",  "Click03",   "Click04",
      "Click05",   "Click06",     "Click07",    "Click08",  "Click09",  "MenuMusic", "Pressure"};
  return names;
}

std::vector<float> synthesizeSound(const std::string& name, int rate) {
  auto it = recipes().find(name);
  if (it == recipes().end() || rate <= 0) return {};
  return it->second(rate);
}

std::int16_t toPcm16(float v) {
  return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(), [](float v) { return toPcm16(v); });
  return out;
}

std::vector<std::int16_t> synthesizeSound16(const std::string& name, int rate) {
  if (name == "MenuMusic")
    return rate > 0 ? menuMusic<std::int16_t>(rate) : std::vector<std::int16_t>{};
  return toPcm16(synthesizeSound(name, rate));
}

}  // namespace glintmoss
