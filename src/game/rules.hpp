#pragma once
// The rules of a round as plain functions of the state: they decide, the facets show.
#include <cstdint>
#include <string>

#include "game/round_state.hpp"

namespace glintmoss {

inline bool freePlay(const RoundState& rs) { return rs.gameMode == GameMode::FreePlay; }
inline bool bonusRound(const RoundState& rs, const Tuning& t) { return rs.round == t.totalRounds; }
inline std::int64_t vowelPrice(const Tuning& t, const Profile& p) {
  return t.vowelFee - p.vowelDiscount;
}
inline std::int64_t livesPerRound(const Tuning& t, const Profile& p) {
  return t.lives + p.extraLives + p.bonusLife01 + p.bonusLife02;
}
// What the lives left pay at the end of a solved round.
inline std::int64_t lifeBonus(const RoundState& rs, const Tuning& t, const Profile& p) {
  return rs.lifeCounter * (t.lifeBonus + p.extraLifeBonus);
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
