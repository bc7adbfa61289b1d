// Start-up, the menus and moving between screens, as a player meets them.
#include <set>

#include "game_fixture.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

// The seven buttons are btn01 to btn07, so a plain "btn0" prefix is enough for them. The tile
// names run to two digits, so "%02d" pads them: 1 gives tile01 and 17 gives tile17. Read in that
// order, the letters of the 17 tiles join into the 9 and 8 letters of the expected title.
TEST(StartUp, FirstStartShowsTheMainMenuWithItsCaptionsAndTitle) {
  Player p;
  EXPECT_EQ(p.screen(), "mainMenu");
  const char* captions[7] = {"PLAY",      "OPTIONS",   "STATISTICS", "HELP",
                             "GIFT SHOP", "MORE APPS", "EXIT"};
  for (int i = 0; i < 7; ++i) {
    Control& b = p.control("btn0" + std::to_string(i + 1));
    EXPECT_EQ(b.child("textBox")->text, captions[i]);
    EXPECT_EQ(b.taps(), std::vector<std::string>{"goTo"});
  }
  std::string title;
  for (int i = 1; i <= 17; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "tile%02d", i);
    Control& t = p.control(name);
    EXPECT_EQ(t.look(), 2);
    title += t.text;
  }
  EXPECT_EQ(title, "GLINTMOSSBRAMBLEY");
  EXPECT_EQ(p.in().motion.h, 800);
  EXPECT_GE(p.in().motion.w, 240);
  EXPECT_LT(p.in().motion.w, 265);
  EXPECT_EQ(p.dev->ads.unitId(), adUnitId());
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"MenuMusic"});
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(StartUp, PlayMenuWithoutASavedGameDimsContinueWhichDoesNothing) {
  Player p;
  p.tapCaption("PLAY");
  EXPECT_EQ(p.screen(), "gameMode");
  p.tapCaption("ARCADE");
  EXPECT_EQ(p.screen(), "playMenu");
  EXPECT_EQ(p.control("textBox").text, "");
  Control& cont = p.control("btn02");
  EXPECT_EQ(cont.child("textBox")->text, "CONTINUE");
  EXPECT_DOUBLE_EQ(cont.opacity, 0.2);
  // Start-up and the taps so far have already made sounds. Reading them here discards them, so the
  // later check sees only what the tap on the dimmed button plays.
  p.sounds();
  p.tap("btn02");
  EXPECT_EQ(p.screen(), "playMenu");
  EXPECT_TRUE(p.sounds().empty());
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(StartUp, BackReturnsToGameModeWithBothChoicesEnabled) {
  Player p;
  // One player walks both paths, so each pass must end on the main menu, where the next one looks
  // for PLAY.
  for (const char* path : {"ARCADE", "FREE PLAY"}) {
    p.tapCaption("PLAY");
    p.tapCaption(path);
    p.tap("backBtn");
    EXPECT_EQ(p.screen(), "gameMode");
    EXPECT_DOUBLE_EQ(p.control("btn01").opacity, 1);
    // On the play menu btn02 is dimmed to 0.2 when there is no saved game. After the ARCADE pass
    // this catches that dimming being carried over to the game mode screen.
    EXPECT_DOUBLE_EQ(p.control("btn02").opacity, 1);
    EXPECT_EQ(invariantProblems(*p.game), "");
    p.tap("closeBtn");
    EXPECT_EQ(p.screen(), "mainMenu");
  }
}

TEST(StartUp, EveryMenuScreenLeadsBackToTheMainMenuThroughItsCloseButton) {
  Player p;
  const std::pair<const char*, const char*> screens[] = {{"OPTIONS", "options"},
                                                         {"STATISTICS", "stats"},
                                                         {"HELP", "help"},
                                                         {"GIFT SHOP", "giftShop"},
                                                         {"MORE APPS", "moreApps"}};
  // The table holds five of the seven main menu captions; PLAY opens a deeper path and EXIT ends
  // the application. The invariants are checked after entering and again after leaving, and the
  // streamed screen name tells which row failed.
  for (const auto& [caption, screen] : screens) {
    p.tapCaption(caption);
    EXPECT_EQ(p.screen(), screen);
    EXPECT_EQ(invariantProblems(*p.game), "") << screen;
    EXPECT_TRUE(p.tap("closeBtn")) << screen;
    EXPECT_EQ(p.screen(), "mainMenu");
    EXPECT_EQ(invariantProblems(*p.game), "") << screen;
  }
}

TEST(StartUp, ExitEndsTheApplication) {
  Player p;
  p.tapCaption("EXIT");
  EXPECT_TRUE(p.dev->launcher.quitRequested);
}

// The sound switches reach the store at the next save point; EXIT is one, so a switch turned
// just before it is still turned at the next start.
TEST(StartUp, ExitSavesTheProfileSoASwitchJustTurnedStaysTurned) {
  // The test keeps its own handle on the stores, so it can look at the record directly while the
  // player runs and the record outlives the restart.
  auto stores = std::make_shared<HeadlessStores>();
  Player p(1, stores);
  p.tapCaption("OPTIONS");
  ASSERT_TRUE(p.tap("audioBtn2"));  // the music off
  ASSERT_TRUE(p.tap("audioBtn"));   // the sounds off
  ASSERT_EQ(p.profile().music, 2);
  // The profile in memory already holds 2 at this point, so this separates a change in memory from
  // one that has reached the store.
  EXPECT_FALSE(stores->open("Lanternfold").get("music") == Value(std::int64_t{2}))
      << "a switch saves by itself";
  ASSERT_TRUE(p.tap("closeBtn"));
  p.tapCaption("EXIT");
  EXPECT_TRUE(p.dev->launcher.quitRequested);
  p.restart();
  EXPECT_EQ(p.profile().music, 2);
  EXPECT_EQ(p.profile().audio, 2);
  // The saved value must also take effect: with music at 2, the new start plays none.
  EXPECT_FALSE(p.in().audio.sound.musicPlaying);
}

TEST(NewGame, DealsFiveRoundTypesDrawsFourCategoriesAndLaysOutTheFirstRound) {
  Player p(11, nullptr, /*fixture=*/false);  // the real catalogue
  // The games follow one another on the same player, so the lives, cash and round checks also show
  // that nothing carries over from the game before.
  for (int game = 0; game < 3; ++game) {
    p.newArcadeGame();
    const RoundState& rs = p.rs();
    ASSERT_EQ(rs.gameFlow.size(), 5u);
    const std::vector<std::string> flow = flowNames(rs.gameFlow);
    // The order of the first four rounds is left open, but their counts are not. A multiset keeps
    // "normal" twice, where a set would merge the pair. The fifth place is fixed and checked on
    // its own.
    std::multiset<std::string> types(flow.begin(), flow.begin() + 4);
    EXPECT_EQ(types, (std::multiset<std::string>{"crazyWheel", "normal", "normal", "respin"}));
    EXPECT_EQ(flowNames(rs.gameFlow)[4], "bonus");
    std::set<std::string> cats;
    for (int i = 0; i < 4; ++i) cats.insert(rs.gamePuzzles[i].first);
    // Four distinct entries mean that no category repeats among the first four puzzles. The fifth,
    // for the bonus round, is not part of this rule.
    EXPECT_EQ(cats.size(), 4u);
    EXPECT_EQ(rs.gamePuzzles.size(), 5u);
    EXPECT_EQ(rs.lifeCounter, 10);
    EXPECT_EQ(p.control("lifeBox").text, "LIVES: 10");
    EXPECT_EQ(rs.round, 0);
    EXPECT_EQ(rs.cash, 0);
    EXPECT_EQ(p.control("levelBox").text, rs.gamePuzzles[0].first);
    const std::map<std::string, std::string> suffix = {
        {"normal", "NORMAL"}, {"respin", "RESPIN"}, {"crazyWheel", "CRAZY WHEEL"}};
    // The round is counted from 0 but shown from 1. A deal that opens with crazyWheel reads "ROUND
    // 1 : CRAZY WHEEL". The map needs no bonus entry because bonus comes last.
    EXPECT_EQ(p.control("roundBox").text, "ROUND 1 : " + suffix.at(flowNames(rs.gameFlow)[0]));
    EXPECT_EQ(p.feedback(), "TAP THE WHEEL, OR SWIPE LEFT OR RIGHT TO SPIN");
    EXPECT_EQ(p.in().motion.mcPos.size(), 24u);
    EXPECT_EQ(p.control("currentCashBox").text, "$0");
    EXPECT_EQ(invariantProblems(*p.game), "");
    // Back to the menu for the next game, as a player would.
    p.quitRound();
  }
}

TEST(NewGame, ANormalRoundSpinsAtOnceASpecialRoundWaitsForItsNoticeToBeSwipedAway) {
  Player p;
  // The deal decides the type of the first round, and so which branch a pass takes.
  for (int attempt = 0; attempt < 20; ++attempt) {
    p.newArcadeGame();
    const std::string type = typeName(p.rs().gameType);
    Control& notice = p.control("gameNotice");
    if (type == "normal") {
      EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
      // The scene is 800 high, so -800 puts the notice a full height above its place at 0.
      EXPECT_DOUBLE_EQ(notice.y, -800);
    } else {
      EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
      EXPECT_EQ(notice.look(), type == "crazyWheel" ? 2 : 3);
      p.wait(1100);
      EXPECT_DOUBLE_EQ(notice.y, notice.layoutY);
      p.swipe(1, 0);  // sideways: the notice stays, nothing spins
      EXPECT_EQ(p.rs().speed, 0);
      p.swipe(0, -1);
      // The wheel is freed by the upward swipe itself, before the notice has finished leaving;
      // only its final position needs the wait.
      EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
      p.wait(2000);
      EXPECT_DOUBLE_EQ(notice.y, -800);
    }
    EXPECT_EQ(invariantProblems(*p.game), "");
    p.quitRound();
  }
}

TEST(FreePlay, ABonusRoundIsHeadedAsRoundFiveAndPlaysABonusPair) {
  Player p;
  p.freePlayRound("BONUS ROUND");
  // Free play puts the bonus round in the slot it has in an arcade game, index 4, which is why the
  // heading says 5 and the puzzle is read from gamePuzzles[4].
  EXPECT_EQ(p.rs().round, 4);
  EXPECT_EQ(p.control("roundBox").text, "ROUND 5 : BONUS");
  EXPECT_EQ(p.control("levelBox").text, "THING");
  EXPECT_EQ(p.rs().gamePuzzles[4].second, "MOSS GLOW");
  EXPECT_EQ(p.control("gameNotice").look(), 1);
  // The wheel and its controls are out of reach for the whole round.
  EXPECT_GE(p.control("wheel").y, 800);
  EXPECT_GE(p.control("spinBtn").y, 800);
}

TEST(FreePlay, EachTypeButtonStartsItsRound) {
  const std::pair<const char*, const char*> cases[] = {
      {"NORMAL ROUND", "normal"}, {"CRAZY WHEEL", "crazyWheel"}, {"RESPIN", "respin"}};
  for (const auto& [caption, type] : cases) {
    // A fresh player for each case starts from the main menu, so no round has to be quit between
    // cases.
    Player p;
    p.freePlayRound(caption);
    EXPECT_EQ(modeName(p.rs().gameMode), "freePlay");
    EXPECT_EQ(typeName(p.rs().gameType), type);
    // These three types start in the first slot, unlike the bonus round, which starts at 4.
    EXPECT_EQ(p.rs().round, 0);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}
