// The effect sounds obey their switch and choose among their variants by a uniform draw; the
// pressure sound keeps its place.
#include "game_fixture.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

// Calls the audio methods on a started game and checks which sound names come out. Each variant
// case pairs a play method with the draw queued for it and the one name expected. Reading sounds()
// also empties the record, so a bare call first discards what start-up played. The pressure test
// reads the sound state instead, moving time on with wait().
struct VariantCase {
  void (Audio::*play)();
  double draw;
  const char* sound;
};

class Variants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(Variants, TheDrawPicksTheSound) {
  Player p;
  p.sounds();
  p.draws({GetParam().draw});
  (p.in().audio.*GetParam().play)();
  EXPECT_EQ(p.sounds(), std::vector<std::string>{GetParam().sound});
}

// With nine clicks, a draw d picks floor(d * 9) + 1: 0.5 gives 4.5, so Click05, and 0.999 gives
// 8.991, so Click09, the last.
INSTANTIATE_TEST_SUITE_P(Effects, Variants,
                         ::testing::Values(VariantCase{&Audio::playWheelClick, 0.0, "Click01"},
                                           VariantCase{&Audio::playWheelClick, 0.999, "Click09"},
                                           VariantCase{&Audio::playWheelClick, 0.5, "Click05"},
                                           VariantCase{&Audio::playWhoosh, 0.34, "Whoosh02"},
                                           VariantCase{&Audio::playType, 0.7, "Type03"},
                                           VariantCase{&Audio::playBtn, 0.0, "Btn"},
                                           VariantCase{&Audio::playBuzzard, 0.0, "Buzzard"}));

TEST(Effects, WithEffectsOffNothingSoundsAndMusicIsLeftAlone) {
  Player p;
  // 2 turns the effects off; music has its own setting, untouched here.
  p.profile().audio = 2;
  p.sounds();
  p.in().audio.playBtn();
  p.in().audio.playWheelClick();
  p.in().audio.playThump();
  // A real button tap must be as silent as the direct calls.
  p.tapCaption("PLAY");
  EXPECT_TRUE(p.sounds().empty());
  EXPECT_TRUE(p.in().audio.sound.musicPlaying);
}

TEST(Effects, EffectsOverlapFreely) {
  Player p;
  p.sounds();
  for (int i = 0; i < 5; ++i) p.in().audio.playApplause();
  EXPECT_EQ(p.dev->sound.playingCount(), 6u);  // five applauses and the music
}

TEST(Pressure, StopsAndResumesFromItsPlaceAndNeverStartsWithMusicOff) {
  Player p;
  p.in().audio.playPressure();
  p.wait(3000);
  p.in().audio.stopPressure();
  EXPECT_NEAR(p.in().audio.sound.resumePressure, 3000, 1);
  p.in().audio.playPressure();
  // Read with no wait after the restart, so the 3000 ms come from the saved place.
  EXPECT_NEAR(p.in().audio.sound.pressureChannel->position(), 3000, 1);
  p.in().audio.playPressure();  // already playing: nothing more
  p.in().audio.stopPressure();

  Player off;
  off.profile().music = 2;
  off.sounds();
  off.in().audio.playPressure();
  // Stopping a sound that never started must leave no trace either.
  off.in().audio.stopPressure();
  EXPECT_TRUE(off.sounds().empty());
  EXPECT_FALSE(off.in().audio.sound.pressurePlaying);
}
