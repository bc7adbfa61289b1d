// Laying a phrase out on the board: line filling, rows, centring, and the board of a continued
// game.
#include "model/board_layout.hpp"
#include "game_fixture.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

struct LayoutCase {
  const char* phrase;
  // The three rows as they read on the board: letters, "." for a blank cell.
  const char* rows[3];
};

// Lays the phrase out through a real round start and reads the board back.
std::vector<std::string> boardRows(Player& p, const std::string& phrase) {
  p.in().catalogue.puzzles = {{"TEST"}, {phrase}};
  p.freePlayRound("NORMAL ROUND");
  std::vector<std::string> rows;
  for (int r = 0; r < 3; ++r) {
    std::string row;
    for (int c = 0; c < 12; ++c) {
      const Board& b = p.rs().holder;
      row += b.states[r][c] == kBlank ? "." : b.letters[r][c];
    }
    rows.push_back(row);
  }
  return rows;
}


class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, FillsLinesGreedilyAndCentresEach) {
  Player p;
  auto rows = boardRows(p, GetParam().phrase);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r], GetParam().rows[r]) << "row " << r;
  // Every letter cell is hidden and face down, every other cell blank and shows "space".
  int letters = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      const Board& b = p.rs().holder;
      Control& t = p.in().ui.game.tile(r, c);
      EXPECT_EQ(t.text, "");
      if (b.states[r][c] == kBlank) {
        EXPECT_EQ(b.letters[r][c], "-");
        EXPECT_EQ(t.lookName(), "space");
      } else {
        ++letters;
        EXPECT_EQ(b.states[r][c], kHidden);
        EXPECT_EQ(t.lookName(), "hide");
      }
    }
  std::string phrase = GetParam().phrase;
  EXPECT_EQ(letters,
            static_cast<int>(phrase.size() - std::count(phrase.begin(), phrase.end(), ' ')));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Layout,
    ::testing::Values(
        LayoutCase{"LANTERN", {"............", "..LANTERN...", "............"}},
        LayoutCase{"SILVER MOON", {"............", "SILVER.MOON.", "............"}},
        LayoutCase{"A QUIET HARBOR AT DAWN", {"..A.QUIET...", ".HARBOR.AT..", "....DAWN...."}},
        LayoutCase{"BLUEBERRY PANCAKES", {".BLUEBERRY..", "..PANCAKES..", "............"}},
        LayoutCase{"TWO OLD OWLS SAT ON A BRANCH",
                   {"TWO.OLD.OWLS", "..SAT.ON.A..", "...BRANCH..."}},
        LayoutCase{"ABCDEFGHIJKL", {"............", "ABCDEFGHIJKL", "............"}},
        LayoutCase{"OX", {"............", ".....OX.....", "............"}},
        LayoutCase{"A B C D E", {"..A.B.C.D...", ".....E......", "............"}}));

TEST(LineFilling, NeverPutsMoreThanFourWordsOnALine) {
  EXPECT_EQ(fillLines("A B C D E"), (std::vector<std::string>{"A B C D", "E"}));
  EXPECT_EQ(fillLines("I A M A"), (std::vector<std::string>{"I A M A"}));
  EXPECT_EQ(lineOffset(1), 5);
  EXPECT_EQ(lineOffset(11), 0);
  EXPECT_EQ(lineOffset(12), 0);
}

}  // namespace
