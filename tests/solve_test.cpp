// Solve entry: opening it, typing into the hidden tiles, deleting, clearing, leaving, and the
// answers "ENTER" gets.
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

// An arcade round on the phrase with the given consonant called at $85, the wheel ready again.
void roundWithCall(Player& p, const std::string& phrase, const std::string& letter) {
  startArcade(p, phrase);
  // A failed ASSERT here returns from this helper alone: the test that called it is marked failed
  // but still runs on, so its later failures may just echo this one.
  ASSERT_TRUE(spinAndStopOnAmount(p, "$85"));
  p.wait(2300);
  ASSERT_TRUE(call(p, letter));
  settle(p);
}

// True when all four buttons carry their own named handler. A false means at least one is absent,
// not that none is attached; anySolveHandler answers that question.
bool solveHandlersAttached(Player& p) {
  return gameControl(*p.game, "enterBtn").hasTap("checkIfSolved") &&
         gameControl(*p.game, "deleteBtn").hasTap("deleteLetter") &&
         gameControl(*p.game, "resetBtn").hasTap("clearSolveEntry") &&
         gameControl(*p.game, "backBtn").hasTap("cancelSolve");
}

// The counterpart for checking that solve entry has let go: one tap handler of any name, on a
// solve control or on a child of the letter picker, makes it true.
bool anySolveHandler(Player& p) {
  for (Control* c : p.in().ui.game.solveControls())
    if (c->hasAnyTap()) return true;
  for (auto& k : gameControl(*p.game, "letterPicker").children())
    if (k->hasAnyTap()) return true;
  return false;
}

TEST(SolveEntry, OpensWithEveryUncalledLetterAndTheHiddenTilesFaceUp) {
  Player p;
  roundWithCall(p, "SILVER MOON", "S");
  // Reading the sounds also empties the list, so this drops what the spin and the call played and
  // the check below hears SOLVE's own sounds. The other tests discard a reading for the same
  // reason.
  p.sounds();
  ASSERT_TRUE(p.tapCaption("SOLVE"));
  EXPECT_EQ(p.feedback(), "TAP ENTER TO SUBMIT YOUR ANSWER");
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
  p.swipe(1, 0);
  EXPECT_EQ(p.rs().speed, 0) << "no spin during solve entry";
  for (const std::string& l : p.in().words.alphabet)
    if (l != " ") {
      // The called S is dimmed to 0.2 because it already stands on the board; every other letter
      // is still open to type.
      EXPECT_EQ(key(p, l).opacity, l == "S" ? 0.2 : 1) << l;
    }
  // The text leaves out the gap between the words: SILVER MOON is ten cells, the called S and nine
  // hidden ones.
  EXPECT_EQ(boardText(p), "S_________");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (p.rs().holder.states[r][c] == kHidden) {
        // Face up and blank: during entry the "show" look does not mean revealed, so a hidden cell
        // is known by its state, not by its look.
        EXPECT_EQ(tileAt(p, r, c).lookName(), "show");
        EXPECT_EQ(tileAt(p, r, c).text, "");
      }
  // The two waits bracket the moment the handlers go on: not yet after the first, there after the
  // second. A change to the slide's duration has to keep that moment between them.
  p.wait(1700);
  EXPECT_FALSE(solveHandlersAttached(p)) << "the picker has not arrived yet";
  p.wait(200);
  EXPECT_TRUE(solveHandlersAttached(p));
  for (Control* c : p.in().ui.game.solveControls()) EXPECT_EQ(c->y, c->layoutY) << c->name();
  EXPECT_GT(wheel(p).y, p.in().motion.h);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(SolveEntry, TypingFillsTheHiddenTilesInReadingOrder) {
  struct Case {
    std::string phrase, called;
    std::vector<std::string> typed;
    std::string board;  // as read after the typing
  };
  // In the last case W is called, so cells 1 and 7 (counting from 0) are already filled. The ten
  // letters land in cells 0, 2 to 6 and 8 to 11, which reads TWOOOLDWOLSS; the third O typed in a
  // row is the wrong letter, and pushes the rest one cell along.
  const Case cases[] = {
      {"SILVER MOON", "S", {"I", "L", "L"}, "SILL______"},  // a letter can be typed again
      {"SILVER MOON", "L", {"X", "Y"}, "XYL_______"},       // revealed cells are passed over
      // ten taps for nine hidden cells: the last does nothing
      {"SILVER MOON", "S", {"I", "L", "V", "E", "R", "M", "O", "O", "N", "Q"}, "SILVERMOON"},
      // a wrong letter goes in all the same; the second row follows the first
      {"TWO OLD OWLS SAT ON A BRANCH",
       "W",
       {"T", "O", "O", "O", "L", "D", "O", "L", "S", "S"},
       "TWOOOLDWOLSS__________"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase + " " + c.board);
    Player p;
    roundWithCall(p, c.phrase, c.called);
    openSolve(p);
    // Counted before typing, since each letter that goes in leaves one hidden cell fewer.
    const std::size_t hidden = hiddenLetters(p).size();
    p.sounds();
    type(p, c.typed);
    EXPECT_EQ(boardText(p), c.board);
    std::size_t typeSounds = 0;
    // Matches on the prefix, so any numbered variant of the key sound counts. In the ten-tap case
    // nine cells are hidden, so nine sounds are due.
    for (const auto& s : p.sounds()) typeSounds += s.rfind("Type", 0) == 0;
    EXPECT_EQ(typeSounds, std::min(hidden, c.typed.size()))
        << "a key sound for each letter that goes in";
    for (const auto& l : c.typed) EXPECT_EQ(key(p, l).opacity, 1) << "keys stay enabled";
  }
}

TEST(SolveEntry, TypingOnAFullBoardIsSilent) {
  Player p;
  roundWithCall(p, "SILVER MOON", "S");
  openSolve(p);
  type(p, {"I", "L", "V", "E", "R", "M", "O", "O", "N"});
  p.sounds();
  // With solve entry open the same key tap types instead of calling a letter; with no hidden cell
  // left, Q changes nothing.
  call(p, "Q");
  EXPECT_TRUE(p.sounds().empty());
  EXPECT_EQ(boardText(p), "SILVERMOON");
}

TEST(SolveEntry, DeleteRemovesTheLastTypedLetterAndClearRemovesThemAll) {
  Player p;
  roundWithCall(p, "TWO OLD OWLS SAT ON A BRANCH", "W");
  openSolve(p);
  // Through the end of the first row and into the second.
  type(p, {"T", "O", "O", "O", "L", "D", "O", "L", "S"});
  const std::string typed = boardText(p);
  p.sounds();
  ASSERT_TRUE(p.tapCaption("DELETE"));
  ASSERT_TRUE(p.tapCaption("DELETE"));
  EXPECT_EQ(p.sounds(), (std::vector<std::string>{"EraserShort", "EraserShort"}));
  // The expected board is worked out from the one before: walking back from the end, the loop
  // blanks the last S and L typed, so TWOOOLDWOLS becomes TWOOOLDWO. It steps over W as a called
  // letter, which works because no W is typed here.
  std::string want = typed;
  // The two last typed letters, wherever they stand, are empty again.
  for (int n = 0, i = static_cast<int>(want.size()) - 1; n < 2 && i >= 0; --i)
    if (want[static_cast<std::size_t>(i)] != '_' && want[static_cast<std::size_t>(i)] != 'W') {
      want[static_cast<std::size_t>(i)] = '_';
      ++n;
    }
  EXPECT_EQ(boardText(p), want);
  ASSERT_TRUE(p.tapCaption("CLEAR"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"EraserLong"});
  // What CLEAR must leave: the two called W's in cells 1 and 7, and the other twenty cells hidden.
  const std::string cleared = "_W_____W______________";
  EXPECT_EQ(boardText(p), cleared);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      EXPECT_NE(p.rs().holder.states[r][c], kEntered);
      if (p.rs().holder.states[r][c] == kHidden) {
        EXPECT_EQ(tileAt(p, r, c).lookName(), "show") << "cleared tiles stay face up";
      }
    }
  ASSERT_TRUE(p.tapCaption("DELETE"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"EraserShort"})
      << "nothing to delete: only the sound";
  EXPECT_EQ(boardText(p), cleared);
  // Typing starts again at the first hidden cell.
  type(p, {"T"});
  // T goes into cell 0, W was never cleared, and cell 2 is the next one still hidden.
  EXPECT_EQ(boardText(p).substr(0, 3), "TW_");
}

TEST(SolveEntry, DeletingTwiceAfterThreeLettersLeavesTheFirst) {
  Player p;
  roundWithCall(p, "SILVER MOON", "S");
  openSolve(p);
  type(p, {"I", "L", "V"});
  p.tapCaption("DELETE");
  p.tapCaption("DELETE");
  EXPECT_EQ(boardText(p), "SI________");
}

TEST(SolveEntry, BackRestoresTheBoardFaceDownAndTheWheel) {
  Player p;
  roundWithCall(p, "SILVER MOON", "S");
  // Taken after the call, so whatever the S earned is already in it and the later comparison shows
  // the effect of solve entry alone.
  const std::int64_t cash = p.rs().cash;
  openSolve(p);
  type(p, {"I", "L", "V"});
  p.sounds();
  ASSERT_TRUE(p.tapCaption("BACK"));
  EXPECT_EQ(p.feedback(), "");
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  // Tried straight after BACK, with no wait between: the handlers must come off at the tap, not
  // when the controls have finished leaving.
  EXPECT_FALSE(call(p, "E")) << "the leaving picker types nothing";
  EXPECT_FALSE(p.tapCaption("ENTER"));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      // Typed cells must return to hidden, face down and without their letter, while the called S
      // stays face up.
      const int st = p.rs().holder.states[r][c];
      EXPECT_NE(st, kEntered);
      if (st == kHidden) {
        EXPECT_EQ(tileAt(p, r, c).lookName(), "hide");
        EXPECT_EQ(tileAt(p, r, c).text, "");
      }
      if (st == kRevealed) {
        EXPECT_EQ(tileAt(p, r, c).lookName(), "show");
      }
    }
  EXPECT_EQ(boardText(p), "S_________");
  // The mirror of opening: the spin handlers return between these two waits, and the longer wait
  // after them lets every control reach its place before positions are compared exactly.
  p.wait(1700);
  EXPECT_FALSE(p.in().wheel.spinHandlersAttached()) << "not before the wheel has arrived";
  p.wait(200);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  p.wait(1500);
  EXPECT_EQ(wheel(p).y, wheel(p).layoutY);
  for (Control* c : p.in().ui.game.spinControls()) EXPECT_EQ(c->y, c->layoutY) << c->name();
  for (Control* c : p.in().ui.game.solveControls()) EXPECT_GT(c->y, p.in().motion.h) << c->name();
  EXPECT_GT(gameControl(*p.game, "letterPicker").y, p.in().motion.h);
  EXPECT_FALSE(anySolveHandler(p));
  // Backing out costs nothing: the cash is unchanged, the life counter still reads 10 and the
  // round goes on.
  EXPECT_EQ(p.rs().cash, cash);
  EXPECT_EQ(p.rs().lifeCounter, 10);
  EXPECT_FALSE(p.rs().end);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(SolveEntry, AWrongAnswerBuzzesAndKeepsTheEntryOpen) {
  const std::vector<std::string> failures = {"NICE TRY! ", "INCORRECT! ", "NOPE! ", "GUESS AGAIN! ",
                                             "WRONG ANSWER! "};
  Player p;
  roundWithCall(p, "SILVER MOON", "S");
  openSolve(p);
  type(p, {"I", "L"});  // hidden cells left
  for (std::size_t i = 0; i < failures.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 3) {  // a full board that reads wrong is just as wrong
      p.tapCaption("CLEAR");
      type(p, {"I", "L", "V", "E", "R", "M", "O", "O", "M"});
    }
    // Emptied after any clearing and typing above, so that the buzzer is the one sound left to
    // compare.
    p.sounds();
    // Supplies the random draw that picks the message. The middle of the i-th fifth keeps clear of
    // the boundaries: i = 3 gives 0.7, which selects the fourth entry.
    p.draws({(static_cast<double>(i) + 0.5) / 5});
    ASSERT_TRUE(p.tapCaption("ENTER"));
    EXPECT_EQ(p.feedback(), failures[i]);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Buzzard"});
    EXPECT_FALSE(p.rs().end);
    EXPECT_EQ(p.rs().lifeCounter, 10);
    EXPECT_TRUE(solveHandlersAttached(p));
  }
  EXPECT_EQ(boardText(p), "SILVERMOOM") << "the typed letters stay for editing";
  // Swaps the final M for N, which shows that the entry is still editable after five wrong answers
  // and that they do not stop a right one from winning.
  p.tapCaption("DELETE");
  type(p, {"N"});
  p.draws({0.9});
  ASSERT_TRUE(p.tapCaption("ENTER"));
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(p.feedback(), "FANTASTIC! ");
}

TEST(SolveEntry, ARightAnswerEndsTheRoundAndLeavesTheEntryWithoutHandlers) {
  const std::vector<std::string> praise = {"GREAT JOB! ", "EXCELLENT! ", "AWESOME! ", "CORRECT! ",
                                           "FANTASTIC! "};
  for (std::size_t i = 0; i < praise.size(); ++i) {
    SCOPED_TRACE(praise[i]);
    // A fresh player for each message, because a right answer ends the round.
    Player p;
    roundWithCall(p, "SILVER MOON", "S");
    openSolve(p);
    // The hidden letters come in reading order, one for each cell with repeats kept, so typing
    // them completes the phrase.
    type(p, hiddenLetters(p));
    p.sounds();
    p.draws({(static_cast<double>(i) + 0.5) / 5});
    ASSERT_TRUE(p.tapCaption("ENTER"));
    EXPECT_EQ(p.feedback(), praise[i]);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Applause"});
    EXPECT_TRUE(p.rs().end);
    EXPECT_FALSE(anySolveHandler(p));
    EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
    // The first position is read early, while the box is still moving; by the second it must have
    // risen and stopped exactly at its layout place.
    p.wait(100);
    const double y0 = gameControl(*p.game, "gameOverBox").y;
    p.wait(1100);
    EXPECT_LT(gameControl(*p.game, "gameOverBox").y, y0);
    EXPECT_EQ(gameControl(*p.game, "gameOverBox").y, gameControl(*p.game, "gameOverBox").layoutY);
    // The solve controls and the picker stay where they are until the next round.
    for (Control* c : p.in().ui.game.solveControls()) EXPECT_EQ(c->y, c->layoutY) << c->name();
    // A swipe after the end brings on the next round, and that is what sends the solve controls
    // and the picker below the stage.
    p.swipe(0, 1);
    for (Control* c : p.in().ui.game.solveControls())
      EXPECT_GT(c->y, p.in().motion.h) << c->name();
    EXPECT_GT(gameControl(*p.game, "letterPicker").y, p.in().motion.h);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

}  // namespace

namespace {

// The board as solve entry marks it for the skin: a letter for a typed tile, "^" for the next
// tile to fill, "." for any other cell.
std::string entryMarks(Player& p) {
  std::string out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      const std::string& m = tileAt(p, r, c).style;
      // A style other than the two known ones becomes "?", so an unexpected mark shows up in the
      // comparison instead of passing as an empty cell.
      out += m == "entered" ? tileAt(p, r, c).text : m == "next" ? "^" : m.empty() ? "." : "?";
    }
  return out;
}

}  // namespace

// Typed tiles are flagged "entered" and the tile to fill next "next", through typing, delete,
// clear, a wrong answer that keeps the entry, and back; a right answer leaves no mark.
TEST(SolveEntry, TypedTilesAndTheNextTileAreMarkedUntilTheEntryIsChecked) {
  Player p;
  roundWithCall(p, "SILVER MOON", "S");
  EXPECT_EQ(entryMarks(p).find_first_not_of('.'), std::string::npos);
  openSolve(p);
  auto marked = [&] {
    std::string m = entryMarks(p);
    m.erase(std::remove(m.begin(), m.end(), '.'), m.end());
    return m;
  };
  EXPECT_EQ(marked(), "^");
  type(p, {"I", "L"});
  EXPECT_EQ(marked(), "IL^");
  ASSERT_TRUE(p.tapCaption("DELETE"));
  EXPECT_EQ(marked(), "I^");
  ASSERT_TRUE(p.tapCaption("CLEAR"));
  EXPECT_EQ(marked(), "^");
  type(p, {"I", "L", "V", "E", "R", "M", "O", "O", "Q"});
  EXPECT_EQ(marked(), "ILVERMOOQ") << "a full board has no next tile";
  ASSERT_TRUE(p.tapCaption("ENTER"));  // wrong: the entry stays open, marks and all
  EXPECT_EQ(marked(), "ILVERMOOQ");
  ASSERT_TRUE(p.tapCaption("BACK"));
  EXPECT_EQ(marked(), "");
  // Gives the wheel and its controls time to come back before SOLVE is tapped again.
  p.wait(2500);
  openSolve(p);
  type(p, {"I", "L", "V", "E", "R", "M", "O", "O", "N"});
  ASSERT_TRUE(p.tapCaption("ENTER"));
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(marked(), "") << "checked letters read as the board's own";
}
