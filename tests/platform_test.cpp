// The device layer: scheduler order, timers, easing, the takeover rule, taps and clips.
#include <gtest/gtest.h>

#include "headless/headless_device.hpp"

using namespace glintmoss;

// Due times decide the order, not the order of the calls: the event with no delay is scheduled
// fourth and runs first. The two events at 10 ms keep the order in which they were scheduled.
TEST(Scheduler, RunsEventsInTimeOrderTiesInSchedulingOrder) {
  Scheduler s;
  std::vector<int> order;
  s.after(30, [&] { order.push_back(3); });
  s.after(10, [&] { order.push_back(1); });
  s.after(10, [&] { order.push_back(2); });
  s.after(0, [&] { order.push_back(0); });
  auto cancelled = s.after(20, [&] { order.push_back(99); });
  s.cancel(cancelled);
  s.cancel(cancelled);  // twice changes nothing
  // Stops one millisecond short of the event at 30, which must then run on the next single step.
  s.advance(29);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  s.advance(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(s.now(), 30);
}

TEST(Scheduler, EventScheduledWhileRunningRunsInTheSamePassWhenDue) {
  Scheduler s;
  std::vector<std::int64_t> at;
  s.after(5, [&] {
    at.push_back(s.now());
    // The inner delay counts from the time of the running event, 5 + 5 = 10, not from the 100 ms
    // that the pass is heading for. This needs now() to show each event's own time while it runs.
    s.after(5, [&] { at.push_back(s.now()); });
  });
  s.advance(100);
  EXPECT_EQ(at, (std::vector<std::int64_t>{5, 10}));
}

// A frame lasts 16.67 ms, which is no whole number of milliseconds, so the clock has to carry the
// fraction. Fixed steps of 17 ms would give 58 frames in the second, steps of 16 ms 62.
TEST(Scheduler, FrameClockRunsSixtyTimesASecond) {
  Scheduler s;
  int frames = 0;
  s.addFrameListener([&](std::int64_t) { ++frames; });
  s.advance(1000);
  EXPECT_EQ(frames, 60);
}

TEST(Timer, TicksEveryIntervalAndARestartWaitsAFullInterval) {
  Scheduler s;
  Timer t(s, 100);
  std::vector<std::int64_t> ticks;
  t.onTick("a", [&] { ticks.push_back(s.now()); });
  // Had this handler been added or had it replaced the first, a -1 would turn up among the ticks.
  t.onTick("a", [&] { ticks.push_back(-1); });  // same name again: nothing changes
  t.start();
  s.advance(250);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200}));
  t.stop();
  s.advance(30);  // now 280
  // The restart at 280 drops the part of the interval already spent: the next tick is due at 280 +
  // 100 = 380, not at 300.
  t.start();
  s.advance(99);
  EXPECT_EQ(ticks.size(), 2u);
  s.advance(1);
  EXPECT_EQ(ticks.back(), 380);
  EXPECT_EQ(t.tickHandlers(), std::vector<std::string>{"a"});
  t.offTick("a");
  s.advance(500);
  EXPECT_EQ(ticks.size(), 3u);
}

// The ticks come at 10 and 20 ms; the remaining 80 ms must add none.
TEST(Timer, RepeatCountStopsTheTimer) {
  Scheduler s;
  Timer t(s, 10, 2);
  int n = 0;
  t.onTick("n", [&] { ++n; });
  t.start();
  s.advance(100);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(t.running());
}

// The reset destroys the timer while it is still going through its handlers. It must then touch
// none of its own members and not go on to the handler named "after", so n stays at 1. The lambda
// does nothing more after the reset, since its own storage may be gone with the timer.
TEST(Timer, AHandlerThatDestroysItsTimerIsSafe) {
  Scheduler s;
  auto t = std::make_unique<Timer>(s, 10);
  int n = 0;
  t->onTick("kill", [&] {
    ++n;
    t.reset();
  });
  t->onTick("after", [&] { ++n; });
  t->start();
  s.advance(100);
  EXPECT_EQ(n, 1);
}

// The name serves twice: as the key looked up by easeByName and as the suffix of the generated
// test's name, so it must be unique and made of characters GoogleTest accepts there.
struct CurveCase {
  Ease curve;
  const char* name;
};

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, StartAtZeroEndAtOne) {
  auto c = GetParam();
  EXPECT_EQ(easeByName(c.name), c.curve);
  EXPECT_NEAR(ease(c.curve, 0.0), 0.0, 1e-12);
  EXPECT_NEAR(ease(c.curve, 1.0), 1.0, 1e-12);
  // There is no upper limit here because EaseOutBack rises above 1 before it settles.
  for (double t = 0.05; t < 1; t += 0.05) EXPECT_GT(ease(c.curve, t), 0.0) << t;
}

INSTANTIATE_TEST_SUITE_P(All, Curves,
                         ::testing::Values(CurveCase{Ease::Linear, "linear"},
                                           CurveCase{Ease::EaseOut, "easeOut"},
                                           CurveCase{Ease::EaseOutCubic, "easeOutCubic"},
                                           CurveCase{Ease::EaseOutBack, "easeOutBack"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The parameterised tests are registered under "All/Curves", so this plain test forms a suite of
// its own beside them.
TEST(Curves, EaseOutBackOvershootsThenSettles) {
  double peak = 0;
  for (double t = 0; t <= 1.0; t += 0.001) peak = std::max(peak, ease(Ease::EaseOutBack, t));
  // The customary overshoot of 1.70158 peaks about 10 % past the target.
  EXPECT_NEAR(peak, 1.1, 0.005);
  EXPECT_NEAR(ease(Ease::Linear, 0.25), 0.25, 1e-12);
  // The cubic curve gives 1 - (1 - 0.5)^3 = 0.875 at half time, and unlike EaseOutBack it must not
  // pass its target.
  EXPECT_NEAR(ease(Ease::EaseOutCubic, 0.5), 0.875, 1e-12);
  for (double t = 0; t <= 1.0; t += 0.01) EXPECT_LE(ease(Ease::EaseOutCubic, t), 1.0);
}

TEST(Animator, TweensAfterTheDelayFromTheValueThenAndCompletesOnTime) {
  HeadlessDevice d;
  Control c("c");
  c.y = 100;
  bool done = false;
  // The delay puts the motion between 500 and 1500 ms.
  d.animator.tween(c, {{Prop::Y, 200}}, 500, 1000, Ease::Linear, [&] { done = true; });
  d.scheduler.advance(400);
  c.y = 150;  // moved before the delay ends: the tween starts from here
  d.scheduler.advance(100 + 500);
  // At 1000 ms the tween is halfway from 150 to 200, which gives 175; had it kept the 100 from the
  // time of the call, it would stand at 150. The tolerance allows for values that move only on
  // frames.
  EXPECT_NEAR(c.y, 175, 1.5);
  d.scheduler.advance(499);
  EXPECT_FALSE(done);
  d.scheduler.advance(1);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(c.y, 200);
}

TEST(Animator, TakeoverHaltsTheEarlierTweenAndDropsItWithoutItsCompletion) {
  HeadlessDevice d;
  Control c("c");
  c.y = 0;
  int firstDone = 0, secondDone = 0;
  d.animator.tween(c, {{Prop::Y, 1000}}, 0, 1000, Ease::Linear, [&] { ++firstDone; });
  d.scheduler.advance(500);
  double halted = c.y;
  // The tween moves about 17 units per frame, so the value may trail the exact 500 by up to one
  // frame.
  EXPECT_NEAR(halted, 500, 20);
  // The takeover happens at this call, not when the 300 ms delay ends: the earlier tween would
  // otherwise have gone on to about 800 in the meantime.
  d.animator.tween(c, {{Prop::Y, 0}}, 300, 1000, Ease::Linear, [&] { ++secondDone; });
  d.scheduler.advance(300);
  EXPECT_DOUBLE_EQ(c.y, halted);  // halted during the new delay
  d.scheduler.advance(2000);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_DOUBLE_EQ(c.y, 0);
}

// Only Y is taken from the first tween. It still carries X to 100 and reports its completion, and
// it must not write Y again after the second tween has ended at 200 ms.
TEST(Animator, TakeoverOfOnePropertyLeavesTheOthersRunning) {
  HeadlessDevice d;
  Control c("c");
  int firstDone = 0;
  d.animator.tween(c, {{Prop::Y, 100}, {Prop::X, 100}}, 0, 1000, Ease::Linear,
                   [&] { ++firstDone; });
  d.animator.tween(c, {{Prop::Y, -50}}, 0, 200, Ease::Linear);
  d.scheduler.advance(1000);
  EXPECT_EQ(firstDone, 1);
  EXPECT_DOUBLE_EQ(c.x, 100);
  EXPECT_DOUBLE_EQ(c.y, -50);
}

// The spans are 0 to 500 and 800 to 1300 ms. They do not meet, so the first tween runs to its end
// and completes although the second was already waiting.
TEST(Animator, ATweenThatStartsAfterTheEarlierEndsTakesNothingOver) {
  HeadlessDevice d;
  Control c("c");
  int firstDone = 0;
  d.animator.tween(c, {{Prop::Y, 100}}, 0, 500, Ease::Linear, [&] { ++firstDone; });
  d.animator.tween(c, {{Prop::Y, 300}}, 800, 500, Ease::Linear);
  d.scheduler.advance(600);
  EXPECT_EQ(firstDone, 1);
  EXPECT_DOUBLE_EQ(c.y, 100);
  d.scheduler.advance(1000);
  EXPECT_DOUBLE_EQ(c.y, 300);
}

TEST(Stage, TapGoesToTheTopmostVisibleControlThatTakesTaps) {
  Stage st(480, 800);
  auto root = std::make_unique<Control>("menu");
  Control& under = root->add("under", Kind::Button);
  under.width = under.height = 100;
  under.takesTaps = true;
  Control& label = under.add("textBox", Kind::Text);  // takes no taps: passes through
  label.width = label.height = 100;
  Control& cover = root->add("cover", Kind::Panel);
  // The panel spans x from 50 to 150 and the button 0 to 100, so a tap at 60 hits both and a tap
  // at 10 only the button.
  cover.x = 50;
  cover.width = cover.height = 100;
  cover.takesTaps = true;
  st.addScreen(std::move(root));
  st.show("menu");
  int hits = 0;
  under.onTap("count", [&](Control&) { ++hits; });
  // A second handler under a name already in use is ignored; if it ran, the count would jump by
  // 100.
  under.onTap("count", [&](Control&) { hits += 100; });
  EXPECT_EQ(under.taps(), std::vector<std::string>{"count"});

  auto r = st.tapAt(10, 10);
  EXPECT_TRUE(r.handled);
  EXPECT_EQ(r.target, &under);
  r = st.tapAt(60, 10);  // covered: the panel receives it and has no handler
  EXPECT_FALSE(r.handled);
  EXPECT_EQ(r.target, &cover);
  cover.visible = false;
  EXPECT_TRUE(st.tapAt(60, 10).handled);
  under.offTap("count");
  EXPECT_FALSE(st.tapAt(10, 10).handled);
  // The two hits are the tap at 10 and the tap at 60 once the panel was hidden.
  EXPECT_EQ(hits, 2);
  // Paths start below the screen, so its own name "menu" is not part of them.
  EXPECT_EQ(st.find("under.textBox"), &label);
  EXPECT_EQ(label.path(), "under.textBox");
}

TEST(Stage, OverlayIsAboveTheScreenAndHiddenScreensTakeNoTaps) {
  Stage st(480, 800);
  auto a = std::make_unique<Control>("a");
  Control& btn = a->add("btn", Kind::Button);
  btn.width = btn.height = 480;
  btn.takesTaps = true;
  btn.onTap("x", [](Control&) {});
  st.addScreen(std::move(a));
  st.addScreen(std::make_unique<Control>("b"));
  st.show("b");
  // The button lies under this point, but its screen is hidden, and the screen shown has nothing
  // to tap.
  EXPECT_EQ(st.tapAt(5, 5).target, nullptr);
  st.show("a");
  EXPECT_EQ(st.tapAt(5, 5).target, &btn);
  Control& pause = st.overlay().add("pauseWindow", Kind::Panel);
  pause.width = pause.height = 480;
  pause.takesTaps = true;
  EXPECT_EQ(st.tapAt(5, 5).target, &pause);
}

TEST(Stage, SwipeAndDeactivateHandlersByName) {
  Stage st(480, 800);
  std::vector<std::pair<int, int>> got;
  st.onSwipe("onSwipe", [&](int dx, int dy) { got.emplace_back(dx, dy); });
  // The first handler keeps the name, so (9, 9) must never be recorded, and after offSwipe the
  // second swipe leaves no trace either.
  st.onSwipe("onSwipe", [&](int, int) { got.emplace_back(9, 9); });
  st.swipe(0, -1);
  st.offSwipe("onSwipe");
  st.swipe(1, 0);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, -1}}));
  int deact = 0;
  st.onDeactivate("deactivate", [&] { ++deact; });
  st.deactivate();
  EXPECT_EQ(deact, 1);
}

TEST(Clip, TimelineReportsEveryMarkAndRestsOnTheLast) {
  HeadlessDevice d;
  auto root = std::make_unique<Control>("s");
  Control& clip = root->add("env", Kind::Clip);
  clip.timeline.totalMarks = 5;
  std::vector<int> marks;
  clip.timeline.onMark = [&](int m) { marks.push_back(m); };
  // Moving the pointer hands over ownership but leaves the control where it is, so the reference
  // to the clip stays valid.
  d.stage.addScreen(std::move(root));
  clip.gotoAndPlay(2);
  d.scheduler.advance(1000);
  // The mark it starts on is reported too, and the clip does not loop, though 1000 ms leave time
  // for far more frames than marks.
  EXPECT_EQ(marks, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_FALSE(clip.timeline.playing);
  clip.gotoAndStop(1);
  EXPECT_EQ(clip.timeline.current, 1);
}

TEST(Looks, NamedLooksMapOntoNumbers) {
  Control tile("tile01", Kind::Tile);
  tile.defineLook("hide", 1);
  tile.defineLook("show", 2);
  tile.defineLook("space", 3);
  EXPECT_TRUE(tile.setLook("space"));
  EXPECT_EQ(tile.look(), 3);
  // An unknown name is refused and leaves the current look as it was.
  EXPECT_FALSE(tile.setLook("nothing"));
  EXPECT_EQ(tile.lookName(), "space");
}

// The short tween ends at 300 ms, well before the delayed one begins at 1000, so scheduling it
// later does not cancel the one that waits.
TEST(Animator, AShortTweenThatEndsBeforeADelayedOneBeginsLeavesItAndItsCompletion) {
  HeadlessDevice d;
  Control c("c");
  int delayedDone = 0, shortDone = 0;
  d.animator.tween(c, {{Prop::Y, 500}}, 1000, 500, Ease::Linear, [&] { ++delayedDone; });
  d.animator.tween(c, {{Prop::Y, 100}}, 0, 300, Ease::Linear, [&] { ++shortDone; });
  d.scheduler.advance(300);
  EXPECT_EQ(shortDone, 1);
  EXPECT_DOUBLE_EQ(c.y, 100);
  d.scheduler.advance(1200);  // the delayed tween starts from where the short one left it
  EXPECT_EQ(delayedDone, 1);
  EXPECT_DOUBLE_EQ(c.y, 500);
}

TEST(Animator, SpansThatMeetTakeOverOnEitherSide) {
  // A new tween that reaches into a delayed one's span, and one that begins inside a running one.
  struct Case {
    std::int64_t firstDelay, firstDuration, secondDelay, secondDuration;
    bool firstCompletes;
  };
  // Spans count as closed at both ends, so touching is enough for a takeover. Against a first
  // tween from 1000 to 1500 ms, a second one ending at 1000 cancels it and one ending at 999 does
  // not. Likewise, a second tween starting at 1000 cancels a first one that ends at 1000, and one
  // starting at 1001 lets it complete.
  const Case cases[] = {{1000, 500, 0, 1200, false},
                        {1000, 500, 0, 1000, false},  // ends the instant the other starts
                        {1000, 500, 0, 999, true},
                        {0, 1000, 1000, 100, false},
                        {0, 1000, 1001, 100, true}};
  for (const Case& k : cases) {
    HeadlessDevice d;
    Control c("c");
    int firstDone = 0;
    d.animator.tween(c, {{Prop::Y, 500}}, k.firstDelay, k.firstDuration, Ease::Linear,
                     [&] { ++firstDone; });
    d.animator.tween(c, {{Prop::Y, 100}}, k.secondDelay, k.secondDuration, Ease::Linear);
    d.scheduler.advance(5000);
    EXPECT_EQ(firstDone, k.firstCompletes ? 1 : 0)
        << k.firstDelay << "+" << k.firstDuration << " vs " << k.secondDelay << "+"
        << k.secondDuration;
  }
}

TEST(Animator, MotionEndsWithItsControlAndNoCompletionComes) {
  HeadlessDevice d;
  int done = 0;
  {
    auto c = std::make_unique<Control>("spark");
    d.animator.tween(*c, {{Prop::Y, 100}}, 0, 500, Ease::Linear, [&] { ++done; });
    // When the control is destroyed at 100 ms, this tween is still in its delay while the other is
    // moving, so both states are covered.
    d.animator.tween(*c, {{Prop::X, 100}}, 200, 500, Ease::Linear, [&] { ++done; });
    d.scheduler.advance(100);
  }
  d.scheduler.advance(1000);  // frames and end events of a destroyed control touch nothing
  EXPECT_EQ(done, 0);
  // The tweens must be gone from the animator as well, not merely silent.
  EXPECT_EQ(d.animator.active(), 0u);
}

TEST(Animator, ASequencePlaysItsStepsInTurnThenCompletes) {
  HeadlessDevice d;
  Control c("c");
  int done = 0;
  // Each delay counts from the end of the step before: the steps run from 0 to 500, 700 to 1000
  // and 1000 to 1100 ms, and the completion comes only after the last.
  d.animator.sequence(c,
                      {{{{Prop::Y, 100}}, 0, 500, Ease::Linear},
                       {{{Prop::Opacity, 0}}, 200, 300, Ease::Linear},
                       {{{Prop::Y, 0}}, 0, 100, Ease::Linear}},
                      [&] { ++done; });
  d.scheduler.advance(500);
  EXPECT_DOUBLE_EQ(c.y, 100);
  EXPECT_DOUBLE_EQ(c.opacity, 1);  // the second step waits 200 ms after the first
  d.scheduler.advance(500);
  EXPECT_DOUBLE_EQ(c.opacity, 0);
  EXPECT_EQ(done, 0);
  d.scheduler.advance(100);
  EXPECT_DOUBLE_EQ(c.y, 0);
  EXPECT_EQ(done, 1);
}

TEST(Animator, ASequenceTakenOverStopsThereWithoutItsCompletion) {
  HeadlessDevice d;
  Control c("c");
  int done = 0;
  d.animator.sequence(
      c, {{{{Prop::Y, 100}}, 0, 500, Ease::Linear}, {{{Prop::Y, 0}}, 0, 500, Ease::Linear}},
      [&] { ++done; });
  d.scheduler.advance(200);
  // This cuts in during the first step. The whole sequence ends with it: if the second step still
  // ran, it would bring Y back to 0.
  d.animator.tween(c, {{Prop::Y, 300}}, 0, 100, Ease::Linear);
  d.scheduler.advance(2000);
  EXPECT_DOUBLE_EQ(c.y, 300);
  EXPECT_EQ(done, 0);
}

TEST(Stage, AClipRemovedWhilePlayingLeavesTheFrameClock) {
  HeadlessDevice d;
  Control& root = d.stage.overlay();
  Control& burst = root.add("burst", Kind::Clip);
  burst.timeline.totalMarks = 10;
  int marks = 0;
  burst.timeline.onMark = [&](int) { ++marks; };
  burst.gotoAndPlay(1);
  // 50 ms are about three frames, enough for several marks but short of the tenth, so the clip is
  // still playing when it is removed.
  d.scheduler.advance(50);
  const int seen = marks;
  EXPECT_GT(seen, 1);
  // remove hands the control back to the caller; the returned pointer is a temporary here, so the
  // clip is destroyed at the end of this statement.
  EXPECT_NE(root.remove("burst"), nullptr);  // destroyed here, mid-play
  EXPECT_EQ(root.child("burst"), nullptr);
  d.scheduler.advance(500);
  EXPECT_EQ(marks, seen);
  EXPECT_EQ(root.remove("burst"), nullptr);
}
