// The game's music: the menu's tune (pad, bass, arpeggio, drums and lead over thirty bars
// that loop), made a bar at a time for the game and whole for the checks, and the bonus
// countdown's rising tension.
#include "assets/sound_recipes.hpp"
#include "assets/sound_synth.hpp"

#include <algorithm>
#include <map>
#include <type_traits>

namespace glintmoss {

using namespace synth;

namespace {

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

}  // namespace

namespace synth {

std::vector<float> menuMusicFloat(int rate) { return menuMusic<float>(rate); }

std::vector<std::int16_t> menuMusic16(int rate) { return menuMusic<std::int16_t>(rate); }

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

}  // namespace synth

}  // namespace glintmoss
