// The game screen's phases: each brings its handlers and takes them away, is entered when the
// controls it waits for arrive, and is told of the pause.
#include "game_fixture.hpp"
#include "round_play.hpp"

namespace glintmoss::testing {

namespace {

std::string phase(Player& p) { return roundPhaseName(p.rs().phase); }

// The keys of the picker that have a handler.
int answeringKeys(Player& p) {
  int n = 0;
  for (Control* k : p.in().ui.game.keys) n += k->hasAnyTap() ? 1 : 0;
  return n;
}

}  // namespace

TEST(Phases, ANormalRoundGoesThroughItsPhasesAndEachTakesItsHandlersAlong) {
  Player p;
  startFreePlay(p, "NORMAL ROUND", "LANTERN");
  EXPECT_EQ(phase(p), "ready");
  // Solve entry: the keys answer at once, the entry's buttons only once the picker is in.
  ASSERT_TRUE(p.tapCaption("SOLVE"));
  EXPECT_EQ(phase(p), "solveEntry");
  EXPECT_GT(answeringKeys(p), 0);
  EXPECT_FALSE(p.control("backBtn").hasAnyTap());
  p.wait(2000);
  EXPECT_TRUE(p.control("backBtn").hasTap("cancelSolve"));
  EXPECT_EQ(invariantProblems(*p.game), "");
  // Back: nothing answers while the wheel is on its way, the spin row once it has arrived.
  ASSERT_TRUE(p.tap("backBtn"));
  EXPECT_EQ(phase(p), "returning");
  EXPECT_EQ(answeringKeys(p), 0);
  EXPECT_FALSE(p.control("backBtn").hasAnyTap());
  EXPECT_FALSE(p.control("solveBtn").hasAnyTap());
  p.wait(2500);
  EXPECT_EQ(phase(p), "ready");
  EXPECT_TRUE(p.control("solveBtn").hasTap("solveIt"));
  // A spin, and a letter after a cash slot.
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  EXPECT_EQ(phase(p), "letterChoice");
  EXPECT_TRUE(p.control("spinBtn").hasTap("spinWheel")) << "a normal round keeps its stop tap";
  p.wait(2300);
  ASSERT_TRUE(call(p, "T"));
  EXPECT_EQ(phase(p), "returning");
  EXPECT_EQ(answeringKeys(p), 0);
  settle(p);
  EXPECT_EQ(phase(p), "ready");
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Phases, AnArrivalAfterTheScreenIsLeftEntersNothing) {
  Player p;
  startFreePlay(p, "NORMAL ROUND", "LANTERN");
  // The quit dialog stays up under play: open it, then cancel a solve entry and leave while
  // the wheel is still on its way back.
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("SOLVE"));
  p.wait(2000);
  ASSERT_TRUE(p.tap("backBtn"));
  ASSERT_EQ(phase(p), "returning");
  ASSERT_TRUE(p.tapCaption("YES"));
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(phase(p), "none");
  p.wait(3000);
  EXPECT_EQ(phase(p), "none");
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Phases, TheBonusRoundsPhasesAndItsCountdownUnderThePause) {
  Player p;
  startFreePlay(p, "BONUS ROUND", "LANTERN");
  EXPECT_EQ(phase(p), "bonusEnvelopes");
  p.wait(1500);
  ASSERT_TRUE(p.tap("bonus03"));
  EXPECT_EQ(p.rs().bonusSelection, "N") << "each envelope's own handler tells its letter";
  EXPECT_EQ(phase(p), "bonusConsonants");
  EXPECT_FALSE(p.control("bonus01").hasAnyTap());
  p.wait(2500);
  for (const char* l : {"B", "C", "D", "F"}) {
    ASSERT_TRUE(call(p, l)) << l;
    EXPECT_FALSE(key(p, l).hasAnyTap()) << "a chosen key goes dead";
  }
  ASSERT_TRUE(call(p, "G"));
  EXPECT_EQ(phase(p), "bonusVowel");
  EXPECT_FALSE(key(p, "H").hasAnyTap());
  EXPECT_TRUE(key(p, "A").hasTap("addBonusLetter"));
  ASSERT_TRUE(call(p, "A"));
  EXPECT_EQ(phase(p), "bonusEntry");
  EXPECT_EQ(p.rs().bonusTimerLength, -1) << "the countdown waits for the reset button";
  p.wait(2000);
  const std::int64_t left = p.rs().bonusTimerLength;
  ASSERT_GT(left, 10);
  EXPECT_EQ(invariantProblems(*p.game), "");
  // The pause stops the countdown where it is; CONTINUE lets it run on.
  p.dev->stage.deactivate();
  p.wait(5000);
  EXPECT_EQ(p.rs().bonusTimerLength, left);
  EXPECT_EQ(invariantProblems(*p.game), "");
  p.tap("pauseWindow.btn01");
  p.wait(3000);
  EXPECT_LT(p.rs().bonusTimerLength, left);
  // Run out of time: the results panel, and nothing of the entry answers.
  p.wait(60000);
  EXPECT_EQ(phase(p), "results");
  EXPECT_EQ(answeringKeys(p), 0);
  EXPECT_FALSE(p.control("enterBtn").hasAnyTap());
  EXPECT_EQ(invariantProblems(*p.game), "");
}

}  // namespace glintmoss::testing
