// Slides and fades of controls, on the headless device.
#include <gtest/gtest.h>

#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"
#include "game/game_inside.hpp"

using namespace glintmoss;

namespace {

// Drives the slides and fades of a real controller on a headless device whose clock moves only
// when a test advances it, so positions can be checked to the millisecond. Each control is
// registered with a home height in the motion's list. Slides out head for a point below the stage,
// worked out from the stage height, and slides in look the home up again. The device must be built
// before the game that takes its bundle.
struct MotionFixture : ::testing::Test {
  HeadlessDevice dev;
  GameController game{dev.bundle()};
  // Each control has its own allocation, so the raw pointers kept in mcPos stay valid when this
  // vector grows.
  std::vector<std::unique_ptr<Control>> owned;

  Control& make(const std::string& name, double y, double height) {
    owned.push_back(std::make_unique<Control>(name));
    Control& c = *owned.back();
    c.y = y;
    c.height = height;
    inside(game).motion.mcPos.emplace_back(&c, y);
    return c;
  }
  // A fixed stage height makes the slide-out targets plain sums: a control 100 high ends at 800 +
  // 2 * 100 = 1000.
  void SetUp() override { inside(game).motion.h = 800; }
};


TEST_F(MotionFixture, SlideOutEndsAtHPlusTwiceTheHeightMeasuredAtTheCallAfterOvershooting) {
  Control& c = make("wheel", 300, 100);
  bool done = false;
  inside(game).motion.slideOut(c, 0.5, [&] { done = true; });
  c.height = 400;  // changes after the call do not move the target
  double furthest = 0;
  for (int t = 0; t < 2500; t += 5) {
    dev.scheduler.advance(5);
    furthest = std::max(furthest, c.y);
    // The clock reads t + 5 here, so the completion may not come before 2495 ms: the half-second
    // delay plus about two seconds of travel.
    if (t < 2490) {
      EXPECT_FALSE(done) << t;
    }
  }
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(c.y, 1000);
  EXPECT_GT(furthest, 1000);  // easeOutBack passes the target and settles back
}

TEST_F(MotionFixture, SlideInEndsExactlyOnTheHomeWithoutOvershoot) {
  Control& c = make("gameOverBox", 200, 300);
  c.y = 1400;
  // The slide runs upwards from 1400 to 200, so an overshoot would show as a smallest y below 200.
  double nearest = 1e9;
  inside(game).motion.slideIn(c);
  for (int t = 0; t < 1000; t += 5) {
    dev.scheduler.advance(5);
    nearest = std::min(nearest, c.y);
  }
  EXPECT_DOUBLE_EQ(c.y, 200);
  EXPECT_GE(nearest, 200);
}

TEST_F(MotionFixture, TheLastMatchingHomeEntryWins) {
  Control& picker = make("letterPicker", 400, 200);
  inside(game).motion.mcPos.emplace_back(&picker, 420);  // a second entry for the same control
  // The entry added by make is at index 0 and the second at index 1, so a search that stopped at
  // the first match would send the picker to 400.
  EXPECT_EQ(inside(game).motion.mcPosIndex(picker), 1);
  picker.y = 1200;
  inside(game).motion.slideIn(picker);
  dev.scheduler.advance(1000);
  EXPECT_DOUBLE_EQ(picker.y, 420);
}

TEST_F(MotionFixture, StaggeredGroupsFinishTwoPointFourAndOnePointFourSecondsAfterTheCall) {
  std::vector<Control*> group;
  for (int i = 0; i < 5; ++i) group.push_back(&make(std::string("b") + std::to_string(i), 700, 60));
  inside(game).motion.slideOutBtns(group);
  dev.scheduler.advance(2399);
  // One millisecond before the end only the last control is still short of 800 + 2 * 60 = 920; the
  // fourth has already landed.
  EXPECT_NE(group[4]->y, 920);
  EXPECT_DOUBLE_EQ(group[3]->y, 920);
  dev.scheduler.advance(1);
  for (Control* c : group) EXPECT_DOUBLE_EQ(c->y, 920);

  inside(game).motion.slideInBtns(group);
  dev.scheduler.advance(1399);
  EXPECT_NE(group[4]->y, 700);
  dev.scheduler.advance(1);
  for (Control* c : group) EXPECT_DOUBLE_EQ(c->y, 700);
}

TEST_F(MotionFixture, ASlideOnAMovingControlTakesItOverAndTheOldCompletionNeverComes) {
  Control& c = make("spinBtn", 700, 60);
  int outDone = 0, inDone = 0;
  inside(game).motion.slideOut(c, 0, [&] { ++outDone; });
  dev.scheduler.advance(600);
  // The slide in stops the old movement at once, not when its own 0.2 s delay is over, so the
  // control stands still at this height until then.
  double halted = c.y;
  inside(game).motion.slideIn(c, 0.2, [&] { ++inDone; });
  dev.scheduler.advance(200);
  EXPECT_DOUBLE_EQ(c.y, halted);
  dev.scheduler.advance(1000);
  EXPECT_DOUBLE_EQ(c.y, 700);
  // Runs well past the time the slide out would have ended, so a completion left behind by it
  // would be counted.
  dev.scheduler.advance(3000);
  EXPECT_EQ(outDone, 0);
  EXPECT_EQ(inDone, 1);
}

TEST_F(MotionFixture, FadeInVanishesAtOnceThenReturnsOverOneSecond) {
  Control& t = make("feedbackBox", 0, 20);
  t.opacity = 1;
  inside(game).motion.fadeIn(t);
  EXPECT_DOUBLE_EQ(t.opacity, 0);
  dev.scheduler.advance(500);
  EXPECT_NEAR(t.opacity, 0.5, 0.02);
  dev.scheduler.advance(500);
  EXPECT_DOUBLE_EQ(t.opacity, 1);
}

TEST_F(MotionFixture, FadeOutFromHalfReachesZeroAfterATenthOfASecond) {
  Control& t = make("feedbackBox", 0, 20);
  t.opacity = 0.5;
  inside(game).motion.fadeOut(t);
  dev.scheduler.advance(99);
  EXPECT_GT(t.opacity, 0);
  dev.scheduler.advance(1);
  EXPECT_DOUBLE_EQ(t.opacity, 0);
}

TEST_F(MotionFixture, SlidesMoveOnlyY) {
  Control& c = make("wheel", 300, 100);
  // Values other than the usual 0 and 1 make a slide that resets one of these properties show up.
  c.x = 40;
  c.opacity = 0.7;
  c.scaleX = 0.9;
  inside(game).motion.slideOut(c);
  dev.scheduler.advance(2000);
  EXPECT_DOUBLE_EQ(c.x, 40);
  EXPECT_DOUBLE_EQ(c.opacity, 0.7);
  EXPECT_DOUBLE_EQ(c.scaleX, 0.9);
}

}  // namespace
