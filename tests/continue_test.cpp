// The continue record: written when an unfinished arcade round is left, read by CONTINUE, and
// never touched by free play.
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

// Plays into round 3 of a game as the record of an interrupted game would have it, then leaves.
void leaveMidRound(Player& p) {
  p.newArcadeGame();
  p.swipe(0, -1);  // a notice, if this round has one
  p.wait(2500);
  // Reveal letters the way calls would (the two called, and one more as a letter fill shows
  // it), and give the round some cash and lost lives.
  RoundState& rs = p.rs();
  rs.round = 2;
  rs.cash = 1250;
  rs.singleGameCash = 15400;
  rs.lifeCounter = 5;
  rs.usedLetters = {"T", "S"};
  p.in().round.divvyPuzzle();  // the board of round 3's phrase
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.letters[r][c] == "O" || rs.holder.letters[r][c] == "T" ||
          rs.holder.letters[r][c] == "S") {
        rs.holder.states[r][c] = kRevealed;
        p.in().ui.game.tile(r, c).text = rs.holder.letters[r][c];
        p.in().ui.game.tile(r, c).setLook("show");
      }
  ASSERT_TRUE(p.tap("closeBtn"));
  EXPECT_TRUE(p.control("confirmQuitWindow").visible);
  ASSERT_TRUE(p.tapCaption("YES"));
  EXPECT_EQ(p.screen(), "mainMenu");
}

}  // namespace

TEST(Continue, LeavingAnUnfinishedRoundKeepsTheGameAcrossARestart) {
  Player p;
  leaveMidRound(p);
  const RoundState before = [&] {
    RoundState s;
    const ContinueData& cd = p.profile().continueData;
    s.round = cd.round;
    s.gamePuzzles = cd.gamePuzzles;
    s.holder = cd.holder;
    s.gameFlow = cd.gameFlow;
    return s;
  }();
  ASSERT_TRUE(p.profile().continueData.present);
  EXPECT_TRUE(p.rs().holder.empty);
  EXPECT_TRUE(p.rs().usedLetters.empty());

  p.restart();
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  EXPECT_EQ(p.control("textBox").text, "Round 3\n Lives: 5\n Round: $1,250\n Game: $15,400");
  EXPECT_DOUBLE_EQ(p.control("btn02").opacity, 1);
  p.tapCaption("CONTINUE");
  EXPECT_EQ(p.screen(), "game");
  const RoundState& rs = p.rs();
  EXPECT_EQ(rs.round, 2);
  EXPECT_EQ(typeName(rs.gameType), flowNames(before.gameFlow)[2]);
  EXPECT_EQ(flowNames(rs.gameFlow), flowNames(before.gameFlow));
  EXPECT_EQ(rs.gamePuzzles, before.gamePuzzles);
  EXPECT_EQ(rs.cash, 1250);
  EXPECT_EQ(rs.singleGameCash, 15400);
  EXPECT_EQ(rs.lifeCounter, 5);
  EXPECT_EQ(rs.usedLetters, (std::vector<std::string>{"T", "S"}));
  EXPECT_EQ(p.control("lifeBox").text, "LIVES: 5");
  EXPECT_EQ(p.control("currentCashBox").text, "$1,250");
  EXPECT_EQ(p.control("levelBox").text, before.gamePuzzles[2].first);
  EXPECT_EQ(p.control("roundBox").text.rfind("ROUND 3 : ", 0), 0u);
  // The board shows exactly the revealed letters; every other letter tile is face down.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      Control& t = p.in().ui.game.tile(r, c);
      EXPECT_EQ(rs.holder.states[r][c], before.holder.states[r][c]);
      if (before.holder.states[r][c] == kRevealed) {
        EXPECT_EQ(t.lookName(), "show");
        EXPECT_EQ(t.text, before.holder.letters[r][c]);
      } else if (before.holder.states[r][c] == kHidden) {
        EXPECT_EQ(t.lookName(), "hide");
        EXPECT_EQ(t.text, "");
      }
    }
  // The first message is not shown again: the feedback line fades out.
  p.wait(200);
  EXPECT_DOUBLE_EQ(p.control("feedbackBox").opacity, 0);
  // A special round brings its notice back.
  if (typeName(rs.gameType) != "normal") {
    EXPECT_EQ(p.control("gameNotice").look(), typeName(rs.gameType) == "crazyWheel" ? 2 : 3);
  }
  // The record itself is unchanged by continuing.
  EXPECT_TRUE(p.profile().continueData.present);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Continue, LettersTypedInAnOpenSolveEntryAreStoredHiddenAndContinueShowsThemBlank) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.dismissNotice();
  ASSERT_TRUE(spinAndStopOnAmount(p, "$85"));
  p.wait(2300);
  ASSERT_TRUE(call(p, "S"));
  settle(p);
  // The quit dialog is opened first: it stays up while solve entry opens and letters are typed.
  ASSERT_TRUE(p.tap("closeBtn"));
  openSolve(p);
  type(p, {"X", "Y"});
  ASSERT_EQ(boardText(p), "SXY_______");
  std::vector<std::pair<int, int>> typed;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (p.rs().holder.states[r][c] == kEntered) typed.emplace_back(r, c);
  ASSERT_EQ(typed.size(), 2u);
  ASSERT_TRUE(p.tapCaption("YES"));
  ASSERT_EQ(p.screen(), "mainMenu");

  // The stored record holds the typed tiles as hidden, with the phrase's letters under them.
  auto checkRecord = [&](const char* when) {
    SCOPED_TRACE(when);
    const ContinueData& cd = p.profile().continueData;
    ASSERT_TRUE(cd.present);
    for (const auto& [r, c] : typed) {
      EXPECT_EQ(cd.holder.states[r][c], kHidden);
      EXPECT_NE(cd.holder.letters[r][c], "X");
      EXPECT_NE(cd.holder.letters[r][c], "Y");
    }
    for (const auto& row : cd.holder.states)
      for (int s : row) EXPECT_NE(s, kEntered);
  };
  checkRecord("as left");
  p.restart();
  checkRecord("as loaded after a restart");

  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  p.tapCaption("CONTINUE");
  ASSERT_EQ(p.screen(), "game");
  EXPECT_EQ(boardText(p), "S_________") << "only the called letter shows";
  for (const auto& [r, c] : typed) {
    EXPECT_EQ(p.rs().holder.states[r][c], kHidden);
    EXPECT_EQ(tileAt(p, r, c).lookName(), "hide");
    EXPECT_EQ(tileAt(p, r, c).text, "");
  }
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Continue, ASummaryWithNoRoundCashShowsZeroDollars) {
  Player p;
  leaveMidRound(p);
  p.profile().continueData.cash = 0;
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  EXPECT_EQ(p.control("textBox").text, "Round 3\n Lives: 5\n Round: $0\n Game: $15,400");
}

TEST(Continue, FreePlayNeverWritesReadsOrEmptiesTheRecord) {
  Player p;
  leaveMidRound(p);
  const Value saved = p.profile().continueData.toValue();
  for (const char* round : {"NORMAL ROUND", "CRAZY WHEEL", "RESPIN", "BONUS ROUND"}) {
    p.freePlayRound(round);
    EXPECT_EQ(modeName(p.rs().gameMode), "freePlay");
    p.swipe(0, -1);
    p.wait(2500);
    p.tap("closeBtn");
    if (p.control("confirmQuitWindow").visible)
      p.tapCaption("YES");
    else
      p.in().shell.gotoMainMenu();  // the bonus round has no quit button
    EXPECT_EQ(p.profile().continueData.toValue(), saved) << round;
  }
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  EXPECT_DOUBLE_EQ(p.control("btn02").opacity, 1);
}

TEST(Continue, NewGameDiscardsTheRecordAndALaterQuitKeepsTheNewGame) {
  Player p;
  leaveMidRound(p);
  p.newArcadeGame();
  EXPECT_FALSE(p.profile().continueData.present);
  EXPECT_EQ(p.rs().singleGameCash, 0);  // only the new game counts
  const auto puzzles = p.rs().gamePuzzles;
  p.quitRound();
  ASSERT_TRUE(p.profile().continueData.present);
  EXPECT_EQ(p.profile().continueData.round, 0);
  EXPECT_EQ(p.profile().continueData.gamePuzzles, puzzles);
}

TEST(Continue, NoLossSpinsComposeEveryArcadeRoundStartWithoutTheBust) {
  Player p;
  p.profile().noLossSpinCount = 3;
  p.profile().wheelLock = false;
  p.newArcadeGame();
  const auto& kinds = p.rs().slivers.kinds;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 0), 0);
  p.in().shell.gotoMainMenu();
  p.freePlayRound("NORMAL ROUND");
  EXPECT_EQ(std::count(p.rs().slivers.kinds.begin(), p.rs().slivers.kinds.end(), 0), 1);
}

TEST(Continue, TheNextRoundKeepsTheHomesRecordedWhenTheScreenWasEntered) {
  Player p;
  p.newArcadeGame();
  const auto homes = p.in().motion.mcPos;
  p.in().round.startLevel(false, false);
  ASSERT_EQ(p.in().motion.mcPos.size(), homes.size());
  for (std::size_t i = 0; i < homes.size(); ++i) EXPECT_EQ(p.in().motion.mcPos[i], homes[i]);
}

TEST(Continue, LeavingDuringARespinChainCarriesNoMultiplierIntoTheNextGame) {
  Player p;
  p.profile().audio = 2;
  p.freePlayRound("RESPIN");
  p.dismissNotice();
  ASSERT_TRUE(p.tap("closeBtn"));  // the dialog does not block the wheel
  ASSERT_TRUE(p.tap("spinBtn"));
  p.wait(200);
  p.rs().multiplier = 2;  // as the first respin of a chain leaves it
  ASSERT_TRUE(p.tapCaption("YES"));
  EXPECT_EQ(p.rs().multiplier, 1);
  EXPECT_EQ(p.rs().speed, 0);
  p.wait(30000);
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(p.rs().multiplier, 1);
}

// A game left with every consonant called (the live round had dimmed the spin button) comes back
// the same way: a spin could only open a picker with no key to tap. Vowels and solving answer.
TEST(Continue, AGameWithNoConsonantLeftComesBackWithTheSpinButtonDimmed) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  RoundState& rs = p.rs();
  rs.cash = 1250;
  for (const char* l : {"S", "L", "V", "R", "M", "N"}) rs.usedLetters.emplace_back(l);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kHidden && !isVowel(p.in().words, rs.holder.letters[r][c])) {
        rs.holder.states[r][c] = kRevealed;
        tileAt(p, r, c).text = rs.holder.letters[r][c];
        tileAt(p, r, c).setLook("show");
      }
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("YES"));
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  p.tapCaption("CONTINUE");
  p.wait(2500);
  EXPECT_DOUBLE_EQ(p.control("spinBtn").opacity, 0.2);
  p.sounds();
  p.tap("spinBtn");
  EXPECT_LE(p.rs().speed, 0) << "the wheel turned";
  // A vowel can be bought and called, and the phrase solved.
  ASSERT_TRUE(p.tap("buyVowelBtn"));
  p.wait(1500);
  EXPECT_TRUE(call(p, "I"));
  p.wait(2600);
  solveByTyping(p);
  p.wait(1500);
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

// The browser's page hidden (it may be discarded): a round the quit dialog could leave is kept
// as YES would keep it, the game staying on screen; at any other moment nothing is written.
TEST(Continue, AHiddenPageKeepsARoundTheQuitDialogCouldLeaveAndNothingElse) {
  Player p;
  // The main menu: nothing to keep.
  EXPECT_FALSE(p.game->keepRoundForContinue());
  EXPECT_FALSE(p.profile().continueData.present);
  p.newArcadeGame();
  p.swipe(0, -1);  // a notice, if this round has one
  p.wait(2500);
  // Between spins the close control opens the quit dialog: the round is kept, and play goes on.
  ASSERT_TRUE(p.game->keepRoundForContinue());
  EXPECT_EQ(p.screen(), "game");
  ASSERT_TRUE(p.profile().continueData.present);
  const ContinueData kept = p.profile().continueData;
  EXPECT_EQ(kept.gamePuzzles, p.rs().gamePuzzles);
  EXPECT_FALSE(p.rs().holder.empty);
  // It is the record YES writes.
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("YES"));
  EXPECT_EQ(p.profile().continueData.gamePuzzles, kept.gamePuzzles);
  EXPECT_EQ(p.profile().continueData.holder.states, kept.holder.states);
  EXPECT_EQ(p.profile().continueData.round, kept.round);
  // Free play keeps nothing.
  p.restart();
  p.profile().continueData.clear();
  p.tapCaption("PLAY");
  if (p.tapCaption("FREE PLAY")) {
    p.wait(2500);
    EXPECT_FALSE(p.game->keepRoundForContinue());
    EXPECT_FALSE(p.profile().continueData.present);
  }
  EXPECT_EQ(invariantProblems(*p.game), "");
}
