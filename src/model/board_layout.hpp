#pragma once
// How a phrase is laid out on the board of 3 rows x 12 columns: the line-filling rule (greedy,
// at most four words a line) and the centring offset of each line. The board and the content
// check both use this one implementation.
#include <string>
#include <vector>

namespace glintmoss {

constexpr int kBoardRows = 3;
constexpr int kBoardColumns = 12;

std::vector<std::string> splitWords(const std::string& phrase);
// Lines of words joined by single spaces. May return more than three lines, or lines longer
// than twelve columns, for a phrase that does not fit; the caller checks.
std::vector<std::string> fillLines(const std::string& phrase);
// The first column of a line of the given length: floor((12 - length) / 2), never below 0.
int lineOffset(std::size_t length);
// The board row of each line: one line takes the middle row, two the top and middle, three all.
std::vector<int> lineRows(std::size_t lineCount);

}  // namespace glintmoss
