// The recipes of the game's effects: the wheel's pegs, the buttons, the keys, the eraser,
// the buzzer, the bells, the applause, the till, the groan, the power-ups. Each is a few lines
// of tones and noises written into a buffer.
#include "assets/sound_synth.hpp"

namespace glintmoss::synth {

namespace {

// The loudness of every effect that lasts, as its loudest short-term RMS. The clicks (wheel pegs,
// keys, the countdown's tick, the button) are set by their peak instead.
constexpr double kEffectDb = -16;

}  // namespace

// The wheel's peg clicks: nine slightly different ticks.
std::vector<float> click(int variant, int rate) {
  Buffer b(0.06, rate);
  // Variants 0 to 8 climb from 1500 to 2620 Hz in steps of 140, and the noise band below climbs
  // with them from 3200 to 4800 Hz.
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
  // Normalizing comes after both parts are in, so their amplitudes of 0.9 and 0.5 settle only the
  // balance between them; the final peak is 0.55 whatever they add up to.
  b.normalize(0.55);
  return b.take();
}

// A short falling blip made of two sines. The second is a copy of the first, so it shares its
// length and decay, set an octave higher (1800 to 1240 Hz) at a quarter of the amplitude.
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

// Band-passed noise whose centre slides while it swells and fades. The length grows with the
// variant: 0.38 s, 0.44 s, 0.50 s and so on.
std::vector<float> whoosh(int variant, int rate) {
  const double len = 0.38 + variant * 0.06;
  Buffer b(len + 0.05, rate);
  Noise n;
  n.dur = len;
  n.amp = 1;
  // The swell takes nearly half the length, 0.171 s of the 0.38 s in variant 0, so the sound
  // rushes in rather than striking.
  n.attack = len * 0.45;
  n.release = 0.04;
  n.decay = len * 0.6;
  n.pass = Noise::Pass::Band;
  // Variant 1 is the one that sweeps downward, 2400 to 500 Hz. The others rise: variant 0 from 500
  // to 2600 Hz, variant 2 from 800 to 3200 Hz.
  n.cutoff0 = variant == 1 ? 2400 : 500 + variant * 150;
  n.cutoff1 = variant == 1 ? 500 : 2600 + variant * 300;
  n.q = 1.4;
  n.seed = 101 + static_cast<std::uint32_t>(variant);
  b.add(n);
  b.level(kEffectDb);
  b.fadeEnds(0.005);
  return b.take();
}

// Three layers make one key: a burst of high noise, a low falling tone for the body, and a fainter
// second burst a moment later.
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
  // A seed of its own keeps the second burst from being a quieter copy of the first.
  clack.seed = 301 + static_cast<std::uint32_t>(variant);
  b.add(clack);
  b.normalize(0.55);
  return b.take();
}

// Splits the time evenly among the strokes, which must number at least one. With 0.9 s and 3
// strokes they start at 0, 0.3 and 0.6 s and last 0.27 s, and the 0.03 s release fills the gap
// before the next.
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
    // Even strokes sweep the band up and odd ones sweep it down, like a hand going back and forth.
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
  // The two low saws lie about a semitone apart and beat 6.5 times a second, which gives the rasp;
  // the octave at 220 Hz is mixed in at half their amplitude.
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

// A sine dropping from 140 to 48 Hz carries the weight, and 20 ms of dull noise marks the moment
// of impact.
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

namespace {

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
    // Higher partials die sooner: with a decay of 0.2 the three get 0.2, about 0.142 and about
    // 0.091, so the note starts bright and mellows.
    t.decay = decay / (0.6 + p[0] * 0.4);
    t.release = 0.05;
    b.add(t);
  }
}

}  // namespace

std::vector<float> correct(int rate) {
  Buffer b(0.75, rate);
  bell(b, 0, 84, 0.5, 0.2);      // C6
  bell(b, 0.09, 91, 0.5, 0.25);  // G6
  b.level(kEffectDb);
  // The bells are longer than the buffer: the second would ring until 0.09 + 1.0 + 0.05 = 1.14 s
  // against 0.75 s. The fade keeps the cut from clicking.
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
    // The chance of keeping a clap rises to 1 over the first quarter second, then falls to about
    // 37% at 1.35 s and 14% at the end. Roughly 400 of the 900 tries survive.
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
  // One below the claps' seeds, 600 to 1499, so the bed repeats none of their noise.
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
  // The top partial is stretched by 2% to about 4270 Hz, off the exact octave, for a metallic
  // ring.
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
    // Each voice slides down by the same ratio, nearly seven semitones, so the spread between
    // voices is kept: 250 Hz ends at 170 and 310 at about 211.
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
    // Notes start 0.2 s apart, and 0.16 s plus the 0.03 s release leaves a short gap between them.
    // The last ends at 1.04 s, inside the buffer.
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
  // A rising C major arpeggio in which later bells ring longer, their decay growing from 0.12 to
  // 0.20.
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
  // The copy keeps the length and vibrato, so the upper octave wobbles in step with the main
  // sweep.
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
  // A second tone about an octave lower with a slower decay gives the click some body.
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
  // The variant indexes both tables unchecked, so it must be 0 to 3.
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
    // Variants 0 and 2 are both square waves; the narrower pulse gives variant 2 a thinner tone of
    // its own.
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

// One filtered square wave falls from 820 to 130 Hz, with a fast half-semitone wobble, and its
// release ends at 0.68 s, within the buffer.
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

}  // namespace glintmoss::synth
