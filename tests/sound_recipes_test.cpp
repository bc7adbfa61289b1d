// The synthesised sounds: every sound the game plays exists, is audible, stays in range, has a
// believable length and comes out the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "assets/sound_recipes.hpp"

using glintmoss::kSoundRate;
using glintmoss::soundNames;
using glintmoss::synthesizeSound;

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
    EXPECT_GT(peak, 0.3f) << name;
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
