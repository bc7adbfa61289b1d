// The pause when the game goes to the background, and the music around it.
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

// Deactivating the stage saves the profile, stops the music at a remembered position, freezes the
// round and puts up a window that takes taps and swipes until CONTINUE is tapped. The tests send
// the game to the background from the menu, a turning wheel, an idle game screen and a results
// panel, let time pass under the window and then compare the state with what it was. The others
// follow the music alone: its restart at the end, its stop on the game screen and its setting.
// Stores shared with the player let a test read what was really saved.
TEST(Pause, OnAMenuItSavesShowsTheWindowAndStopsTheMusicWhichResumesWhereItWas) {
  auto stores = std::make_shared<HeadlessStores>();
  Player p(1, stores);
  p.dev->sound.setLength("MenuMusic", 60000);
  p.wait(4000);
  p.profile().totalCash = 42;  // in memory only, until a save point
  p.dev->stage.deactivate();
  EXPECT_EQ(stores->open("Lanternfold").get("totalCash"), Value(42));
  Control& window = p.control("pauseWindow");
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(p.control("pauseWindow.btn01.textBox").text, "CONTINUE");
  EXPECT_FALSE(p.in().audio.sound.musicPlaying);
  EXPECT_NEAR(p.in().audio.sound.resumePosition, 4000, 1);
  // A second deactivation changes nothing.
  p.profile().totalCash = 43;
  // The window is already up, so this one does not save: the store keeps 42 although memory holds
  // 43.
  p.dev->stage.deactivate();
  EXPECT_EQ(stores->open("Lanternfold").get("totalCash"), Value(42));
  // The window covers the menu: its buttons cannot be reached.
  EXPECT_FALSE(p.tap("btn01"));
  EXPECT_EQ(p.screen(), "mainMenu");
  p.wait(10000);
  p.sounds();
  EXPECT_TRUE(p.tap("pauseWindow.btn01"));
  EXPECT_FALSE(window.visible);
  EXPECT_TRUE(p.in().audio.sound.musicPlaying);
  // The ten seconds under the window do not count: the music goes on from 4000 ms, not from 14000.
  EXPECT_NEAR(p.in().audio.sound.musicChannel->position(), 4000, 1);
  p.wait(1000);
  EXPECT_NEAR(p.in().audio.sound.musicChannel->position(), 5000, 1);
  // Deactivation is watched again.
  p.dev->stage.deactivate();
  EXPECT_TRUE(window.visible);
}

TEST(Pause, MusicThatEndsOnAMenuStartsAgainFromTheBeginning) {
  Player p;
  p.dev->sound.setLength("MenuMusic", 3000);
  p.in().audio.stopMusic();
  // Stopping keeps the position reached, so it is put back to zero for the next play to run the
  // full 3000 ms.
  p.in().audio.sound.resumePosition = 0;
  // Drops the sounds recorded so far, so that the two entries expected below are the start made
  // here and the restart at the end.
  p.sounds();
  p.in().audio.playMusic();
  p.wait(3000);
  EXPECT_EQ(p.sounds(), (std::vector<std::string>{"MenuMusic", "MenuMusic"}));
  EXPECT_TRUE(p.in().audio.sound.musicPlaying);
  EXPECT_NEAR(p.in().audio.sound.musicChannel->position(), 0, 1);
}

TEST(Pause, TheGameScreenStopsTheMusicAndTheMenuResumesIt) {
  Player p;
  p.dev->sound.setLength("MenuMusic", 60000);
  p.wait(2500);
  p.newArcadeGame();
  EXPECT_FALSE(p.in().audio.sound.musicPlaying);
  // Time on the game screen must not move the kept position, so the menu resumes at 2500 ms and
  // not at 7500.
  p.wait(5000);
  p.tap("closeBtn");
  p.tapCaption("YES");
  EXPECT_TRUE(p.in().audio.sound.musicPlaying);
  EXPECT_NEAR(p.in().audio.sound.musicChannel->position(), 2500, 1);
}

TEST(Pause, WithMusicOffNothingPlaysAnywhere) {
  auto stores = std::make_shared<HeadlessStores>();
  KeyValueStore& s = stores->open("Lanternfold");
  // The setting is stored before the player is made, because the menu's music would otherwise
  // begin as the game starts.
  s.set("music", Value(2));
  s.flush();
  Player p(1, stores);
  EXPECT_FALSE(p.in().audio.sound.musicPlaying);
  auto played = p.sounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "MenuMusic"), 0);
}

TEST(Pause, AWheelTurningFreezesOnItsSlotAndRunsOnAfterContinue) {
  Player p;
  p.profile().audio = 2;
  p.in().catalogue.puzzles = {{"TEST"}, {"LANTERN"}};
  p.freePlayRound("NORMAL ROUND");
  p.draws({0.99, 0.99});  // speed 17, reduction 0.4
  ASSERT_TRUE(p.tap("spinBtn"));
  p.wait(500);
  const auto pos = p.rs().wheelPos;
  const double speed = p.rs().speed;
  // Guards the test itself: with a wheel already at rest, the comparisons under the pause would
  // pass without proving anything.
  ASSERT_GT(speed, 0);
  p.dev->stage.deactivate();
  p.wait(5000);
  EXPECT_EQ(p.rs().wheelPos, pos);
  EXPECT_EQ(p.rs().speed, speed);
  p.tap("pauseWindow.btn01");
  // Long enough for the wheel to run down by itself; the changed position then shows that it
  // turned on after the pause rather than just stopping.
  p.wait(30000);
  EXPECT_EQ(p.rs().speed, 0);
  EXPECT_NE(p.rs().wheelPos, pos);
}

TEST(Pause, PausingTheGameScreenWithNothingRunningOnlyShowsTheWindowAndSaves) {
  auto stores = std::make_shared<HeadlessStores>();
  Player p(1, stores);
  p.newArcadeGame();
  p.sounds();
  p.dev->stage.deactivate();
  EXPECT_TRUE(p.control("pauseWindow").visible);
  // The stores began empty, so finding a value here shows that the pause saved.
  EXPECT_TRUE(stores->open("Lanternfold").get("totalCash").has_value());
  EXPECT_TRUE(p.sounds().empty());
  // A round never left through the quit dialog is not kept.
  EXPECT_FALSE(p.profile().continueData.present);
}

// The pause window covers the game for swipes as it does for taps: a results panel's swipes wait
// under it, and CONTINUE gives them back exactly as they were.
TEST(Pause, SwipesWaitUnderThePauseWindowAndAnswerAfterContinue) {
  struct Case {
    const char* name;
    const char* caption;  // the free-play round
    int dy;               // the swipe tried under the window
  };
  // A swipe down on results leads to the menu, while a swipe up leaves the results for play; the
  // bonus results are tried with the swipe down only.
  for (const Case& c : {Case{"down on a round's results", "NORMAL ROUND", 1},
                        Case{"up on a round's results", "NORMAL ROUND", -1},
                        Case{"down on the bonus results", "BONUS ROUND", 1}}) {
    SCOPED_TRACE(c.name);
    Player p;
    startFreePlay(p, c.caption, "SILVER MOON");
    // Wrapped in a string so that the text is compared and not the two pointers.
    if (std::string(c.caption) == "BONUS ROUND") {
      p.wait(1500);
      p.draws({0.0});
      ASSERT_TRUE(p.tap("bonus01"));
      p.wait(2500);
      // Five consonants and then a vowel, the order in which the bonus round takes its letters
      // before the entry opens.
      for (const char* l : {"M", "G", "W", "B", "C", "O"}) call(p, l);
      // The enter button answers only once the entry's controls have arrived, so the tap has to
      // wait for them.
      p.wait(1500);
      ASSERT_TRUE(p.tap("enterBtn"));
    } else {
      p.wait(2500);
      solveByTyping(p);
    }
    p.wait(3000);
    ASSERT_TRUE(p.rs().end);
    p.dev->stage.deactivate();
    p.sounds();
    p.swipe(0, c.dy);
    // A sideways swipe is tried under the window as well, though only the case's own swipe is
    // repeated after CONTINUE.
    p.swipe(1, 0);
    // Gives a slide or a change of screen that was wrongly started time to show before the state
    // is checked.
    p.wait(3000);
    EXPECT_EQ(p.screen(), "game");
    EXPECT_TRUE(p.rs().end);
    EXPECT_TRUE(p.sounds().empty()) << "the music or a slide started under the pause window";
    EXPECT_EQ(invariantProblems(*p.game), "");
    ASSERT_TRUE(p.tap("pauseWindow.btn01"));
    // The same swipe as before now has its effect, which shows that the panel's handler was held
    // back and not lost.
    p.swipe(0, c.dy);
    p.wait(1500);
    if (c.dy == 1) {
      EXPECT_EQ(p.screen(), "mainMenu");
    } else {
      EXPECT_FALSE(p.rs().end);
    }
  }
}
