#pragma once
// The moves of a round that decide money, lives and the deal, as rules on the state: each
// applies a move and returns its outcome, which the facets then show.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/catalogue.hpp"
#include "model/round_state.hpp"
#include "platform/device.hpp"

namespace glintmoss {

// A uniform pick of one of n places, never n.
std::size_t pick(Random& r, std::size_t n);

// A new game: the lives, the round types dealt from a pool (the unlocked special rounds and
// normal ones, then the bonus round), a phrase of a different category for every round and the
// bonus puzzle; the cash and the letters start again.
void dealGame(RoundState& rs, const Profile& p, const Tuning& t, const Catalogue& catalogue,
              Random& random);

// The bonus round's prize of a drawn value: with the standing extra bonus, a quarter more,
// halves up.
std::int64_t bonusPrize(std::int64_t drawn, bool extraBonus);
// The bonus countdown's start in seconds: 30 and the bought seconds, with the standing bonus
// time 5 % more, rounded up (32, 34, 35 or 37).
std::int64_t bonusSeconds(std::int64_t extraTime, bool bonusTime);

// A life lost to a wrong letter or a bankrupt slot. On the last life a draw may spare it.
enum class LifeLoss { None, Spared, Lost, OutOfLives };
LifeLoss loseLife(RoundState& rs, const Profile& p, Random& random);

// How a round ended; the results panel shows the card of the same number.
enum class RoundEnd : int { Won = 1, Finished = 2, TimedOut = 3, OutOfLives = 4 };

// A solved board pays: the round cash into the bank (with the lives' bonus in an arcade round),
// and in the bonus round its prize, banked after the amounts shown.
struct SolvedPayout {
  RoundEnd end = RoundEnd::Won;
  std::int64_t cashShown = 0;  // the round cash and the bank as the header shows them
  std::int64_t bankShown = 0;
  bool prize = false;  // the bonus prize's envelope opens
};
// `countdownStarted`: whether the bonus round's countdown started before the win.
SolvedPayout paySolved(RoundState& rs, Profile& p, const Tuning& t, bool countdownStarted = false);

// The accounts of a round that reached its results: the game's cash and the records, and in an
// arcade round the power-ups earned. The round's letters and board go with an arcade round.
struct RoundAccounts {
  std::int64_t lifeBonus = 0;
  std::int64_t roundTotal = 0;
  std::string earned;  // the message of a power-up earned, or ""
};
RoundAccounts settleRound(RoundState& rs, Profile& p, const Tuning& t);

}  // namespace glintmoss
