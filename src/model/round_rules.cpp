/*
 * Deals a new game and applies the moves that change lives and money, on a shared RoundState and
 * the player's Profile. dealGame fixes the round types and puzzles up front, and rs.round then
 * indexes both lists. For a solved round paySolved has to run before settleRound: it fills the
 * bank and adds a bonus prize to rs.cash, which settleRound books into the game total and the
 * records. Both work out the life bonus from rs.lifeCounter, so it must not change between them.
 */
#include "model/round_rules.hpp"

#include <algorithm>
#include <cmath>

#include "model/power_ups.hpp"
#include "model/rules.hpp"

namespace glintmoss {

// Needs n of at least 1, as n - 1 wraps round for 0. With n = 4 a draw of 0.74 gives floor(2.96) =
// 2.
std::size_t pick(Random& r, std::size_t n) {
  auto k = static_cast<std::size_t>(std::floor(r.next() * static_cast<double>(n)));
  return k < n ? k : n - 1;
}

void dealGame(RoundState& rs, const Profile& p, const Tuning& t, const Catalogue& catalogue,
              Random& random) {
  rs.usedLetters.clear();
  rs.singleGameCash = 0;
  rs.lifeCounter = livesPerRound(t, p);
  std::vector<RoundType> pool;
  if (p.respinUnlock) pool.push_back(RoundType::Respin);
  if (p.crazyWheelUnlock) pool.push_back(RoundType::CrazyWheel);
  while (static_cast<std::int64_t>(pool.size()) < t.totalRounds) pool.push_back(RoundType::Normal);
  rs.gameFlow.clear();
  // Types are drawn without putting them back, so an unlocked special round comes up at most once.
  // The pool starts with at least totalRounds entries and cannot run dry.
  for (std::int64_t i = 0; i < t.totalRounds; ++i) {
    std::size_t k = pick(random, pool.size());
    rs.gameFlow.push_back(pool[k]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // Lands at index totalRounds, the value bonusRound tests for; the bonus puzzle is pushed last to
  // match.
  rs.gameFlow.push_back(RoundType::Bonus);
  rs.cash = 0;
  rs.round = 0;
  const auto& names = catalogue.puzzles[0];
  std::vector<std::size_t> categories;
  for (std::size_t c = 1; c <= names.size(); ++c) categories.push_back(c);
  rs.gamePuzzles.clear();
  for (std::int64_t i = 0; i < t.totalRounds; ++i) {
    // A pool of fewer categories than rounds (never the built-in one) starts over.
    if (categories.empty())
      for (std::size_t c = 1; c <= names.size(); ++c) categories.push_back(c);
    std::size_t k = pick(random, categories.size());
    std::size_t c = categories[k];
    const auto& phrases = catalogue.puzzles[c];
    rs.gamePuzzles.emplace_back(names[c - 1], phrases[pick(random, phrases.size())]);
    categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(k));
  }
  rs.gamePuzzles.push_back(catalogue.bonusPuzzles[pick(random, catalogue.bonusPuzzles.size())]);
  // Reads gameMode and gameType, so both must be set before the deal.
  if (freePlay(rs)) rs.round = rs.gameType == RoundType::Bonus ? t.totalRounds : 0;
}

std::int64_t bonusPrize(std::int64_t drawn, bool extraBonus) {
  // drawn × 1.25 to the nearest dollar, halves up, in whole numbers.
  return extraBonus ? (drawn * 5 + 2) / 4 : drawn;
}

std::int64_t bonusSeconds(std::int64_t extraTime, bool bonusTime) {
  const std::int64_t s = 30 + extraTime;
  // The 99 rounds up: 32 s gives (3360 + 99) / 100 = 34 for an exact 33.6.
  return bonusTime ? (s * 105 + 99) / 100 : s;
}

LifeLoss loseLife(RoundState& rs, const Profile& p, Random& random) {
  if (freePlay(rs)) return LifeLoss::None;
  if (rs.lifeCounter == 1) {
    // With extraChance 0 and bonusChance 2 the limit is 12: a draw of 0.115 becomes 12 and spares
    // the life, 0.125 becomes 13 and does not. Sparing leaves the counter at 1, so the next loss
    // draws again.
    const auto d = static_cast<std::int64_t>(std::ceil(random.next() * 100));
    if (d <= 10 + p.extraChance + p.bonusChance) return LifeLoss::Spared;
  }
  --rs.lifeCounter;
  return rs.lifeCounter <= 0 ? LifeLoss::OutOfLives : LifeLoss::Lost;
}

SolvedPayout paySolved(RoundState& rs, Profile& p, const Tuning& t, bool countdownStarted) {
  const bool bonus = bonusRound(rs, t);
  const bool free = freePlay(rs);
  if (!free) {
    p.totalCash = satAdd(p.totalCash, rs.cash);
    if (!bonus) p.totalCash = satAdd(p.totalCash, lifeBonus(rs, t, p));
  }
  SolvedPayout out;
  out.end = !free && !bonus ? RoundEnd::Won : RoundEnd::Finished;
  out.prize = bonus;
  if (bonus) {
    satIncrement(p.bonusRoundWins);
    // A win before the countdown started (every letter found by the choices, ENTER tapped at
    // once) took no time: an earlier round's countdown values say nothing of this one.
    const std::int64_t taken =
        countdownStarted ? std::clamp<std::int64_t>(rs.bonusTimerHolder - rs.bonusTimerLength, 0,
                                                    rs.bonusTimerHolder)
                         : 0;
    if (taken < p.quickestBonusWin) p.quickestBonusWin = taken;
    // Reset after the time taken is worked out, which needs the old value.
    rs.bonusTimerLength = -1;
    rs.cash = satAdd(rs.cash, rs.bonusValue);
    if (!free) p.totalCash = satAdd(p.totalCash, rs.cash);
  }
  // The header shows the round's cash and the bank with everything paid, the prize included.
  out.cashShown = rs.cash;
  out.bankShown = p.totalCash;
  return out;
}

RoundAccounts settleRound(RoundState& rs, Profile& p, const Tuning& t) {
  RoundAccounts a;
  satIncrement(p.totalRoundsPlayed);
  rs.singleGameCash = satAdd(rs.singleGameCash, rs.cash);
  a.roundTotal = rs.cash;
  // Free play stops here: the round count and game cash have moved, the records and the continue
  // record stay.
  if (freePlay(rs)) return a;
  a.earned = earnPowerUps(p, t);
  satIncrement(p.totalArcadeRoundsPlayed);
  p.totalCashWon = satAdd(p.totalCashWon, rs.cash);
  if (!bonusRound(rs, t)) {
    a.lifeBonus = lifeBonus(rs, t, p);
    rs.singleGameCash = satAdd(rs.singleGameCash, a.lifeBonus);
    p.totalCashWon = satAdd(p.totalCashWon, a.lifeBonus);
    a.roundTotal = satAdd(rs.cash, a.lifeBonus);
    if (a.roundTotal > p.bestRoundWin) p.bestRoundWin = a.roundTotal;
  } else {
    if (rs.singleGameCash > p.bestGameWin) p.bestGameWin = rs.singleGameCash;
    if (rs.cash > p.bestRoundWin) p.bestRoundWin = rs.cash;
  }
  p.continueData.clear();
  rs.usedLetters.clear();
  rs.holder.clear();
  return a;
}

}  // namespace glintmoss
