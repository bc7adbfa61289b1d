#pragma once
// The rules of a round as plain functions of the state: they decide, the facets show.
#include <cstdint>
#include <limits>
#include <string>

#include "model/round_state.hpp"

namespace glintmoss {

// Money and counts have no upper limit in the game; at the limit of 64 bits they stay there
// rather than wrap.
inline std::int64_t satAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}
inline std::int64_t satMul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r))
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
  return r;
}
inline void satIncrement(std::int64_t& n) { n = satAdd(n, 1); }

inline bool freePlay(const RoundState& rs) { return rs.gameMode == GameMode::FreePlay; }
inline bool bonusRound(const RoundState& rs, const Tuning& t) { return rs.round == t.totalRounds; }
inline std::int64_t vowelPrice(const Tuning& t, const Profile& p) {
  return t.vowelFee - p.vowelDiscount;
}
inline std::int64_t livesPerRound(const Tuning& t, const Profile& p) {
  return satAdd(satAdd(t.lives, p.extraLives), satAdd(p.bonusLife01, p.bonusLife02));
}
// What the lives left pay at the end of a solved round.
inline std::int64_t lifeBonus(const RoundState& rs, const Tuning& t, const Profile& p) {
  return satMul(rs.lifeCounter, satAdd(t.lifeBonus, p.extraLifeBonus));
}
bool isVowel(const Words& w, const std::string& letter);
bool used(const RoundState& rs, const std::string& letter);
// Marks every hidden cell of the letter revealed; returns how many cells hold it.
int revealLetter(Board& b, const std::string& letter);
// Whether a consonant is still hidden on the board.
bool consonantHidden(const Board& b, const Words& w);
// The vowel button is dimmed when the round cash cannot pay or every vowel is called.
bool vowelBuyable(const RoundState& rs, const Words& w, std::int64_t price);
// The message for a letter found `count` times; `form` (0-2) picks the wording of a plural.
std::string foundMessage(const std::string& letter, int count, int form);
// The phrase without its spaces: what a solved board reads.
std::string answerText(const std::string& phrase);
// The category and phrase of the round in play.
const PuzzlePair& roundPuzzle(const RoundState& rs);
// The header's round line: "ROUND 2 : CRAZY WHEEL".
std::string roundCaption(const RoundState& rs);

}  // namespace glintmoss
