// Power-ups, played as a player does: the panel that takes the wheel's place, the four powers,
// a power at none, and earning them back at the results of arcade rounds.
#include <algorithm>

#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

const char* const kCards[4] = {"freeVowelBtn", "autoSolveBtn", "noLossBtn", "letterFillBtn"};

Control& card(Player& p, const std::string& name) { return gameControl(*p.game, name); }
std::string countOn(Player& p, const std::string& name) {
  return card(p, name).child("textBox")->text;
}
double outOfView(Player& p, const Control& c) { return p.in().motion.outOfViewY(c); }
bool atHome(const Control& c) { return c.y == c.layoutY; }

void seedCounts(Player& p, std::int64_t autoSolve, std::int64_t letterFill, std::int64_t freeVowel,
                std::int64_t noLoss) {
  Profile& pr = p.profile();
  pr.autoSolve = autoSolve;
  pr.letterFill = letterFill;
  pr.freeVowel = freeVowel;
  pr.noLoss = noLoss;
}

// Taps the power-ups button between spins and lets the panel arrive.
void openPanel(Player& p, std::int64_t settleMs = 1600) {
  ASSERT_TRUE(p.tap("powerUpsBtn"));
  p.wait(settleMs);
}

bool panelAnswers(Player& p) {
  bool any = card(p, "closePowerUpsBtn").hasTap("closePowerUps");
  for (const char* n : kCards) any = any || card(p, n).hasTap("usePowerUp");
  return any;
}

bool wheelHasBankrupt(Player& p) {
  const auto& k = p.rs().slivers.kinds;
  return std::find(k.begin(), k.end(), p.in().tuning.bankruptColor) != k.end();
}

std::string earnedText(Player& p) {
  return gameControl(*p.game, "gameOverBox").child("earnedBox")->text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The panel.

TEST(PowerUpPanel, OpensInPlaceOfTheWheelWithItsCountsAndAnswersAtOnce) {
  Player p;
  seedCounts(p, 3, 4, 2, 5);
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  p.sounds();
  EXPECT_EQ(p.in().ui.game.powerUpsBtn->style, "blue");
  ASSERT_TRUE(p.tap("powerUpsBtn"));
  EXPECT_EQ(p.feedback(), "TAP A POWER UP TO USE IT");
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  // The spin handlers are gone; a normal round's spin button keeps its own.
  for (const char* n : {"powerUpsBtn", "closeBtn", "buyVowelBtn", "solveBtn"})
    EXPECT_TRUE(card(p, n).taps().empty()) << n;
  EXPECT_TRUE(card(p, "spinBtn").hasTap("spinWheel"));
  EXPECT_TRUE(p.dev->stage.swipes().empty());
  // The cards answer while they are still on their way in, each showing its count.
  for (const char* n : kCards) EXPECT_EQ(card(p, n).taps(), std::vector<std::string>{"usePowerUp"});
  EXPECT_EQ(card(p, "closePowerUpsBtn").taps(), std::vector<std::string>{"closePowerUps"});
  EXPECT_EQ(countOn(p, "autoSolveBtn"), "3");
  EXPECT_EQ(countOn(p, "letterFillBtn"), "4");
  EXPECT_EQ(countOn(p, "freeVowelBtn"), "2");
  EXPECT_EQ(countOn(p, "noLossBtn"), "5");
  EXPECT_EQ(card(p, "freeVowelBtn").opacity, 1);
  EXPECT_EQ(card(p, "autoSolveBtn").opacity, 1);
  // They slide in one after another, 0.1 s apart; the wheel leaves after 0.2 s.
  const std::vector<std::string> order = {"freeVowelBtn", "autoSolveBtn", "noLossBtn",
                                          "letterFillBtn", "closePowerUpsBtn"};
  for (std::size_t k = 0; k < order.size(); ++k) {
    p.wait(k == 0 ? 50 : 100);
    Control& moving = card(p, order[k]);
    EXPECT_LT(moving.y, outOfView(p, moving)) << order[k] << " is on its way";
    if (k + 1 < order.size()) {
      Control& next = card(p, order[k + 1]);
      EXPECT_EQ(next.y, outOfView(p, next)) << order[k + 1] << " waits its turn";
    }
    if (k == 1) {
      EXPECT_TRUE(atHome(wheel(p))) << "the wheel waits 0.2 s";
    }
  }
  p.wait(2500);
  for (const std::string& n : order) EXPECT_TRUE(atHome(card(p, n))) << n;
  EXPECT_GT(wheel(p).y, p.in().motion.h);
  for (Control* c : p.in().ui.game.spinControls()) EXPECT_GT(c->y, p.in().motion.h) << c->name();
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(PowerUpPanel, TheFreeVowelCardIsDimmedOnceEveryVowelIsCalled) {
  Player p;
  seedCounts(p, 1, 1, 6, 1);
  startArcade(p, "RHYTHM");
  p.wait(2500);
  // Five free vowels, each a miss that costs a life and nothing else.
  for (const char* v : {"A", "E", "I", "O", "U"}) {
    openPanel(p);
    EXPECT_EQ(card(p, "freeVowelBtn").opacity, 1) << v;
    ASSERT_TRUE(p.tap("freeVowelBtn"));
    p.wait(2300);
    p.draws({0.0});
    ASSERT_TRUE(call(p, v)) << v;
    settle(p);
  }
  EXPECT_EQ(p.rs().lifeCounter, 5);
  EXPECT_EQ(p.rs().cash, 0);
  openPanel(p);
  EXPECT_NEAR(card(p, "freeVowelBtn").opacity, 0.2, 1e-9);
  p.sounds();
  EXPECT_TRUE(p.tap("freeVowelBtn"));
  EXPECT_TRUE(heard(p.sounds(), "Thump"));
  EXPECT_EQ(p.feedback(), "ALREADY BOUGHT ALL AVAILABLE VOWELS");
  EXPECT_EQ(p.profile().freeVowel, 1);
  EXPECT_FALSE(p.rs().vowelIsFree);
  EXPECT_TRUE(panelAnswers(p)) << "the panel stays open";
  // With none left the dimmed card is silent.
  p.profile().freeVowel = 0;
  p.wait(1500);
  EXPECT_TRUE(p.tap("freeVowelBtn"));
  EXPECT_TRUE(p.sounds().empty());
  EXPECT_TRUE(panelAnswers(p));
}

TEST(PowerUpPanel, CloseSendsThePanelAwayAndTheSpinHandlersComeWithTheWheel) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  openPanel(p);
  p.sounds();
  ASSERT_TRUE(p.tap("closePowerUpsBtn"));
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  EXPECT_FALSE(panelAnswers(p)) << "the panel's handlers go at once";
  // Out in the order close, no-loss, letter fill, free vowel, auto-solve.
  const std::vector<std::string> order = {"closePowerUpsBtn", "noLossBtn", "letterFillBtn",
                                          "freeVowelBtn", "autoSolveBtn"};
  for (std::size_t k = 0; k < order.size(); ++k) {
    p.wait(k == 0 ? 50 : 100);
    EXPECT_GT(card(p, order[k]).y, card(p, order[k]).layoutY) << order[k] << " is leaving";
    if (k + 1 < order.size()) {
      EXPECT_TRUE(atHome(card(p, order[k + 1]))) << order[k + 1] << " waits its turn";
    }
  }
  // The wheel comes back after 0.8 s and the spin handlers only when it has arrived.
  p.wait(1150);  // 1.6 s after the tap
  EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
  p.wait(400);
  EXPECT_TRUE(atHome(wheel(p)));
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  EXPECT_TRUE(card(p, "powerUpsBtn").hasTap("gotoPowerUps"));
  p.wait(1000);
  for (Control* c : p.in().ui.game.spinControls()) EXPECT_TRUE(atHome(*c)) << c->name();
  for (const std::string& n : order) EXPECT_GT(card(p, n).y, p.in().motion.h) << n;
  EXPECT_TRUE(p.tap("spinBtn"));
  EXPECT_GT(p.rs().speed, 0) << "the wheel spins again";
}

TEST(PowerUpPanel, TheSpinButtonUnderThePanelStartsNoSpin) {
  // The spin button of a normal round keeps its handler while it slides away under the panel;
  // a tap on it there starts nothing, because the round is not ready.
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  ASSERT_TRUE(p.tap("powerUpsBtn"));
  for (std::int64_t at : {0, 300}) {
    p.wait(at);
    Control& spin = card(p, "spinBtn");
    EXPECT_TRUE(spin.hasTap("spinWheel"));
    TapResult r =
        p.dev->stage.tapAt(spin.stageX() + spin.width / 2, spin.stageY() + spin.height / 2);
    p.dev->scheduler.runDue();
    EXPECT_EQ(r.target, &spin) << at << " ms: the finger finds the spin button";
    EXPECT_EQ(p.rs().speed, 0) << at << " ms";
    EXPECT_TRUE(!p.in().wheel.ticker() || !p.in().wheel.ticker()->running()) << at << " ms";
    EXPECT_TRUE(panelAnswers(p));
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

TEST(PowerUpPanel, FreePlayRefusesThePanelAndEarnsNothing) {
  Player p;
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  p.wait(2500);
  const Profile before = p.profile();
  p.sounds();
  // Drawn idle, as it can only refuse here; it still answers.
  EXPECT_EQ(p.in().ui.game.powerUpsBtn->style, "idle");
  EXPECT_EQ(p.in().ui.game.lifeBox->style, "livesIdle");  // and no life is lost here
  ASSERT_TRUE(p.tap("powerUpsBtn"));
  EXPECT_TRUE(heard(p.sounds(), "Thump"));
  EXPECT_EQ(p.feedback(), "CANNOT USE POWER UPS IN FREE PLAY");
  EXPECT_FALSE(panelAnswers(p));
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  p.wait(2000);
  EXPECT_TRUE(atHome(wheel(p)));
  for (const char* n : kCards) EXPECT_GT(card(p, n).y, p.in().motion.h) << n;
  // A solved free-play round advances no counter.
  solveByTyping(p);
  ASSERT_TRUE(p.rs().end);
  EXPECT_EQ(earnedText(p), "");
  const Profile& after = p.profile();
  EXPECT_EQ(after.freeCount, before.freeCount);
  EXPECT_EQ(after.letterCount, before.letterCount);
  EXPECT_EQ(after.noCount, before.noCount);
  EXPECT_EQ(after.autoCount, before.autoCount);
  EXPECT_EQ(after.autoSolve + after.letterFill + after.freeVowel + after.noLoss, 4);
}

// ---------------------------------------------------------------------------------------------
// The four powers.

TEST(PowerUps, AutoSolveWinsARoundWithNoCashAndPaysTheLifeBonus) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  openPanel(p);
  p.sounds();
  ASSERT_TRUE(p.tap("autoSolveBtn"));
  const auto sounds = p.sounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "PowerUp01");
  EXPECT_TRUE(heard(sounds, "Applause"));
  EXPECT_EQ(p.profile().autoSolve, 0);
  EXPECT_EQ(countOn(p, "autoSolveBtn"), "0");
  EXPECT_EQ(boardText(p), "SILVERMOON");
  // Won through the solution check, with the cash it held (none) and the life bonus.
  ASSERT_TRUE(p.rs().end);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 1);
  EXPECT_EQ(p.profile().totalCash, 10 * 50);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").child("roundBox")->text, "$0");
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").child("lifeBonusBox")->text, "$500");
  EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, 1);
  EXPECT_FALSE(panelAnswers(p));
  p.wait(3000);
  for (const char* n : kCards) EXPECT_GT(card(p, n).y, p.in().motion.h) << n;
  EXPECT_GT(wheel(p).y, p.in().motion.h) << "the wheel stays out";
  for (Control* c : p.in().ui.game.spinControls()) EXPECT_GT(c->y, p.in().motion.h) << c->name();
  EXPECT_TRUE(atHome(gameControl(*p.game, "gameOverBox")));
}

TEST(PowerUps, AFreeVowelCostsNothingComesWithoutABackButtonAndTheNextIsPaid) {
  Player p;
  seedCounts(p, 1, 1, 2, 1);
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  ASSERT_TRUE(spinAndStopOnAmount(p, "$525"));
  p.wait(2300);
  ASSERT_TRUE(call(p, "S"));
  settle(p);
  ASSERT_EQ(p.rs().cash, 525);
  openPanel(p);
  p.sounds();
  ASSERT_TRUE(p.tap("freeVowelBtn"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"PowerUp02"});
  EXPECT_EQ(p.feedback(), "PLEASE CHOOSE YOUR FREE VOWEL!");
  EXPECT_EQ(p.profile().freeVowel, 1);
  EXPECT_EQ(countOn(p, "freeVowelBtn"), "1");
  EXPECT_TRUE(p.rs().vowelIsFree);
  EXPECT_FALSE(panelAnswers(p));
  // The picker comes after 1.2 s with the vowels only, and no back button with it.
  Control& picker = gameControl(*p.game, "letterPicker");
  p.wait(1100);
  EXPECT_EQ(picker.y, outOfView(p, picker));
  p.wait(1300);
  EXPECT_TRUE(atHome(picker));
  for (const auto& l : p.in().words.alphabet) {
    if (l == " ") continue;
    const bool vowel = isVowel(p.in().words, l);
    EXPECT_EQ(key(p, l).hasTap("addLetter"), vowel) << l;
  }
  Control& back = gameControl(*p.game, "backBtn");
  EXPECT_TRUE(back.taps().empty());
  EXPECT_GT(back.y, p.in().motion.h);
  // Found twice, free.
  ASSERT_TRUE(call(p, "O"));
  EXPECT_EQ(p.rs().cash, 525);
  EXPECT_FALSE(p.rs().vowelIsFree);
  settle(p);
  ASSERT_TRUE(p.in().wheel.spinHandlersAttached());
  // The next vowel is bought at its price.
  ASSERT_TRUE(p.tapCaption("BUY VOWEL"));
  p.wait(2300);
  ASSERT_TRUE(call(p, "I"));
  EXPECT_EQ(p.rs().cash, 525 - 475);
  settle(p);
  // A free vowel that is not there costs a life, and still no cash.
  openPanel(p);
  ASSERT_TRUE(p.tap("freeVowelBtn"));
  p.wait(2300);
  const std::int64_t lives = p.rs().lifeCounter;
  ASSERT_TRUE(call(p, "A"));
  EXPECT_EQ(p.rs().lifeCounter, lives - 1);
  EXPECT_EQ(p.rs().cash, 50);
  EXPECT_EQ(p.profile().freeVowel, 0);
}

TEST(PowerUps, AFreeVowelLeftUntakenWhenTheGameIsQuitIsNotCarriedIntoTheNextGame) {
  Player p;
  seedCounts(p, 1, 1, 2, 1);
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  // The quit dialog does not block play: the free vowel is taken up under it, then YES.
  ASSERT_TRUE(p.tap("closeBtn"));
  openPanel(p);
  ASSERT_TRUE(p.tap("freeVowelBtn"));
  ASSERT_TRUE(p.rs().vowelIsFree);
  ASSERT_TRUE(p.tapCaption("YES"));
  ASSERT_EQ(p.screen(), "mainMenu");
  EXPECT_FALSE(p.rs().vowelIsFree);
  // The next game's first vowel is bought at its price.
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  ASSERT_TRUE(spinAndStopOnAmount(p, "$525"));
  p.wait(2300);
  ASSERT_TRUE(call(p, "S"));
  settle(p);
  ASSERT_TRUE(p.tapCaption("BUY VOWEL"));
  p.wait(2300);
  ASSERT_TRUE(call(p, "O"));
  EXPECT_EQ(p.rs().cash, 525 - 475);
}

TEST(PowerUps, NoLossTakesTheBankruptSlotOffForFiveSpinsAndASecondUseStartsThemOver) {
  Player p;
  seedCounts(p, 1, 1, 1, 2);
  startArcade(p, "TWO OLD OWLS SAT ON A BRANCH");
  p.wait(2500);
  ASSERT_TRUE(wheelHasBankrupt(p));
  openPanel(p);
  p.sounds();
  ASSERT_TRUE(p.tap("noLossBtn"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"PowerUp03"});
  EXPECT_EQ(p.feedback(), "BANKRUPT SYMBOL REMOVED FOR NEXT 5 SPINS!");
  EXPECT_EQ(p.profile().noLoss, 1);
  EXPECT_EQ(countOn(p, "noLossBtn"), "1");
  EXPECT_FALSE(wheelHasBankrupt(p));
  EXPECT_EQ(p.rs().slivers.kinds.size(), 18u);
  EXPECT_EQ(p.profile().noLossSpinCount, 5);
  EXPECT_FALSE(p.profile().wheelLock);
  EXPECT_FALSE(panelAnswers(p));
  // The wheel comes back and the spin handlers with it.
  p.wait(1500);
  EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
  p.wait(1100);
  ASSERT_TRUE(p.in().wheel.spinHandlersAttached());
  // Two spins of the period, then the power again: five spins from here, not eight.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(playOneSpin(p));
  EXPECT_EQ(p.profile().noLossSpinCount, 3);
  openPanel(p);
  ASSERT_TRUE(p.tap("noLossBtn"));
  EXPECT_EQ(p.profile().noLossSpinCount, 5);
  EXPECT_EQ(p.profile().noLoss, 0);
  settle(p);
  for (int spin = 1; spin <= 5; ++spin) {
    ASSERT_TRUE(p.tap("spinBtn")) << spin;
    EXPECT_EQ(p.profile().noLossSpinCount, 5 - spin);
    EXPECT_FALSE(wheelHasBankrupt(p)) << "spin " << spin << " is protected";
    EXPECT_FALSE(p.profile().wheelLock);
    waitForStop(p);
    ASSERT_EQ(wheel(p).look(), 1);
    p.wait(2300);
    std::string pick;
    for (const auto& l : hiddenLetters(p))
      if (!isVowel(p.in().words, l)) pick = l;
    ASSERT_FALSE(pick.empty());
    ASSERT_TRUE(call(p, pick));
    settle(p);
  }
  // The sixth spin brings the bankrupt slot back.
  ASSERT_TRUE(p.tap("spinBtn"));
  EXPECT_TRUE(p.profile().wheelLock);
  EXPECT_TRUE(wheelHasBankrupt(p));
  EXPECT_EQ(p.profile().noLossSpinCount, 0);
}

TEST(PowerUps, LetterFillShowsUpToTwoTilesUncalledAndTheLastHiddenTileWinsTheRound) {
  Player p;
  seedCounts(p, 1, 2, 1, 1);
  startArcade(p, "OWL");
  p.wait(2500);
  openPanel(p);
  p.sounds();
  // Hidden O W L: the draws pick W (1 of 3), then L (1 of the 2 left).
  p.draws({0.4, 0.6});
  ASSERT_TRUE(p.tap("letterFillBtn"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"PowerUp04"});
  EXPECT_EQ(p.feedback(), "LET'S GO LETTER FILL!");
  EXPECT_EQ(p.profile().letterFill, 1);
  EXPECT_EQ(countOn(p, "letterFillBtn"), "1");
  EXPECT_EQ(hiddenLetters(p), std::vector<std::string>{"O"});
  EXPECT_EQ(boardText(p), "_WL");
  EXPECT_TRUE(p.rs().usedLetters.empty()) << "the letters are not called";
  EXPECT_EQ(p.rs().cash, 0);
  EXPECT_FALSE(p.rs().end);
  // No consonant is hidden now, but the spin button waits for the next call to be dimmed.
  EXPECT_EQ(card(p, "spinBtn").opacity, 1);
  EXPECT_TRUE(panelAnswers(p)) << "the panel stays open";
  // One hidden tile left: only it is shown, and the round is won.
  ASSERT_TRUE(p.tap("letterFillBtn"));
  EXPECT_EQ(boardText(p), "OWL");
  ASSERT_TRUE(p.rs().end);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 1);
  EXPECT_EQ(p.profile().totalCash, 10 * 50) << "no cash, and the life bonus";
  EXPECT_EQ(p.profile().letterFill, 0);
  EXPECT_FALSE(panelAnswers(p));
  p.wait(3000);
  for (const char* n : kCards) EXPECT_GT(card(p, n).y, p.in().motion.h) << n;
  EXPECT_TRUE(atHome(gameControl(*p.game, "gameOverBox")));
}

TEST(PowerUps, ATileShownByLetterFillIsPaidWhenItsLetterIsCalled) {
  Player p;
  startArcade(p, "LANTERN");
  p.wait(2500);
  openPanel(p);
  // Hidden L A N T E R N: the third (N), then the last of the six left (N).
  p.draws({0.3, 0.9});
  ASSERT_TRUE(p.tap("letterFillBtn"));
  EXPECT_EQ(boardText(p), "__N___N");
  ASSERT_TRUE(p.tap("closePowerUpsBtn"));
  settle(p);
  ASSERT_TRUE(spinAndStopOnAmount(p, "$525"));
  p.wait(2300);
  p.draws({0.0, 0.0});
  ASSERT_TRUE(call(p, "N"));
  EXPECT_EQ(p.rs().cash, 2 * 525);
  EXPECT_EQ(p.feedback(), "THERE ARE 2 N's");
}

TEST(PowerUps, TilesShownByALetterFillAreKeptForContinue) {
  Player p;
  startArcade(p, "LANTERN");
  p.wait(2500);
  openPanel(p);
  p.draws({0.0, 0.0});  // the first two hidden tiles: L and A
  ASSERT_TRUE(p.tap("letterFillBtn"));
  ASSERT_TRUE(p.tap("closePowerUpsBtn"));
  settle(p);
  p.quitRound();
  ASSERT_EQ(p.screen(), "mainMenu");
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  p.tapCaption("CONTINUE");
  ASSERT_EQ(p.screen(), "game");
  EXPECT_EQ(boardText(p), "LA_____");
  EXPECT_EQ(hiddenLetters(p), (std::vector<std::string>{"N", "T", "E", "R", "N"}));
  EXPECT_EQ(p.profile().letterFill, 0);
}

TEST(PowerUps, APowerUpAtNoneDoesNothing) {
  Player p;
  seedCounts(p, 0, 0, 0, 0);
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  openPanel(p);
  const std::string board = boardText(p);
  for (const char* n : kCards) {
    SCOPED_TRACE(n);
    p.sounds();
    p.tap(n);
    p.wait(500);
    EXPECT_TRUE(p.sounds().empty());
    EXPECT_EQ(p.feedback(), "TAP A POWER UP TO USE IT");
    EXPECT_EQ(countOn(p, n), "0");
    EXPECT_TRUE(panelAnswers(p));
    EXPECT_TRUE(atHome(card(p, n)));
    EXPECT_EQ(boardText(p), board);
    EXPECT_FALSE(p.rs().vowelIsFree);
    EXPECT_EQ(p.profile().noLossSpinCount, 0);
    EXPECT_FALSE(p.rs().end);
  }
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(PowerUps, TheCardsLeavingAfterAFreeVowelOrNoLossTakeNoTaps) {
  for (const char* used : {"freeVowelBtn", "noLossBtn"}) {
    SCOPED_TRACE(used);
    Player p;
    seedCounts(p, 5, 5, 5, 5);
    startArcade(p, "SILVER MOON");
    p.wait(2500);
    openPanel(p);
    ASSERT_TRUE(p.tap(used));
    p.sounds();
    for (int pass = 0; pass < 2; ++pass) {
      for (const char* n : kCards) EXPECT_FALSE(p.tap(n)) << n << " is on its way out";
      p.wait(150);
    }
    EXPECT_TRUE(p.sounds().empty());
    EXPECT_EQ(p.profile().autoSolve, 5);
    EXPECT_EQ(p.profile().letterFill, 5);
    EXPECT_EQ(p.profile().freeVowel + p.profile().noLoss, 9);
    EXPECT_FALSE(p.rs().end);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

// ---------------------------------------------------------------------------------------------
// Earning them back.

TEST(Earning, TheDefaultThresholdsEarnAtThe20th40th60thAnd75thResult) {
  Player p;
  p.profile().autoSolve = 200;
  const std::string free = "YOU'VE EARNED: \n 1 FREE VOWEL POWER UP";
  const std::string letter = "YOU'VE EARNED: \n 1 LETTER FILL POWER UP";
  const std::string noLoss = "YOU'VE EARNED: \n 1 0% LOSS POWER UP";
  const std::string autoSolve = "YOU'VE EARNED: \n 1 AUTO-SOLVE POWER UP";
  std::int64_t n = 0;
  while (n < 75) {
    startArcade(p, "SILVER MOON", "respin");
    for (int round = 0; round < 4 && n < 75; ++round) {
      p.dismissNotice();
      openPanel(p);
      ASSERT_TRUE(p.tap("autoSolveBtn"));
      ASSERT_TRUE(p.rs().end);
      ++n;
      SCOPED_TRACE("arcade result " + std::to_string(n));
      // The last kind earned names the message.
      std::string expected;
      if (n % 20 == 0) expected = free;
      if (n % 40 == 0) expected = letter;
      if (n % 60 == 0) expected = noLoss;
      if (n % 75 == 0) expected = autoSolve;
      EXPECT_EQ(earnedText(p), expected);
      const Profile& pr = p.profile();
      EXPECT_EQ(pr.freeVowel, 1 + n / 20);
      EXPECT_EQ(pr.letterFill, 1 + n / 40);
      EXPECT_EQ(pr.noLoss, 1 + n / 60);
      EXPECT_EQ(pr.autoSolve, 200 - n + n / 75);
      EXPECT_EQ(pr.freeCount, n % 20);
      EXPECT_EQ(pr.letterCount, n % 40);
      EXPECT_EQ(pr.noCount, n % 60);
      EXPECT_EQ(pr.autoCount, n % 75);
      p.wait(1200);
      p.swipe(0, 1);
      p.wait(2000);
    }
    // The bonus round is reached; the player closes the game and starts another.
    p.restart();
  }
  EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, 75);
  EXPECT_EQ(p.profile().autoSolve, 126);
}

TEST(Earning, AThresholdLoweredBelowTheCounterIsMetAtTheNextResults) {
  auto stores = std::make_shared<HeadlessStores>();
  Player p(7, stores);
  // Both free-vowel threshold items (17) and the first auto-solve one (71) are owned, the
  // counters already past them.
  {
    KeyValueStore& s = stores->open("Lanternfold");
    Value::List items;
    for (int i = 0; i < 28; ++i) items.emplace_back((i >= 10 && i <= 17) || i == 22 ? 2 : 1);
    s.set("giftShopItems", Value(items));
    s.set("freeCount", Value(18));
    s.set("autoCount", Value(72));
    s.set("letterCount", Value(5));
    s.flush();
  }
  p.restart();
  ASSERT_EQ(p.in().tuning.vowelThreshold, 17);
  ASSERT_EQ(p.in().tuning.autoThreshold, 71);
  ASSERT_EQ(p.profile().freeCount, 18);
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  openPanel(p);
  ASSERT_TRUE(p.tap("autoSolveBtn"));
  ASSERT_TRUE(p.rs().end);
  const Profile& pr = p.profile();
  EXPECT_EQ(pr.freeCount, 0);
  EXPECT_EQ(pr.freeVowel, 2);
  EXPECT_EQ(pr.autoCount, 0);
  EXPECT_EQ(pr.autoSolve, 1) << "one used, one earned";
  EXPECT_EQ(pr.letterCount, 6);
  EXPECT_EQ(pr.noCount, 1);
  EXPECT_EQ(earnedText(p), "YOU'VE EARNED: \n 1 AUTO-SOLVE POWER UP");
}

TEST(Earning, AGameLostByLivesAdvancesNoCounter) {
  Player p;
  p.profile().freeCount = 19;
  p.profile().autoCount = 74;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  while (!p.rs().end) {
    ASSERT_TRUE(spinAndStopOnLook(p, 1));
    p.wait(2300);
    std::string miss;
    for (const char* l : {"B", "C", "D", "F", "G", "H", "J", "K", "P", "Q", "T", "W", "X", "Y"})
      if (miss.empty() && key(p, l).opacity >= 1) miss = l;
    ASSERT_FALSE(miss.empty());
    p.draws({0.0, 0.99});  // the key's sound, then a rescue draw that fails
    ASSERT_TRUE(call(p, miss));
    settle(p);
  }
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 4);
  EXPECT_EQ(earnedText(p), "");
  const Profile& pr = p.profile();
  EXPECT_EQ(pr.freeCount, 19);
  EXPECT_EQ(pr.autoCount, 74);
  EXPECT_EQ(pr.letterCount, 0);
  EXPECT_EQ(pr.noCount, 0);
  EXPECT_EQ(pr.freeVowel, 1);
  EXPECT_EQ(pr.autoSolve, 1);
}

TEST(Earning, CountsCountersAndTheNoLossPeriodSurviveARestart) {
  auto stores = std::make_shared<HeadlessStores>();
  Player p(7, stores);
  seedCounts(p, 3, 2, 1, 4);
  p.profile().freeCount = 19;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  openPanel(p);
  ASSERT_TRUE(p.tap("noLossBtn"));
  settle(p);
  ASSERT_TRUE(playOneSpin(p));
  openPanel(p);
  ASSERT_TRUE(p.tap("autoSolveBtn"));
  ASSERT_TRUE(p.rs().end);  // the results are saved
  const Profile before = p.profile();
  EXPECT_EQ(before.freeVowel, 2);
  EXPECT_EQ(before.noLossSpinCount, 4);
  p.restart();
  const Profile& after = p.profile();
  EXPECT_EQ(after.autoSolve, 2);
  EXPECT_EQ(after.letterFill, 2);
  EXPECT_EQ(after.freeVowel, 2);
  EXPECT_EQ(after.noLoss, 3);
  EXPECT_EQ(after.freeCount, 0);
  EXPECT_EQ(after.letterCount, 1);
  EXPECT_EQ(after.noCount, 1);
  EXPECT_EQ(after.autoCount, 1);
  EXPECT_EQ(after.noLossSpinCount, 4);
  EXPECT_FALSE(after.wheelLock);
  // The period carries into the next game: its first round has no bankrupt slot.
  startArcade(p, "SILVER MOON");
  EXPECT_FALSE(wheelHasBankrupt(p));
}
