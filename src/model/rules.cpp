/*
 * Answers questions about the board, the called letters and the round in play, and builds the
 * texts shown for them. Of these functions revealLetter alone changes what it is given; the others
 * read their arguments and return a result.
 */
#include "model/rules.hpp"

#include <algorithm>

namespace glintmoss {

bool isVowel(const Words& w, const std::string& letter) {
  return std::find(w.vowels.begin(), w.vowels.end(), letter) != w.vowels.end();
}

bool used(const RoundState& rs, const std::string& letter) {
  return std::find(rs.usedLetters.begin(), rs.usedLetters.end(), letter) != rs.usedLetters.end();
}

// Cells already revealed are counted again, so the result is how often the letter stands on the
// board, not how many cells turned. 0 means the phrase lacks it.
int revealLetter(Board& b, const std::string& letter) {
  int count = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (b.letters[r][c] == letter) {
        b.states[r][c] = kRevealed;
        ++count;
      }
  return count;
}

bool consonantHidden(const Board& b, const Words& w) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (b.states[r][c] == kHidden && !isVowel(w, b.letters[r][c])) return true;
  return false;
}

bool vowelBuyable(const RoundState& rs, const Words& w, std::int64_t price) {
  // Counts called vowels from the word list, not the board, so a vowel missing from the phrase
  // still counts as buyable.
  const auto called = std::count_if(w.vowels.begin(), w.vowels.end(),
                                    [&](const std::string& v) { return used(rs, v); });
  return rs.cash >= price && called != static_cast<std::ptrdiff_t>(w.vowels.size());
}

std::string foundMessage(const std::string& letter, int count, int form) {
  if (count == 1) return "THERE IS 1 " + letter;
  std::string plural = letter;
  plural += "'s";
  if (form == 0) return "THERE ARE " + std::to_string(count) + " " + plural;
  if (form == 1) return "THERE ARE SOME " + plural;
  return "I BELIEVE THERE ARE A COUPLE " + plural;
}

std::string answerText(const std::string& phrase) {
  std::string answer;
  for (char ch : phrase)
    if (ch != ' ') answer.push_back(ch);
  return answer;
}

// The index is not checked: rs.round must lie within gamePuzzles. The reference points into that
// vector and ends when dealGame refills it.
const PuzzlePair& roundPuzzle(const RoundState& rs) {
  return rs.gamePuzzles[static_cast<std::size_t>(rs.round)];
}

std::string roundCaption(const RoundState& rs) {
  const char* type = rs.gameType == RoundType::Normal       ? " : NORMAL"
                     : rs.gameType == RoundType::Bonus      ? " : BONUS"
                     : rs.gameType == RoundType::CrazyWheel ? " : CRAZY WHEEL"
                                                            : " : RESPIN";
  std::string caption = "ROUND ";
  // Rounds count from 0, so round 1 reads "ROUND 2".
  caption += std::to_string(rs.round + 1);
  caption += type;
  return caption;
}

}  // namespace glintmoss
