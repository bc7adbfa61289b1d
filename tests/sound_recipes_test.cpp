// The synthesised sounds: every sound the game plays exists, is audible, stays in range, has a
// believable length and comes out the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "assets/sound_levels.hpp"
#include "assets/sound_recipes.hpp"

using glintmoss::kSoundRate;
using glintmoss::menuMusicWhole;
using glintmoss::soundNames;
using glintmoss::synthesizeSound;
using glintmoss::synthesizeSound16;
using glintmoss::toPcm16;

TEST(SoundRecipes, EverySoundOfTheGameIsMadeAudibleAndInRange) {
  const auto& names = soundNames();
  ASSERT_EQ(names.size(), 35u);
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const char* n : {"Btn", "Click01", "Click09", "Whoosh03", "Type02", "Buzzard", "Register",
                        "PowerUp04", "PowerDown", "EraserLong", "MenuMusic", "Pressure"})
    EXPECT_TRUE(unique.count(n)) << n;
  for (const std::string& name : names) {
    auto s = synthesizeSound(name, kSoundRate);
    ASSERT_FALSE(s.empty()) << name;
    double sum = 0;
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::abs(v));
      sum += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 1.0f) << name;
    // Lasting effects are set by their loudness, so a dense wave (a square) peaks lower.
    EXPECT_GT(peak, 0.15f) << name;
    EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.02) << name;
    // Starts and ends quietly: no click at either end.
    EXPECT_LT(std::abs(s.front()), 0.05f) << name;
    EXPECT_LT(std::abs(s.back()), 0.05f) << name;
    const double ms = 1000.0 * static_cast<double>(s.size()) / kSoundRate;
    if (name == "MenuMusic") {
      EXPECT_NEAR(ms, 60000, 5000);
    } else if (name == "Pressure") {
      EXPECT_NEAR(ms, 15000, 1500);
    } else {
      EXPECT_LT(ms, 3000) << name;
      EXPECT_GT(ms, 20) << name;
    }
  }
}

TEST(SoundRecipes, TheSameNameGivesTheSameSamplesAndVariantsDiffer) {
  EXPECT_EQ(synthesizeSound("Click03"), synthesizeSound("Click03"));
  EXPECT_NE(synthesizeSound("Click03"), synthesizeSound("Click04"));
  EXPECT_NE(synthesizeSound("Whoosh01"), synthesizeSound("Whoosh02"));
  EXPECT_TRUE(synthesizeSound("NoSuchSound").empty());
  // Another rate gives the same length in time.
  auto slow = synthesizeSound("Zing", 22050), fast = synthesizeSound("Zing", 44100);
  EXPECT_NEAR(static_cast<double>(fast.size()) / slow.size(), 2.0, 0.01);
}

// ---- levels: how the sounds sit with one another --------------------------------------------

namespace {

using glintmoss::loopRms;
using glintmoss::measureSound;
using glintmoss::SoundLevels;
using glintmoss::toDb;

bool isMusic(const std::string& name) { return name == "MenuMusic" || name == "Pressure"; }

// A click is over within an eighth of a second: its attack is the sound and its peak tells how
// loud it is. Every other effect lasts, and is heard by its short-term RMS.
bool isClick(const SoundLevels& l) { return l.seconds <= 0.125; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct Rendered {
  std::string name;
  std::vector<float> samples;
  SoundLevels levels;
};

const std::vector<Rendered>& allSounds() {
  static const std::vector<Rendered> all = [] {
    std::vector<Rendered> v;
    for (const std::string& name : soundNames()) {
      auto s = synthesizeSound(name, kSoundRate);
      SoundLevels l = measureSound(s, kSoundRate);
      v.push_back({name, std::move(s), l});
    }
    return v;
  }();
  return all;
}

std::size_t ms(double m) { return static_cast<std::size_t>(m * kSoundRate / 1000); }

}  // namespace

TEST(SoundLevels, MeasuresAKnownSignal) {
  // A full-scale square of 1 kHz with a DC offset of 0.25, a tenth of a second, then silence.
  std::vector<float> s(static_cast<std::size_t>(kSoundRate / 5), 0.0f);
  for (std::size_t i = 0; i < s.size() / 2; ++i) s[i] = ((i / 22) % 2 ? -1.0f : 1.0f) + 0.25f;
  const SoundLevels l = measureSound(s, kSoundRate);
  EXPECT_NEAR(l.peak, 1.25, 1e-6);
  EXPECT_NEAR(l.mean, 0.125, 0.01);
  EXPECT_NEAR(l.shortTerm, std::sqrt(1 + 0.0625), 0.02);  // the whole window on the square
  EXPECT_NEAR(l.rms, std::sqrt((1 + 0.0625) / 2), 0.02);
  EXPECT_NEAR(l.firstStep, 1.25, 1e-6);
  EXPECT_EQ(l.lastStep, 0);
  EXPECT_NEAR(l.seconds, 0.2, 1e-3);
  EXPECT_NEAR(toDb(0.5), -6.02, 0.01);
  // A window across the end of a loop reads the start after the end.
  EXPECT_NEAR(loopRms(s, -static_cast<std::ptrdiff_t>(ms(10)), ms(20)),
              std::sqrt((1 + 0.0625) / 2), 0.05);
  EXPECT_EQ(measureSound({}, kSoundRate).peak, 0);
}

TEST(SoundRecipes, NoSoundCarriesADcOffset) {
  for (const Rendered& r : allSounds())
    EXPECT_LT(std::abs(r.levels.mean), 0.001) << r.name << " mean " << r.levels.mean;
}

TEST(SoundRecipes, EveryEffectSitsWithinFourDecibelsOfTheEffectsMedianLoudness) {
  std::vector<double> lasting, lastingPeaks;
  for (const Rendered& r : allSounds()) {
    if (isMusic(r.name) || isClick(r.levels)) continue;
    lasting.push_back(toDb(r.levels.shortTerm));
    lastingPeaks.push_back(toDb(r.levels.peak));
  }
  ASSERT_GE(lasting.size(), 15u);
  const double loudness = median(lasting), clickPeak = median(lastingPeaks);
  int clicks = 0;
  for (const Rendered& r : allSounds()) {
    if (isMusic(r.name)) continue;
    if (isClick(r.levels)) {
      ++clicks;
      EXPECT_NEAR(toDb(r.levels.peak), clickPeak, 4) << r.name << " (a click, by its peak)";
    } else {
      EXPECT_NEAR(toDb(r.levels.shortTerm), loudness, 4) << r.name;
    }
    // Headroom for the mix: no effect reaches full scale.
    EXPECT_LT(r.levels.peak, 0.9) << r.name;
  }
  EXPECT_GE(clicks, 9);  // the wheel's pegs at least
}

TEST(SoundRecipes, EffectsAndThePressureSoundStartAndEndWithoutAClick) {
  for (const Rendered& r : allSounds()) {
    if (r.name == "MenuMusic") continue;  // a loop: its ends are one join, tested below
    const auto& s = r.samples;
    EXPECT_LT(r.levels.firstStep, 0.001) << r.name;
    EXPECT_LT(r.levels.lastStep, 0.001) << r.name;
    // It dies away rather than being cut: the last 5 ms are at least 40 dB under its peak.
    const std::size_t tail = ms(5);
    EXPECT_LT(toDb(loopRms(s, static_cast<std::ptrdiff_t>(s.size() - tail), tail)),
              toDb(r.levels.peak) - 40)
        << r.name;
    // A lasting sound rises from silence: its first millisecond is well under its loudness,
    // unless its attack is the sound.
    if (!isClick(r.levels) && r.name != "Thump") {
      EXPECT_LT(toDb(loopRms(s, 0, ms(1))), toDb(r.levels.shortTerm) - 12) << r.name;
    }
  }
}

TEST(SoundRecipes, TheMenuMusicJoinsItsEndToItsStartWithoutASeam) {
  const auto it = std::find_if(allSounds().begin(), allSounds().end(),
                               [](const Rendered& r) { return r.name == "MenuMusic"; });
  ASSERT_NE(it, allSounds().end());
  const auto& s = it->samples;
  const auto n = static_cast<std::ptrdiff_t>(s.size());
  // The step from the last sample to the first is no bigger than the steps inside the track.
  std::vector<double> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  const double usual = steps[steps.size() * 999 / 1000];
  EXPECT_LE(std::abs(s.front() - s.back()), usual);
  // No dip in level at the join: it reads like the track's own bar lines. The dip at a point
  // is how far the quietest 2 ms window around it falls under the quieter of the windows 5 ms
  // either side; a fade to silence and back, or a note cut short, shows as a deep one.
  const std::size_t w = ms(2);
  const auto win = [&](std::ptrdiff_t centre) {
    return toDb(loopRms(s, centre - static_cast<std::ptrdiff_t>(w / 2), w));
  };
  const auto dip = [&](std::ptrdiff_t at) {
    const auto d1 = static_cast<std::ptrdiff_t>(ms(1)), d5 = static_cast<std::ptrdiff_t>(ms(6));
    return std::min({win(at - d1), win(at), win(at + d1)}) - std::min(win(at - d5), win(at + d5));
  };
  double deepestBarLine = 0;
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(ms(2000)); at < n;
       at += static_cast<std::ptrdiff_t>(ms(2000)))
    deepestBarLine = std::min(deepestBarLine, dip(at));
  EXPECT_GE(dip(n), deepestBarLine - 3) << "the join dips " << dip(n) << " dB";
  // Across 50 ms, the join reads like the windows either side of it.
  const auto half = static_cast<std::ptrdiff_t>(ms(25));
  const double across = toDb(loopRms(s, n - half, ms(50)));
  EXPECT_NEAR(across, toDb(loopRms(s, n - 3 * half, ms(50))), 6);
  EXPECT_NEAR(across, toDb(loopRms(s, half, ms(50))), 6);
  // The bar before the end and the first bar are about as loud.
  const std::size_t bar = ms(2000);
  EXPECT_NEAR(toDb(loopRms(s, n - static_cast<std::ptrdiff_t>(bar), bar)),
              toDb(loopRms(s, 0, bar)), 3);
}

// ---- the music made a bar at a time, as 16-bit samples ---------------------------------------

namespace {

int peak16(const std::vector<std::int16_t>& s) {
  int m = 0;
  for (std::int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
  return m;
}

}  // namespace

TEST(SoundRecipes, TheMenuMusicMadeABarAtATimeIsTheTrackRenderedWhole) {
  double gain = 0;
  const auto whole = toPcm16(menuMusicWhole(kSoundRate, &gain));
  const auto made = synthesizeSound16("MenuMusic", kSoundRate);
  ASSERT_EQ(made.size(), static_cast<std::size_t>(60 * kSoundRate));
  ASSERT_EQ(made.size(), whole.size());
  int farthest = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    const int d = std::abs(made[i] - whole[i]);
    if (d > farthest) {
      farthest = d;
      at = i;
    }
  }
  EXPECT_LE(farthest, 2) << "16-bit steps apart at sample " << at;
  // Its loudest sample is where the whole track's peak normalising puts it, and never clips.
  EXPECT_NEAR(peak16(made) / 32767.0, 0.62, 0.002)
      << "the whole track's normalising gain is now " << gain;
  EXPECT_LT(peak16(made), 32767);
}

TEST(SoundRecipes, TheMenuMusicMadeABarAtATimeHasTheWholeTracksShapeAtAnyRate) {
  // At another rate the bars, windows and the ring-out fall on other sample numbers. The
  // level is set for 44100 Hz, so the whole render is brought to the made track's peak first.
  for (int rate : {22050, 32001, 48000}) {
    const auto whole = menuMusicWhole(rate);
    const auto made = synthesizeSound16("MenuMusic", rate);
    ASSERT_EQ(made.size(), static_cast<std::size_t>(60 * rate)) << rate;
    ASSERT_EQ(made.size(), whole.size()) << rate;
    float wholePeak = 0;
    for (float v : whole) wholePeak = std::max(wholePeak, std::abs(v));
    const double k = peak16(made) / 32767.0 / wholePeak;
    EXPECT_NEAR(peak16(made) / 32767.0, 0.62, 0.06) << rate;
    double farthest = 0;
    for (std::size_t i = 0; i < made.size(); ++i)
      farthest = std::max(farthest, std::abs(made[i] - 32767.0 * k * whole[i]));
    EXPECT_LE(farthest, 2.0) << "16-bit steps apart at " << rate << " Hz";
  }
}

TEST(SoundRecipes, TheFloatAndSixteenBitFormsOfEverySoundAgree) {
  for (const std::string& name : soundNames())
    EXPECT_EQ(synthesizeSound16(name), toPcm16(synthesizeSound(name))) << name;
  for (const char* name : {"MenuMusic", "Btn", "NoSuchSound"}) {
    EXPECT_TRUE(synthesizeSound16(name, 0).empty()) << name;
    EXPECT_TRUE(synthesizeSound(name, 0).empty()) << name;
  }
  EXPECT_TRUE(synthesizeSound16("NoSuchSound").empty());
}
