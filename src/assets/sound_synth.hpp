#pragma once
// The pieces the game's sounds are made of: tones and noises with their envelopes and filters,
// written into a buffer of samples that can level, loop and fade what it holds. The recipes
// of the effects (sound_effects.cpp) and of the music (sound_music.cpp) are made of these;
// nothing outside assets/ uses them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glintmoss::synth {

inline constexpr double kPi = 3.14159265358979323846;

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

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
  void slide(std::int64_t count);

  // Writes a tone or a noise in from its start; what falls outside the window is left out.
  void add(const Tone& t);
  void add(const Noise& nz);

  // Scales the whole sound so its loudest sample is `peak`: for clicks, whose attack is the
  // sound and whose loudness is their peak.
  // Returns the factor it scaled by.
  double normalize(double peak);

  // Scales the whole sound so its loudest short-term RMS is `db` dBFS: for every effect that
  // lasts, so they all sound about as loud as one another whatever their waves.
  void level(double db);

  // Loops: what rang on past `seconds` is added back onto the beginning, so the end runs into
  // the start exactly as one bar runs into the next.
  void wrapAt(double seconds);

  // Short fades at both ends, so a sound never starts or stops with a click.
  void fadeEnds(double seconds);

  // Takes the DC offset out: a high pass at 20 Hz, then what remains of the mean taken out
  // along a raised-cosine bump that is zero at both ends, so the ends stay where they were. A
  // loop's filter starts as it would coming round from its end.
  void removeDc();

  std::vector<float> take();

 private:
  double peakLevel() const;
  void scale(double k);

  int rate_;
  std::int64_t origin_;
  std::vector<float> s_;
  bool looped_ = false;
};

// The effects (sound_effects.cpp).
std::vector<float> click(int variant, int rate);
std::vector<float> btn(int rate);
std::vector<float> whoosh(int variant, int rate);
std::vector<float> typeKey(int variant, int rate);
std::vector<float> eraser(double seconds, int strokes, int rate);
std::vector<float> buzzer(int rate);
std::vector<float> thump(int rate);
std::vector<float> correct(int rate);
std::vector<float> applause(int rate);
std::vector<float> registerSound(int rate);
std::vector<float> aww(int rate);
std::vector<float> bankrupt(int rate);
std::vector<float> chance(int rate);
std::vector<float> zing(int rate);
std::vector<float> tick(int rate);
std::vector<float> powerUp(int variant, int rate);
std::vector<float> powerDown(int rate);

// The music (sound_music.cpp): the menu music made a bar at a time, as floats or as the
// 16-bit samples the desktop's mixer keeps, and the bonus countdown's.
std::vector<float> menuMusicFloat(int rate);
std::vector<std::int16_t> menuMusic16(int rate);
std::vector<float> pressure(int rate);

}  // namespace glintmoss::synth
