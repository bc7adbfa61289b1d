// Laying the round's phrase out on the board of 3 x 12 tiles.
#include "model/board_layout.hpp"
#include "round/round.hpp"
#include "model/rules.hpp"

namespace glintmoss {

// One tile of the board: a letter (hidden, or shown when the record had it revealed) or a space.
void Round::layTile(Board& board, int r, int c, char ch, bool fromRecord) {
  Control& t = c_.ui.game.tile(r, c);
  t.text = "";
  t.style.clear();  // no solve entry's marks from an earlier round
  if (ch == ' ') {
    board.letters[r][c] = std::string(1, '-');  // not = "-": GCC 12 -Wrestrict misfires
    board.states[r][c] = kBlank;
    t.setLook("space");
    return;
  }
  board.letters[r][c] = std::string(1, ch);
  if (!fromRecord) board.states[r][c] = kHidden;
  if (fromRecord && board.states[r][c] == kRevealed) {
    t.text = board.letters[r][c];
    t.setLook("show");
  } else {
    if (board.states[r][c] != kRevealed) board.states[r][c] = kHidden;
    t.setLook("hide");
  }
}

void Round::divvyPuzzle() {
  RoundState& rs = c_.rs;
  const ContinueData& record = c_.profile.continueData;
  const std::string& phrase = roundPuzzle(rs).second;
  const std::vector<std::string> lines = fillLines(phrase);
  const std::vector<int> rows = lineRows(std::min<std::size_t>(lines.size(), 3));
  // A continued arcade game starts from the stored board with its tile states.
  const bool fromRecord = !freePlay(rs) && !record.empty() && !record.holder.empty;
  Board board = fromRecord ? record.holder : Board{};
  board.empty = false;
  std::array<std::string, 3> rowText{};
  for (std::size_t i = 0; i < rows.size() && i < lines.size(); ++i) rowText[rows[i]] = lines[i];
  for (int r = 0; r < 3; ++r) {
    const std::string& line = rowText[r];
    const int offset = lineOffset(line.size());
    for (int c = 0; c < 12; ++c) {
      const int pos = c - offset;
      const bool inLine = pos >= 0 && pos < static_cast<int>(line.size());
      const char ch = inLine ? line[static_cast<std::size_t>(pos)] : ' ';
      layTile(board, r, c, ch, fromRecord);
    }
  }
  rs.holder = board;
}

}  // namespace glintmoss
