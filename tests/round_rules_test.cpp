// The round's rules as plain functions of the state: the solve payout, the round accounts and
// a lost life, for each kind of round.
#include <gtest/gtest.h>

#include "headless/headless_device.hpp"
#include "model/power_ups.hpp"
#include "model/round_rules.hpp"

namespace glintmoss {

namespace {

// A fresh state, profile and default tuning for one case. The rule functions change these in
// place, so each case builds its own and no payout leaks into the next.
struct RoundAt {
  RoundState rs;
  Profile p;
  Tuning t;
  RoundAt(GameMode mode, bool bonus) {
    rs.gameMode = mode;
    // The bonus round is picked out by its number, the last of t.totalRounds; round 1 stands for
    // an ordinary one.
    rs.round = bonus ? t.totalRounds : 1;
    rs.cash = 1200;
    rs.lifeCounter = 3;
    rs.singleGameCash = 5000;
    rs.bonusValue = 2500;
    // The start value and the seconds left: a bonus win from here took 32 - 20 = 12 seconds.
    rs.bonusTimerHolder = 32;
    rs.bonusTimerLength = 20;
    p.totalCash = 10000;
  }
};

}  // namespace

// Checks both what paySolved returns for display and what it leaves in the state and profile,
// since the two must agree. In a plain arcade round the bank goes from 10000 to 10000 + 1200 + 3 x
// 50 = 11350; free play leaves the bank alone, though its bonus prize still raises the round's
// cash to 1200 + 2500 = 3700.
TEST(RoundRules, ASolvedBoardPaysByTheKindOfRound) {
  struct Case {
    const char* name;
    GameMode mode;
    bool bonus;
    RoundEnd end;
    std::int64_t bank, cash;
  };
  // Lives' bonus: 3 lives x 50. The header is shown everything paid, the bonus prize included.
  const Case cases[] = {
      {"arcade round", GameMode::Arcade, false, RoundEnd::Won, 11350, 1200},
      {"arcade bonus round", GameMode::Arcade, true, RoundEnd::Finished, 14900, 3700},
      {"free-play round", GameMode::FreePlay, false, RoundEnd::Finished, 10000, 1200},
      {"free-play bonus round", GameMode::FreePlay, true, RoundEnd::Finished, 10000, 3700},
  };
  for (const Case& c : cases) {
    RoundAt r(c.mode, c.bonus);
    const SolvedPayout paid = paySolved(r.rs, r.p, r.t, /*countdownStarted=*/true);
    EXPECT_EQ(paid.end, c.end) << c.name;
    EXPECT_EQ(paid.cashShown, c.cash) << c.name;
    EXPECT_EQ(paid.bankShown, c.bank) << c.name;
    EXPECT_EQ(r.p.totalCash, c.bank) << c.name;
    EXPECT_EQ(r.rs.cash, c.cash) << c.name;
    EXPECT_EQ(paid.prize, c.bonus) << c.name;
    EXPECT_EQ(r.p.bonusRoundWins, c.bonus ? 1 : 0) << c.name;
    // RoundAt doesn't set this record, so 60 is what a new profile holds, and only a bonus win
    // replaces it.
    EXPECT_EQ(r.p.quickestBonusWin, c.bonus ? 12 : 60) << c.name;
    EXPECT_EQ(r.rs.bonusTimerLength, c.bonus ? -1 : 20) << c.name;
  }
}

// The seconds a bonus win records lie between 0 and the countdown's start, whatever the
// countdown's fields were left holding.
TEST(RoundRules, ABonusWinTakesTheCountdownsSecondsOrNoneBeforeItStarted) {
  struct Case {
    const char* name;
    bool started;
    std::int64_t holder, length, taken;
  };
  // The last row would give 32 - (-1) = 33 and is held to 32. The row before it has the same
  // fields, but with no countdown started it counts as 0.
  const Case cases[] = {
      {"12 s left of 32", true, 32, 12, 20},
      {"won at 0:00", true, 32, 0, 32},
      {"before the first countdown of a run", false, 0, -1, 0},
      {"before the countdown, after one lost on time", false, 32, -1, 0},
      {"fields past the start value", true, 32, -1, 32},
  };
  for (const Case& c : cases) {
    RoundAt r(GameMode::Arcade, true);
    r.rs.bonusTimerHolder = c.holder;
    r.rs.bonusTimerLength = c.length;
    paySolved(r.rs, r.p, r.t, c.started);
    // Each expected time is under the new profile's 60, so the record shows this win's own
    // seconds.
    EXPECT_EQ(r.p.quickestBonusWin, c.taken) << c.name;
  }
}

TEST(RoundRules, TheAccountsOfARoundByItsKind) {
  {
    RoundAt r(GameMode::Arcade, false);
    // One short of the threshold, so settling this single round earns the free vowel.
    r.p.freeCount = r.t.vowelThreshold - 1;
    const RoundAccounts a = settleRound(r.rs, r.p, r.t);
    EXPECT_EQ(a.lifeBonus, 150);
    EXPECT_EQ(a.roundTotal, 1350);
    EXPECT_EQ(a.earned, powerUpKind(PowerUp::FreeVowel).earned);
    EXPECT_EQ(r.p.freeVowel, 2);
    // The game's running cash takes the whole round total: 5000 + 1200 + 150.
    EXPECT_EQ(r.rs.singleGameCash, 6350);
    EXPECT_EQ(r.p.totalCashWon, 1350);
    EXPECT_EQ(r.p.bestRoundWin, 1350);
    EXPECT_EQ(r.p.totalRoundsPlayed, 1);
    EXPECT_EQ(r.p.totalArcadeRoundsPlayed, 1);
    EXPECT_TRUE(r.rs.holder.empty);
  }
  {
    // Settled without paySolved first, so the prize of 2500 is not in the cash. With no lives'
    // bonus the round is 1200 and the game 5000 + 1200 = 6200.
    RoundAt r(GameMode::Arcade, true);
    const RoundAccounts a = settleRound(r.rs, r.p, r.t);
    EXPECT_EQ(a.lifeBonus, 0);
    EXPECT_EQ(a.roundTotal, 1200);
    EXPECT_EQ(r.p.bestGameWin, 6200);
  }
  {
    RoundAt r(GameMode::FreePlay, false);
    r.p.freeCount = r.t.vowelThreshold - 1;
    const RoundAccounts a = settleRound(r.rs, r.p, r.t);
    EXPECT_EQ(a.earned, "") << "free play earns nothing";
    // The count stays one short: free play doesn't even move it towards the next reward.
    EXPECT_EQ(r.p.freeCount, r.t.vowelThreshold - 1);
    EXPECT_EQ(r.p.totalRoundsPlayed, 1);
    EXPECT_EQ(r.p.totalArcadeRoundsPlayed, 0);
    EXPECT_EQ(r.rs.singleGameCash, 6200);
  }
}

// The draws of 0.115 and 0.125 sit either side of the 0.12 limit. Free play gets 0.0, which would
// spare a last life in arcade, yet reports None because no life is at stake.
TEST(RoundRules, ALostLifeAndTheDrawThatMaySpareTheLast) {
  struct Case {
    const char* name;
    GameMode mode;
    std::int64_t lives;
    double draw;
    LifeLoss loss;
    std::int64_t left;
  };
  // The last life is spared by a draw of 1 to 12 in 100 (10 and the standing chance of 2).
  const Case cases[] = {
      {"free play", GameMode::FreePlay, 1, 0.0, LifeLoss::None, 1},
      {"a life of three", GameMode::Arcade, 3, 0.5, LifeLoss::Lost, 2},
      {"the last, spared", GameMode::Arcade, 1, 0.115, LifeLoss::Spared, 1},
      {"the last, lost", GameMode::Arcade, 1, 0.125, LifeLoss::OutOfLives, 0},
  };
  for (const Case& c : cases) {
    RoundAt r(c.mode, false);
    r.rs.lifeCounter = c.lives;
    // A new source for each case, so a queued draw that a case leaves unused can't reach the next
    // one.
    QueueRandom random(1);
    random.queue(c.draw);
    EXPECT_EQ(loseLife(r.rs, r.p, random), c.loss) << c.name;
    EXPECT_EQ(r.rs.lifeCounter, c.left) << c.name;
  }
}

}  // namespace glintmoss
