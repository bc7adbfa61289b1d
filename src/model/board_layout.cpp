/*
 * Breaks a phrase into lines and gives the column and row where each line goes.
 */
#include "model/board_layout.hpp"

namespace glintmoss {

std::vector<std::string> splitWords(const std::string& phrase) {
  std::vector<std::string> words;
  std::string cur;
  for (char c : phrase) {
    if (c == ' ') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) words.push_back(cur);
  return words;
}

std::vector<std::string> fillLines(const std::string& phrase) {
  const std::vector<std::string> words = splitWords(phrase);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < words.size()) {
    // A word too long for the board still gets a line of its own, so i always moves on.
    std::size_t take = 1;
    for (std::size_t n = 4; n >= 2; --n) {
      if (i + n > words.size()) continue;
      // Starts with the spaces between words. "A BIG RED DOG" needs 3 + 10 = 13 columns, so three
      // words are tried next: 2 + 7 = 9 fits.
      std::size_t len = n - 1;
      for (std::size_t k = 0; k < n; ++k) len += words[i + k].size();
      if (len <= static_cast<std::size_t>(kBoardColumns)) {
        take = n;
        break;
      }
    }
    std::string line = words[i];
    for (std::size_t k = 1; k < take; ++k) line += " " + words[i + k];
    lines.push_back(line);
    i += take;
  }
  return lines;
}

int lineOffset(std::size_t length) {
  if (length >= static_cast<std::size_t>(kBoardColumns)) return 0;
  return static_cast<int>((kBoardColumns - length) / 2);
}

std::vector<int> lineRows(std::size_t lineCount) {
  if (lineCount == 1) return {1};
  if (lineCount == 2) return {0, 1};
  // No lines, or more than three, also get these three rows.
  return {0, 1, 2};
}

}  // namespace glintmoss
