// The prize wheel: its composition for each round type, the spin's ticks and timing, the stop
// tap, the five outcomes, respin chains and the no-loss spins.
#include <limits>
#include <algorithm>
#include <map>

#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

struct KindCounts {
  int cash = 0, bankrupt = 0, respin = 0, increase = 0, decrease = 0;
  bool operator==(const KindCounts&) const = default;
};
std::ostream& operator<<(std::ostream& o, const KindCounts& k) {
  return o << "{cash " << k.cash << ", bankrupt " << k.bankrupt << ", respin " << k.respin
           << ", increase " << k.increase << ", decrease " << k.decrease << "}";
}

KindCounts countKinds(Player& p) {
  KindCounts k;
  const Tuning& t = p.in().tuning;
  for (std::int64_t v : p.rs().slivers.kinds) {
    if (v == kValueColor)
      ++k.cash;
    else if (v == t.bankruptColor)
      ++k.bankrupt;
    else if (v == t.respinColor)
      ++k.respin;
    else if (v == t.increaseColor)
      ++k.increase;
    else if (v == t.decreaseColor)
      ++k.decrease;
    else
      ADD_FAILURE() << "unknown slot kind " << v;
  }
  return k;
}

const std::int64_t kBase[18] = {60,  80,  100, 120, 140, 160, 180, 200, 220,
                                240, 260, 280, 300, 320, 340, 400, 440, 500};

std::vector<std::int64_t> offsetBase(std::int64_t offset) {
  std::vector<std::int64_t> v;
  for (std::int64_t a : kBase) v.push_back(a + offset);
  return v;
}

// A game screen to compose wheels on: a free-play round, effects silent so that only the
// composition draws.
class Composition : public ::testing::Test {
 protected:
  void SetUp() override {
    p.profile().audio = 2;
    startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  }
  void compose(const std::string& type, bool withBankrupt, const std::string& symbol,
               std::initializer_list<double> draws = {}) {
    p.rs().gameType = *roundTypeByName(type);
    p.draws(draws);
    p.in().wheel.arrangeWheel(withBankrupt, symbolByName(symbol));
    EXPECT_EQ(p.dev->random.queued(), 0u) << "a queued draw was not used";
  }
  Player p;
};

TEST_F(Composition, NormalAndRespinWheelsHoldTheirSlotsAndEveryOffsetAmount) {
  struct Case {
    std::string type;
    bool withBankrupt;
    std::initializer_list<double> draws;  // the respin wheel's third-slot draw
    KindCounts kinds;
  };
  const Case cases[] = {
      {"normal", false, {}, {18, 0, 0, 0, 0}},    {"normal", true, {}, {17, 1, 0, 0, 0}},
      {"respin", false, {0.2}, {15, 0, 3, 0, 0}}, {"respin", false, {0.7}, {16, 0, 2, 0, 0}},
      {"respin", true, {0.49}, {14, 1, 3, 0, 0}}, {"respin", true, {0.5}, {15, 1, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + (c.withBankrupt ? " with bankrupt" : " without bankrupt"));
    p.rs().wheelPos = 9;
    compose(c.type, c.withBankrupt, "", c.draws);
    EXPECT_EQ(countKinds(p), c.kinds);
    EXPECT_EQ(p.rs().wheelPos, 0) << "a normal or respin wheel starts at its first slot";
    auto amounts = p.rs().slivers.amounts;
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, offsetBase(25));
  }
}

TEST_F(Composition, TheOffsetAddsRoundAndGiftShopBonusesToEveryBaseAmount) {
  struct Case {
    std::int64_t round;
    bool allWheelItems;
    std::int64_t lowest, highest;
  };
  const Case cases[] = {
      {0, false, 85, 525}, {3, false, 145, 585}, {0, true, 335, 775}, {3, true, 395, 835}};
  for (const Case& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round + 1) + (c.allWheelItems ? " all items" : ""));
    p.rs().round = c.round;
    p.profile().wheelBonus01 = c.allWheelItems ? 25 : 0;
    p.profile().wheelBonus02 = c.allWheelItems ? 50 : 0;
    p.profile().wheelBonus03 = c.allWheelItems ? 75 : 0;
    p.profile().wheelBonus04 = c.allWheelItems ? 100 : 0;
    compose("normal", true, "");
    auto amounts = p.rs().slivers.amounts;
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, offsetBase(c.lowest - 60));
    EXPECT_EQ(amounts.back(), c.highest);
  }
}

TEST_F(Composition, EveryCrazyWheelRowWithAndWithoutBankrupt) {
  struct Row {
    int d;
    KindCounts added;  // the row's own slots (cash unused)
    bool bigWin, shortSpin, needsBankrupt;
  };
  const Row rows[] = {
      {0, {0, 1, 0, 0, 0}, false, false, true},   {1, {0, 0, 0, 1, 0}, false, false, false},
      {2, {0, 0, 0, 0, 1}, false, false, false},  {3, {0, 0, 0, 0, 0}, false, true, false},
      {4, {0, 0, 0, 0, 0}, true, false, false},   {5, {0, 0, 0, 1, 1}, false, false, false},
      {6, {0, 1, 0, 1, 1}, false, false, true},   {7, {0, 0, 0, 1, 1}, true, false, false},
      {8, {0, 0, 0, 1, 0}, true, false, false},   {9, {0, 0, 0, 0, 1}, true, false, false},
      {10, {0, 0, 0, 0, 2}, false, false, false}, {11, {0, 0, 0, 2, 0}, false, false, false},
      {12, {0, 0, 0, 0, 3}, false, false, false}, {13, {0, 0, 0, 3, 0}, false, false, false},
      {14, {0, 2, 0, 0, 0}, false, false, true},  {15, {0, 1, 0, 0, 0}, true, false, true},
  };
  for (const Row& row : rows)
    for (bool withBankrupt : {true, false}) {
      SCOPED_TRACE("draw " + std::to_string(row.d) + (withBankrupt ? " with" : " without") +
                   " bankrupt");
      p.rs().shortSpin = false;
      p.rs().wheelPos = 7;
      p.rs().changeValue = 0;
      compose("crazyWheel", withBankrupt, "", {(row.d + 0.5) / 16});
      const bool applies = withBankrupt || !row.needsBankrupt;
      KindCounts want;
      if (applies) want = row.added;
      want.bankrupt += withBankrupt ? 1 : 0;
      want.cash = 18 - want.bankrupt - want.increase - want.decrease;
      EXPECT_EQ(countKinds(p), want);
      EXPECT_EQ(p.rs().shortSpin, applies && row.shortSpin);
      EXPECT_EQ(p.rs().wheelPos, 7) << "a crazy wheel keeps its position";
      // The amounts: the big win first when drawn, then the highest amounts down, 17 in all.
      std::vector<std::int64_t> want_amounts;
      if (applies && row.bigWin) want_amounts.push_back(1000);
      auto base = offsetBase(25);
      for (auto it = base.rbegin(); want_amounts.size() < 17; ++it) want_amounts.push_back(*it);
      EXPECT_EQ(p.rs().slivers.amounts, want_amounts);
      EXPECT_EQ(p.rs().changeValue, 0);
    }
}

TEST_F(Composition, TheBigWinIsAThousandWhateverTheRoundAndShowsWithAComma) {
  p.rs().round = 3;
  p.profile().wheelBonus04 = 100;
  p.rs().wheelPos = 0;
  compose("crazyWheel", false, "", {4.5 / 16});  // the big win and no special slot
  ASSERT_EQ(p.rs().slivers.amounts.size(), 17u);
  EXPECT_EQ(p.rs().slivers.amounts[0], 1000);
  EXPECT_EQ(p.rs().slivers.amounts[1], 500 + 25 + 100 + 60);
  EXPECT_EQ(wheel(p).look(), 1);
  EXPECT_EQ(wheelText(p), "$1,000");
}

TEST_F(Composition, TheWorkedDriftSequences) {
  // Offset 25, a drift from 0, a step of 60 (draw 0.9) and a row that adds no amount.
  std::vector<std::int64_t> decrease = {465, 345, 245, 125, 45};
  decrease.resize(17, 20);
  std::vector<std::int64_t> increase = {585, 585, 605, 605, 645};
  while (increase.size() < 17) increase.push_back(increase.back() + 40);
  struct Case {
    std::string symbol;
    std::vector<std::int64_t> amounts;
    std::int64_t changeValue;
  };
  for (const Case& c : {Case{"decrease", decrease, -1020}, Case{"increase", increase, 1020}}) {
    SCOPED_TRACE(c.symbol);
    p.rs().changeValue = 0;
    compose("crazyWheel", false, c.symbol, {1.5 / 16, 0.9});
    EXPECT_EQ(p.rs().slivers.amounts, c.amounts);
    EXPECT_EQ(p.rs().changeValue, c.changeValue);
  }
  // A following composition in the same direction goes on from there (step 20, draw 0.1).
  compose("crazyWheel", false, "increase", {1.5 / 16, 0.1});
  EXPECT_EQ(p.rs().slivers.amounts[0], 525 + 1020 + 20);
  EXPECT_EQ(p.rs().changeValue, 1020 + 17 * 20);
  // A big win takes one of the seventeen places: the drift moves sixteen steps.
  p.rs().changeValue = 0;
  compose("crazyWheel", false, "increase", {4.5 / 16, 0.5});  // step 40
  EXPECT_EQ(p.rs().slivers.amounts[0], 1000);
  EXPECT_EQ(p.rs().slivers.amounts[1], 525 + 40);
  EXPECT_EQ(p.rs().changeValue, 16 * 40);
}

TEST_F(Composition, ADecreaseNeverAppendsAnAmountAtOrBelowZero) {
  struct Case {
    std::int64_t startDrift;
    std::int64_t first;  // the first amount: 525 + start - 20
  };
  // -505 lands exactly on 0; -500 leaves 5, which stands; -10,000 sinks everything.
  for (const Case& c : {Case{-505, 20}, Case{-500, 5}, Case{-10000, 20}, Case{-480, 25}}) {
    SCOPED_TRACE(c.startDrift);
    p.rs().changeValue = c.startDrift;
    compose("crazyWheel", false, "decrease", {1.5 / 16, 0.1});
    const auto& a = p.rs().slivers.amounts;
    EXPECT_EQ(a[0], c.first);
    for (std::int64_t v : a) EXPECT_GT(v, 0);
    EXPECT_EQ(a.size(), 17u);
  }
}

TEST_F(Composition, TheBonusRoundsWheelHasOnlyCashSlotsAndNoAmounts) {
  p.rs().wheelPos = 4;
  compose("bonus", true, "");
  EXPECT_EQ(countKinds(p), (KindCounts{18, 0, 0, 0, 0}));
  EXPECT_TRUE(p.rs().slivers.amounts.empty());
  EXPECT_EQ(p.rs().wheelPos, 4);
}

TEST_F(Composition, TheWheelShowsTheSlotAtItsPosition) {
  compose("normal", true, "");
  const auto& s = p.rs().slivers;
  const std::map<std::int64_t, int> looks = {{kValueColor, 1}, {0x000000, 2}};
  EXPECT_EQ(wheel(p).look(), looks.at(s.kinds[0]));
  if (s.kinds[0] == kValueColor) {
    EXPECT_EQ(wheelText(p), std::string("$") + std::to_string(s.amounts[0]));
  } else {
    EXPECT_EQ(wheelText(p), "");
  }
}

// ---- the spin ----

// What a spin does, heard and seen millisecond by millisecond after the tap on SPIN: the times
// at which the wheel moves on one slot (each with a click), and the time at which it stops.
struct SpinTrace {
  std::vector<std::int64_t> moves;  // ms after the tap
  std::vector<std::int64_t> clicks;
  std::int64_t stoppedAt = -1;
  bool consecutive = true;  // every move went one slot on, wrapping after the last
};

SpinTrace traceSpin(Player& p) {
  SpinTrace tr;
  p.sounds();
  const std::int64_t t0 = p.dev->scheduler.now();
  const auto slots = static_cast<std::int64_t>(p.rs().slivers.amounts.size());
  std::int64_t pos = p.rs().wheelPos;
  EXPECT_TRUE(p.tap("spinBtn"));
  for (int i = 0; i < 40000 && p.rs().speed > 0; ++i) {
    p.wait(1);
    const std::int64_t now = p.dev->scheduler.now() - t0;
    if (p.rs().wheelPos != pos) {
      tr.consecutive = tr.consecutive && p.rs().wheelPos == (pos + 1) % slots;
      pos = p.rs().wheelPos;
      tr.moves.push_back(now);
    }
    for (const auto& snd : p.sounds())
      if (snd.rfind("Click", 0) == 0) tr.clicks.push_back(now);
  }
  tr.stoppedAt = p.dev->scheduler.now() - t0;
  return tr;
}

TEST(Spin, TheWheelMovesAndStopsOnTheScheduleOfItsSpeedAndReduction) {
  // A spin starts at speed 12 + ceil(5 x draw), or 5 + ceil(5 x draw) after a short-spin slot,
  // and loses ceil(4 x draw) / 10 at every tick. The first tick comes 50 ms after the tap. A
  // tick that leaves speed above 0 moves the wheel on one slot and waits, by the speed left:
  // 75 ms from 10 up, 100 from 5, 175 from 3, 200 from 2, 250 from 1, 350 below 1. A tick that
  // leaves 0 or less stops the wheel.
  //
  // Short spin, draws 0.5 and 0.6: speed 8, reduction 0.3 (in double arithmetic 5.0 and 2.0
  // come out a hair above, which changes no wait).
  //   ticks 1-10 leave 7.7 ... 5.0, each waits 100: moves at 50, 150, ..., 950
  //   ticks 11-16 leave 4.7 ... 3.2, each waits 175: moves at 1050, 1225, ..., 1925
  //   ticks 17-20 leave 2.9 ... 2.0, each waits 200: moves at 2100, 2300, 2500, 2700
  //   ticks 21-23 leave 1.7, 1.4, 1.1, each waits 250: moves at 2900, 3150, 3400
  //   ticks 24-26 leave 0.8, 0.5, 0.2, each waits 350: moves at 3650, 4000, 4350
  //   tick 27 at 4700 leaves -0.1: the wheel stops. 26 moves.
  // Short spin, draws 0.1 and 0.6: speed 6, reduction 0.3.
  //   ticks 1-3 leave 5.7, 5.4, 5.1 (100 each): moves at 50, 150, 250
  //   ticks 4-10 leave 4.8 ... 3.0 (175 each; 3.0 comes out a hair above 3): 350 ... 1400
  //   ticks 11-13 leave 2.7, 2.4, 2.1 (200 each): 1575, 1775, 1975
  //   ticks 14-16 leave 1.8, 1.5, 1.2 (250 each): 2175, 2425, 2675
  //   ticks 17-20 leave 0.9, 0.6, 0.3 and, in double arithmetic, 2e-15 rather than 0 (350
  //   each): 2925, 3275, 3625, 3975
  //   tick 21 at 4325 stops the wheel. 20 moves, where exact arithmetic would give 19.
  // Normal spin, draws 0.1 and 0.9: speed 13, reduction 0.4, stored a hair above 0.4, so the
  // speeds that should be exactly 5, 3 and 1 come out a hair below and take the slower wait.
  //   ticks 1-7 leave 12.6 ... 10.2 (75 each): moves at 50, 125, ..., 500
  //   ticks 8-19 leave 9.8 ... 5.4 (100 each): 575, 675, ..., 1675
  //   ticks 20-24 leave 4.99.., 4.6, 4.2, 3.8, 3.4 (175 each): 1775, 1950, ..., 2475
  //   ticks 25-27 leave 2.99.., 2.6, 2.2 (200 each): 2650, 2850, 3050
  //   ticks 28-29 leave 1.8, 1.4 (250 each): 3250, 3500
  //   ticks 30-32 leave 0.99.., 0.6, 0.2 (350 each): 3750, 4100, 4450
  //   tick 33 at 4800 stops the wheel. 32 moves.
  struct Run {
    int moves;
    std::int64_t waitMs;  // after each of them
  };
  struct Case {
    double speedDraw, reductionDraw;
    bool shortSpin;
    double reduction;
    std::vector<Run> runs;
    std::int64_t stopsAt;
  };
  const Case cases[] = {
      {0.5, 0.6, true, 0.3, {{10, 100}, {6, 175}, {4, 200}, {3, 250}, {3, 350}}, 4700},
      {0.1, 0.6, true, 0.3, {{3, 100}, {7, 175}, {3, 200}, {3, 250}, {4, 350}}, 4325},
      {0.1, 0.9, false, 0.4, {{7, 75}, {12, 100}, {5, 175}, {3, 200}, {2, 250}, {3, 350}}, 4800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shortSpin ? "short" : "normal") + " spin, draws " +
                 std::to_string(c.speedDraw) + " and " + std::to_string(c.reductionDraw));
    std::vector<std::int64_t> want;
    std::int64_t t = 50;
    for (const Run& run : c.runs)
      for (int i = 0; i < run.moves; ++i) {
        want.push_back(t);
        t += run.waitMs;
      }
    ASSERT_EQ(t, c.stopsAt) << "the runs of the case add up to its stop";
    Player p;
    startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
    p.rs().shortSpin = c.shortSpin;
    p.draws({c.speedDraw, c.reductionDraw});
    const SpinTrace tr = traceSpin(p);
    EXPECT_DOUBLE_EQ(p.rs().reduction, c.reduction);
    EXPECT_FALSE(p.rs().shortSpin) << "a short spin is used up";
    EXPECT_EQ(tr.moves, want);
    EXPECT_EQ(tr.clicks, want) << "a click for every move, none for the stop";
    EXPECT_TRUE(tr.consecutive);
    EXPECT_EQ(tr.stoppedAt, c.stopsAt);
    EXPECT_EQ(p.rs().speed, 0);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

TEST(Spin, DrawsOfExactlyZeroStillGiveASpinThatEnds) {
  // ceil(0 x 4) / 10 would be a reduction of 0, and a wheel that never stops.
  Player p;
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  p.draws({0.0, 0.0});
  ASSERT_TRUE(p.tap("spinBtn"));
  EXPECT_GT(p.rs().reduction, 0);
  p.wait(40000);
  EXPECT_EQ(p.rs().speed, 0);
}

TEST(Spin, TheStopTapAppliesTheSlotShownAtTheTap) {
  for (std::int64_t afterMs : {60, 400, 1500, 4000}) {
    SCOPED_TRACE(afterMs);
    Player p;
    startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
    ASSERT_TRUE(p.tap("spinBtn"));
    EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 3) << "a normal round's wheel can be stopped";
    p.wait(afterMs);
    ASSERT_GT(p.rs().speed, 0);
    const int look = wheel(p).look();
    const std::string shown = wheelText(p);
    const std::int64_t pos = p.rs().wheelPos;
    p.sounds();
    EXPECT_TRUE(p.tap("spinBtn"));
    EXPECT_EQ(p.rs().speed, 0);
    EXPECT_EQ(p.rs().wheelPos, pos);
    p.wait(1000);
    EXPECT_EQ(p.rs().wheelPos, pos) << "the wheel does not move on after the stop";
    if (look == 1) {  // a cash value
      EXPECT_EQ(spinBoxText(p), shown);
      EXPECT_EQ(std::string("$") + std::to_string(p.rs().spinValue), shown);
      p.wait(1600);
      // The picker offers the consonants not yet called, and no vowel.
      EXPECT_EQ(key(p, "S").opacity, 1);
      EXPECT_EQ(key(p, "A").opacity, 0.2);
      EXPECT_EQ(gameControl(*p.game, "letterPicker").y,
                gameControl(*p.game, "letterPicker").layoutY);
      EXPECT_GT(wheel(p).y, p.in().motion.h) << "the wheel has left";
      EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 3);
    } else {
      EXPECT_EQ(look, 2);
      EXPECT_EQ(spinBoxText(p), "BUST");
    }
  }
}

TEST(Spin, AStopWatchedForIsTheOnePaid) {
  // The player waits for $325 and stops on it; a call of S (once in the phrase) pays it.
  Player p;
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  ASSERT_TRUE(spinAndStopOnAmount(p, "$325"));
  EXPECT_EQ(spinBoxText(p), "$325");
  p.wait(2300);
  ASSERT_TRUE(call(p, "S"));
  EXPECT_EQ(p.rs().cash, 325);
  EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, "$325");
}

TEST(Spin, AStopTapAfterTheWheelHasStoppedDoesNotApplyTheOutcomeAgain) {
  Player p;
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  const std::int64_t value = p.rs().spinValue;
  p.wait(300);  // the spin button, still turning in look, slides away
  p.sounds();
  p.tap("spinBtn");
  EXPECT_EQ(p.rs().speed, 0);
  EXPECT_EQ(p.rs().spinValue, value);
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
  EXPECT_EQ(p.feedback(), "THERE ARE NO MORE CONSONANTS. EITHER BUY A VOWEL OR SOLVE.");
}

TEST(Spin, CrazyAndRespinWheelsCannotBeStoppedAndSpinOnlyAfterTheNotice) {
  for (const std::string caption : {"CRAZY WHEEL", "RESPIN"}) {
    SCOPED_TRACE(caption);
    Player p;
    startFreePlay(p, caption, "SILVER MOON");
    p.wait(1500);
    EXPECT_FALSE(p.tap("spinBtn")) << "the notice must go first";
    p.swipe(1, 0);
    EXPECT_EQ(p.rs().speed, 0) << "a sideways swipe does not spin under the notice";
    p.swipe(0, 1);
    EXPECT_EQ(gameControl(*p.game, "gameNotice").y, gameControl(*p.game, "gameNotice").layoutY)
        << "only up dismisses";
    dismissNotice(p);
    EXPECT_EQ(gameControl(*p.game, "gameNotice").y, -p.in().motion.h);
    p.swipe(-1, 0);
    ASSERT_GT(p.rs().speed, 0) << "a sideways swipe spins";
    EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 2);
    p.wait(500);
    const double speed = p.rs().speed;
    EXPECT_FALSE(p.tap("spinBtn")) << "no handler while turning";
    EXPECT_EQ(p.rs().speed, speed);
    waitForStop(p);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

TEST(Spin, AFullTurnWrapsAndReshufflesACrazyWheelOfSeventeenAmounts) {
  Player p;
  startFreePlay(p, "CRAZY WHEEL", "SILVER MOON");
  dismissNotice(p);
  p.rs().wheelPos = 17;  // left there by a normal round: no amount at this position
  ASSERT_TRUE(p.tap("spinBtn"));
  const auto kinds = p.rs().slivers.kinds;
  const auto amounts = p.rs().slivers.amounts;
  std::int64_t highest = 0;
  std::vector<std::int64_t> seen;
  while (p.rs().speed > 0 && seen.size() < 20) {
    p.wait(1);
    if (seen.empty() && p.rs().wheelPos == 17) continue;  // before the first tick
    if (seen.empty() || seen.back() != p.rs().wheelPos) seen.push_back(p.rs().wheelPos);
    highest = std::max(highest, p.rs().wheelPos);
  }
  ASSERT_GE(seen.size(), 18u);
  EXPECT_EQ(seen[0], 0) << "the first tick wraps from the last position";
  for (std::size_t i = 1; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], static_cast<std::int64_t>(i % 17));
  EXPECT_EQ(highest, 16);
  auto sortedKinds = kinds, nowKinds = p.rs().slivers.kinds;
  std::sort(sortedKinds.begin(), sortedKinds.end());
  std::sort(nowKinds.begin(), nowKinds.end());
  EXPECT_EQ(sortedKinds, nowKinds) << "the shuffle keeps every slot";
  EXPECT_NE(amounts, p.rs().slivers.amounts) << "the wrap puts the amounts in a new order";
}

TEST(Spin, ATwoRespinChainPaysAmountTimesThree) {
  Player p;
  startFreePlay(p, "RESPIN", "SILVER MOON");
  dismissNotice(p);
  // The no-loss period is open: the tap spends one spin, the respins none.
  p.profile().noLossSpinCount = 3;
  p.profile().wheelLock = false;
  // A wheel of respin slots, every amount $200, until the second respin has been announced.
  auto& s = p.rs().slivers;
  s.kinds.assign(18, p.in().tuning.respinColor);
  s.amounts.assign(18, 200);
  p.in().wheel.showWheelSlot();
  p.sounds();
  ASSERT_TRUE(p.tap("spinBtn"));
  std::vector<std::string> boxes;
  std::vector<std::string> sounds;
  int sinceRespin = 0;
  for (int i = 0; i < 120000 && (p.rs().speed > 0); ++i) {
    p.wait(1);
    const std::string box = spinBoxText(p);
    if (boxes.empty() || boxes.back() != box) {
      boxes.push_back(box);
      sinceRespin = 0;
    }
    if (box == "RESPIN x3" && s.kinds[0] != kValueColor) s.kinds.assign(18, kValueColor);
    // The message fades in and then stays up while the wheel turns again.
    if (box.rfind("RESPIN", 0) == 0 && ++sinceRespin == 1500) {
      EXPECT_GT(p.rs().speed, 0);
      EXPECT_EQ(gameControl(*p.game, "spinBox").opacity, 1) << box;
    }
    for (auto& snd : p.sounds())
      if (snd.rfind("Click", 0) != 0) sounds.push_back(snd);
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"", "RESPIN x2", "RESPIN x3", "$600"}));
  EXPECT_EQ(p.rs().spinValue, 600);
  EXPECT_EQ(p.rs().multiplier, 1);
  EXPECT_EQ(symbolName(p.rs().crazyWheelSymbol), "");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PowerUp01"), 2);
  EXPECT_EQ(p.profile().noLossSpinCount, 2) << "automatic respins spend no no-loss spin";
  p.wait(2300);
  ASSERT_TRUE(call(p, "M"));
  EXPECT_EQ(p.rs().cash, 600);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Spin, ARespinChainEndingInBankruptPaysNothingAndResetsTheMultiplier) {
  Player p;
  startFreePlay(p, "RESPIN", "SILVER MOON");
  dismissNotice(p);
  for (int i = 0; i < 10 && p.rs().cash == 0; ++i) ASSERT_TRUE(playOneSpin(p));
  ASSERT_GT(p.rs().cash, 0);
  auto& s = p.rs().slivers;
  s.kinds.assign(18, p.in().tuning.respinColor);
  p.in().wheel.showWheelSlot();
  const std::int64_t lives = p.rs().lifeCounter;
  ASSERT_TRUE(p.tap("spinBtn"));
  for (int i = 0; i < 60000 && p.rs().speed > 0; ++i) {
    p.wait(1);
    if (spinBoxText(p) == "RESPIN x2") s.kinds.assign(18, p.in().tuning.bankruptColor);
  }
  EXPECT_EQ(spinBoxText(p), "BUST");
  EXPECT_EQ(p.rs().multiplier, 1);
  EXPECT_EQ(symbolName(p.rs().crazyWheelSymbol), "");
  EXPECT_EQ(p.rs().cash, 0);
  EXPECT_EQ(p.rs().lifeCounter, lives) << "free play";
  EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 1);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
}

TEST(Spin, IncreaseAndDecreaseOutcomesSetTheDriftOfTheNextCrazyWheel) {
  Player p;
  startFreePlay(p, "CRAZY WHEEL", "SILVER MOON");
  dismissNotice(p);
  auto& s = p.rs().slivers;
  const Tuning& t = p.in().tuning;
  // Spins on a wheel the test turns into one kind of slot once the spin has composed it;
  // the composition draws a row without amounts (1) and a step of 60 (0.9).
  auto spinOn = [&](std::int64_t kind) {
    if (symbolName(p.rs().crazyWheelSymbol).empty())
      p.draws({1.5 / 16});
    else
      p.draws({1.5 / 16, 0.9});
    p.sounds();
    EXPECT_TRUE(p.tap("spinBtn"));
    const std::int64_t first = s.amounts.at(0);  // before a full turn reshuffles them
    s.kinds.assign(18, kind);
    waitForStop(p);
    return first;
  };
  struct Step {
    std::int64_t kind;
    std::string box, symbol, sound;
    std::int64_t firstAmount;  // of the composition made by this spin
    std::int64_t driftAfter;   // after the outcome
  };
  const Step steps[] = {
      {t.increaseColor, "INCREASE!", "increase", "PowerUp02", 525, 0},
      // composed with "increase" from 0: 525 + 60; the drift ends at 17 x 60 and stays
      {t.increaseColor, "INCREASE!", "increase", "PowerUp02", 585, 1020},
      // goes on from 1020; a decrease then starts the drift from 0
      {t.decreaseColor, "DECREASE!", "decrease", "PowerDown", 525 + 1080, 0},
      {t.decreaseColor, "DECREASE!", "decrease", "PowerDown", 465, -1020},
      // an increase after a decrease starts from 0 again
      {t.increaseColor, "INCREASE!", "increase", "PowerUp02", 525 - 1080, 0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.box + " " + std::to_string(st.firstAmount));
    EXPECT_EQ(spinOn(st.kind), std::max<std::int64_t>(st.firstAmount, 20));
    EXPECT_EQ(spinBoxText(p), st.box);
    EXPECT_EQ(symbolName(p.rs().crazyWheelSymbol), st.symbol);
    EXPECT_EQ(p.rs().changeValue, st.driftAfter);
    EXPECT_TRUE(heard(p.sounds(), st.sound));
    EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 1);
    EXPECT_TRUE(p.in().wheel.spinHandlersAttached()) << "the wheel is ready again";
    EXPECT_EQ(p.rs().multiplier, 1);
  }
  // A cash outcome clears the drift.
  spinOn(kValueColor);
  EXPECT_EQ(p.rs().changeValue, 0);
  EXPECT_EQ(symbolName(p.rs().crazyWheelSymbol), "");
}

TEST(Spin, NoLossSpinsOnACrazyWheelComposeEveryWheelWithoutBankrupt) {
  Player p;
  startFreePlay(p, "CRAZY WHEEL", "TWO OLD OWLS SAT ON A BRANCH");
  dismissNotice(p);
  p.profile().noLossSpinCount = 3;
  p.profile().wheelLock = false;
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    ASSERT_TRUE(playOneSpin(p));
    EXPECT_EQ(p.profile().noLossSpinCount, 3 - spin);
    EXPECT_EQ(countKinds(p).bankrupt, 0);
    EXPECT_EQ(countKinds(p).respin, 0);
  }
  // The first spin after the count ran out composes with the bankrupt slot again.
  ASSERT_TRUE(p.tap("spinBtn"));
  EXPECT_TRUE(p.profile().wheelLock);
  EXPECT_GE(countKinds(p).bankrupt, 1);
}

TEST(Spin, NoLossSpinsKeepBankruptOffTheWheelAndTheSixthBringsItBack) {
  Player p;
  p.profile().audio = 2;
  startArcade(p, "SILVER MOON");
  // As the no-loss power-up leaves it: five protected spins on a wheel without bankrupt.
  p.profile().noLossSpinCount = 5;
  p.profile().wheelLock = false;
  p.in().wheel.arrangeWheel(false, WheelSymbol::None);
  for (int spin = 1; spin <= 5; ++spin) {
    SCOPED_TRACE(spin);
    ASSERT_TRUE(playOneSpin(p));
    EXPECT_EQ(p.profile().noLossSpinCount, 5 - spin);
    EXPECT_EQ(countKinds(p).bankrupt, 0);
    EXPECT_FALSE(p.profile().wheelLock);
  }
  ASSERT_TRUE(p.tap("spinBtn"));
  EXPECT_TRUE(p.profile().wheelLock);
  EXPECT_EQ(countKinds(p).bankrupt, 1) << "the sixth spin's wheel has its bankrupt slot again";
  EXPECT_EQ(p.rs().lifeCounter, 10) << "no protected spin went bankrupt";
}

}  // namespace

// A tap on the lit spin button while the spin controls slide (after a consonant, into solve
// entry, back from it) does nothing: no thump, no message, no spin, in every round type. Once
// the wheel is ready the same tap spins.
TEST(Spin, ATapWhileTheSpinControlsSlideDoesNothing) {
  struct Case {
    const char* caption;
    const char* when;
  };
  for (const Case c : {Case{"NORMAL ROUND", "consonant"}, Case{"CRAZY WHEEL", "consonant"},
                       Case{"RESPIN", "consonant"}, Case{"NORMAL ROUND", "solve"},
                       Case{"NORMAL ROUND", "back"}, Case{"CRAZY WHEEL", "back"}}) {
    SCOPED_TRACE(std::string(c.caption) + ", " + c.when);
    Player p;
    startFreePlay(p, c.caption, "SILVER MOON");
    if (std::string(c.caption) != "NORMAL ROUND") dismissNotice(p);
    p.wait(2500);
    const std::string when = c.when;
    if (when == "consonant") {
      ASSERT_TRUE(p.tap("spinBtn"));
      waitForStop(p);
      if (wheel(p).look() != 1) continue;  // not a cash slot on this draw: nothing to call
      p.wait(2300);
      ASSERT_TRUE(call(p, "L"));
    } else if (when == "solve") {
      ASSERT_TRUE(p.tapCaption("SOLVE"));
      p.wait(500);  // the spin controls are on their way out
    } else {
      openSolve(p);
      ASSERT_TRUE(p.tapCaption("BACK"));
    }
    // Coming back, the button is tapped once it is on the stage, before the wheel is ready.
    const Control& btn = gameControl(*p.game, "spinBtn");
    for (int i = 0; i < 60 && btn.stageY() + btn.height > p.dev->stage.height(); ++i) p.wait(50);
    ASSERT_LE(btn.stageY() + btn.height, p.dev->stage.height());
    ASSERT_FALSE(p.in().wheel.spinHandlersAttached()) << "the controls had already arrived";
    p.sounds();
    gameControl(*p.game, "feedbackBox").text = "";
    ASSERT_EQ(btn.opacity, 1);
    ASSERT_EQ(btn.look(), 1);
    p.tap("spinBtn");
    EXPECT_EQ(p.rs().speed, 0);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{});
    EXPECT_EQ(p.feedback(), "");
    if (when == "solve") continue;
    p.wait(3000);
    EXPECT_TRUE(p.tap("spinBtn"));
    EXPECT_GT(p.rs().speed, 0) << "the ready wheel spins";
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

// A crazy wheel's drift on amounts at the 64-bit limit (a bank of wheel bonuses no game reaches,
// but a record can hold) stays at the limit instead of wrapping.
TEST(Arrange, ACrazyWheelDriftingAtTheLimitStaysThere) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (WheelSymbol symbol : {WheelSymbol::Increase, WheelSymbol::Decrease}) {
    SCOPED_TRACE(symbolName(symbol));
    Player p;
    p.profile().wheelBonus01 = kMax;
    startFreePlay(p, "CRAZY WHEEL", "SILVER MOON");
    p.rs().changeValue = 0;
    p.in().wheel.arrangeWheel(true, symbol);
    ASSERT_FALSE(p.rs().slivers.amounts.empty());
    for (std::int64_t a : p.rs().slivers.amounts) {
      EXPECT_GT(a, 0);
      EXPECT_LE(a, kMax);
    }
    if (symbol == WheelSymbol::Increase) {
      EXPECT_GE(std::count(p.rs().slivers.amounts.begin(), p.rs().slivers.amounts.end(), kMax),
                16);
    }
  }
}
