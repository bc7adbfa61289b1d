// The game's sounds by name: which recipe makes each (the effects in sound_effects.cpp, the
// music in sound_music.cpp, both made of the pieces in sound_synth.hpp), and the 16-bit form
// the desktop's mixer keeps. Everything here is deterministic: the same name always gives the
// same samples.
#include "assets/sound_recipes.hpp"

#include <algorithm>
#include <functional>
#include <map>

#include "assets/sound_synth.hpp"

namespace glintmoss {

namespace {

using namespace synth;

using Recipe = std::function<std::vector<float>(int)>;

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The map sorts its keys, which is why the order of creation is kept apart in soundNames(); a new
// sound needs an entry in both.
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
      // The variant counts from 0 but the name from 1, so i = 2 gives "Whoosh03". Capturing i by
      // value matters: the recipe runs long after the loop has ended.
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
    // The fixed "0" gives two digits only up to i = 8, "Click09"; a tenth variant would be named
    // "Click010".
    for (int i = 0; i < 9; ++i)
      m["Click0" + std::to_string(i + 1)] = [i](int rate) { return click(i, rate); };
    m["MenuMusic"] = menuMusicFloat;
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
  // The rate is checked before the recipe runs, since the synthesis divides by it.
  if (it == recipes().end() || rate <= 0) return {};
  return it->second(rate);
}

std::int16_t toPcm16(float v) {
  // Clamping comes before scaling so the result fits 16 bits: 2.0 becomes 32767 and -1.0 becomes
  // -32767, so -32768 is never reached. Rounding is to nearest, not towards zero.
  return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  // The lambda picks the single-sample overload, as the bare name toPcm16 would be ambiguous here.
  std::transform(samples.begin(), samples.end(), out.begin(), [](float v) { return toPcm16(v); });
  return out;
}

std::vector<std::int16_t> synthesizeSound16(const std::string& name, int rate) {
  // The menu music bypasses synthesizeSound, so the rate check is repeated here. For other sounds,
  // an unknown name or bad rate passes through as an empty vector.
  if (name == "MenuMusic") return rate > 0 ? synth::menuMusic16(rate) : std::vector<std::int16_t>{};
  return toPcm16(synthesizeSound(name, rate));
}

}  // namespace glintmoss
