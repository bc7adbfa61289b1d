// Lives, the results of rounds, the panels' swipes, the quit dialog, and whole games played
// from the menus to the bonus round.
#include <limits>
#include <sstream>

#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

Control& over(Player& p) { return gameControl(*p.game, "gameOverBox"); }
// The child is used without a check, so the name has to be that of a box the panel holds.
std::string field(Player& p, const std::string& name) { return over(p).child(name)->text; }

// Writes an amount as the text boxes show it. A comma goes before a digit when the digits left
// from there on are a multiple of three: 1234567 has six left at the second digit and three at the
// fifth, giving $1,234,567. The test for i > 0 keeps 525 from becoming ",525". Amounts must be
// zero or more, since a minus sign would be counted as a digit.
std::string money(std::int64_t v) {
  std::string digits = std::to_string(v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return "$" + out;
}

// A consonant the phrase does not hold and the round has not called.
std::string missingConsonant(Player& p) {
  // L, M, N, R, S and V are not among the candidates. They are the consonants of SILVER MOON, the
  // phrase most tests here use, so that phrase leaves all fifteen letters of the list to miss
  // with.
  for (const std::string l :
       {"B", "C", "D", "F", "G", "H", "J", "K", "P", "Q", "T", "W", "X", "Y", "Z"}) {
    bool inPhrase = false;
    for (const auto& row : p.rs().holder.letters)
      for (const auto& cell : row) inPhrase = inPhrase || cell == l;
    // An opacity below 1 is taken as the mark of a letter already called, so repeated misses in
    // one round move along the list.
    if (!inPhrase && key(p, l).opacity >= 1) return l;
  }
  // ADD_FAILURE notes the failure and carries on, unlike an ASSERT, which cannot be used in a
  // function that returns a value. A letter still has to be returned for the caller.
  ADD_FAILURE() << "no consonant left to miss";
  return "Z";
}

// In a normal round: stops on a cash value and calls a consonant that is not there.
void miss(Player& p, std::initializer_list<double> drawsAtTheCall = {}) {
  // A failed ASSERT leaves only this helper and the calling test runs on, so callers check the
  // lives or the cash themselves where it matters.
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  p.wait(2300);
  const std::string l = missingConsonant(p);
  // The draws are queued after the spin and right before the call, so that the call is what uses
  // them and not the wheel.
  p.draws(drawsAtTheCall);
  ASSERT_TRUE(call(p, l));
}

// Everything the player could see or touch on the game screen, and the whole state.
std::string snapshot(Player& p, bool withDialog = false) {
  // The result is plain text, so two moments can be compared with one equality. Positions and
  // opacities are part of it, which means a snapshot taken while something still moves or fades
  // will differ from a later one.
  std::ostringstream o;
  p.dev->stage.screen("game")->forEach([&](Control& c) {
    const std::string path = c.path();
    // The quit dialog is left out by default, so that a comparison across its opening and closing
    // looks at the rest of the screen. Passing true takes it in.
    if (!withDialog && path.find("confirmQuitWindow") != std::string::npos) return;
    o << path << " " << c.x << "," << c.y << " a" << c.opacity << " v" << c.visible << " l"
      << c.look() << " [" << c.text << "]";
    // Listing the tap handlers makes a control that gained or lost one show up as a difference
    // even if it looks the same.
    for (const auto& t : c.taps()) o << " +" << t;
    o << "\n";
  });
  for (const auto& s : p.dev->stage.swipes()) o << "swipe " << s << "\n";
  o << stateJson(*p.game)["round"].dump() << "\n" << stateJson(*p.game)["profile"].dump();
  return o.str();
}

// ---- solved rounds ----

TEST(Results, ASolvedArcadeRoundBanksTheCashAndTheLifeBonus) {
  struct Case {
    int livesLost;
    std::int64_t extraLifeBonus;
    std::int64_t lifeBonus;
  };
  // The life bonus is the lives left times 50 plus the extra bonus, from ten lives at the start:
  // 10 * 50 = 500, 9 * 50 = 450, 10 * (50 + 25) = 750 and 8 * (50 + 50) = 800.
  for (const Case& c : {Case{0, 0, 500}, Case{1, 0, 450}, Case{0, 25, 750}, Case{2, 50, 800}}) {
    SCOPED_TRACE(std::to_string(c.livesLost) + " lost, extra " + std::to_string(c.extraLifeBonus));
    Player p;
    p.profile().totalCash = 1000;
    p.profile().extraLifeBonus = c.extraLifeBonus;
    startArcade(p, "SILVER MOON");
    for (int i = 0; i < c.livesLost; ++i) {
      miss(p);
      settle(p);
    }
    ASSERT_TRUE(spinAndStopOnAmount(p, "$525"));
    p.wait(2300);
    EXPECT_FALSE(call(p, "O")) << "a vowel is not offered after a spin";
    // M stands once in SILVER MOON, so the call brings the amount of the wheel exactly once, $525.
    ASSERT_TRUE(call(p, "M"));
    settle(p);
    // Read before the solving, which sets the round's cash back to 0. The results and
    // currentCashBox still show this amount afterwards, so it has to be kept for the checks.
    const std::int64_t cash = p.rs().cash;
    ASSERT_EQ(cash, 525);
    solveByTyping(p);
    const std::int64_t total = cash + c.lifeBonus;
    EXPECT_EQ(over(p).look(), 1);
    EXPECT_TRUE(p.rs().end);
    EXPECT_EQ(p.profile().totalCash, 1000 + total);
    EXPECT_EQ(p.rs().singleGameCash, total);
    EXPECT_EQ(p.rs().cash, 0);
    EXPECT_EQ(field(p, "currentRoundBox"), "Round 1");
    EXPECT_EQ(field(p, "roundBox"), money(cash));
    EXPECT_EQ(field(p, "lifeBonusBox"), money(c.lifeBonus));
    EXPECT_EQ(field(p, "roundTotalBox"), money(total));
    EXPECT_EQ(field(p, "gameTotalBox"), money(total));
    EXPECT_EQ(field(p, "totalBox"), money(1000 + total));
    EXPECT_EQ(gameControl(*p.game, "totalCashBox").text, money(1000 + total));
    EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, money(cash));
    EXPECT_EQ(p.profile().totalRoundsPlayed, 1);
    EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, 1);
    EXPECT_EQ(p.profile().totalCashWon, total);
    EXPECT_EQ(p.profile().bestRoundWin, total);
    EXPECT_EQ(p.profile().bestGameWin, 0) << "only a bonus round's results set the best game";
    EXPECT_TRUE(p.profile().continueData.empty());
    // Saved: a new process on the same store has it.
    p.restart();
    EXPECT_EQ(p.profile().totalCash, 1000 + total);
    EXPECT_EQ(p.profile().totalRoundsPlayed, 1);
  }
}

TEST(Results, AtTheLimitOf64BitsMoneyAndCountsStayThereInsteadOfWrapping) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  Player p;
  // This reference serves only up to the restart; after it the profile is fetched afresh.
  Profile& pr = p.profile();
  // Only 100 short of the limit, so that the winnings of the round are sure to run past it. Plain
  // signed addition would overflow there, which C++ leaves undefined.
  pr.totalCash = kMax - 100;
  pr.totalCashWon = pr.totalRoundsPlayed = pr.totalArcadeRoundsPlayed = kMax;
  pr.wheelBonus01 = kMax;  // every amount of the wheel at the limit
  // With ten lives this makes a life bonus of 10 * (50 + 50) = 1000, which then has to be added to
  // a round's cash already at the limit.
  pr.extraLifeBonus = 50;
  startArcade(p, "SILVER MOON");
  for (std::int64_t a : p.rs().slivers.amounts) EXPECT_EQ(a, kMax);
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  p.wait(2300);
  ASSERT_TRUE(call(p, "L"));
  settle(p);
  EXPECT_EQ(p.rs().cash, kMax);
  solveByTyping(p);
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(pr.totalCash, kMax);
  EXPECT_EQ(pr.totalCashWon, kMax);
  EXPECT_EQ(pr.totalRoundsPlayed, kMax);
  EXPECT_EQ(pr.totalArcadeRoundsPlayed, kMax);
  EXPECT_EQ(pr.bestRoundWin, kMax);
  EXPECT_EQ(p.rs().singleGameCash, kMax);
  EXPECT_EQ(field(p, "totalBox"), money(kMax));
  // Saved as it stands and loaded back unchanged.
  p.restart();
  EXPECT_EQ(p.profile().totalCash, kMax);
  EXPECT_EQ(p.profile().totalCashWon, kMax);
  // The largest value must also pass the loading of the store as a valid number and not be taken
  // for damage.
  EXPECT_FALSE(p.in().profileStore.damage().damaged);
}

TEST(Results, ALookOnePanelAnswersOnlyToASwipeDownWhichStartsTheNextRoundWithFullLives) {
  Player p;
  startArcadeDealt(p, "SILVER MOON", {"normal", "normal", "crazyWheel", "respin"});
  // One life is lost first, so that the 10 after the swipe proves a refill and not a count that
  // was never touched.
  miss(p);
  settle(p);
  ASSERT_EQ(p.rs().lifeCounter, 9);
  solveByTyping(p);
  // The panel must have come to rest before the snapshot, or its own movement would make the
  // comparisons below fail.
  p.wait(1200);
  const std::string before = snapshot(p);
  for (auto [dx, dy] : {std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
    p.swipe(dx, dy);
    p.wait(50);
    EXPECT_EQ(snapshot(p), before) << "swipe " << dx << "," << dy;
  }
  // Reading the sounds also empties the list, so the check further down hears only what the swipe
  // set off. The other tests drop earlier sounds in the same way.
  p.sounds();
  p.swipe(0, 1);
  EXPECT_FALSE(p.rs().end);
  // The round is counted from 0 in the state and from 1 on the screen, so 1 here goes with ROUND 2
  // below.
  EXPECT_EQ(p.rs().round, 1);
  EXPECT_EQ(p.rs().lifeCounter, 10);
  EXPECT_EQ(gameControl(*p.game, "lifeBox").text, "LIVES: 10");
  EXPECT_EQ(gameControl(*p.game, "roundBox").text, "ROUND 2 : NORMAL");
  EXPECT_GT(over(p).y, p.in().motion.h) << "the panel leaves at once";
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  EXPECT_EQ(p.rs().cash, 0);
  EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, "$0");
  EXPECT_EQ(hiddenLetters(p).size(), 10u);
  EXPECT_TRUE(p.rs().usedLetters.empty());
  p.wait(2000);
  // layoutY is a control's resting place: being equal to it means that the move in is over.
  EXPECT_EQ(wheel(p).y, wheel(p).layoutY);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  // Round 3 is a crazy wheel: its notice first.
  solveByTyping(p);
  p.wait(1200);
  p.swipe(0, 1);
  EXPECT_EQ(gameControl(*p.game, "roundBox").text, "ROUND 3 : CRAZY WHEEL");
  p.wait(2000);
  EXPECT_EQ(gameControl(*p.game, "gameNotice").look(), 2);
  EXPECT_EQ(gameControl(*p.game, "gameNotice").y, gameControl(*p.game, "gameNotice").layoutY);
  EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
  // A sideways swipe is what spins the wheel, so the speed staying at 0 shows that the notice
  // holds the spin back until it is dismissed.
  p.swipe(1, 0);
  EXPECT_EQ(p.rs().speed, 0);
  dismissNotice(p);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Results, ASpinStartedBeforeTheNextRoundsWheelArrivesKeepsTheOtherControlsShut) {
  Player p;
  p.profile().audio = 2;
  startArcadeDealt(p, "SILVER MOON", {"normal", "normal", "crazyWheel", "respin"});
  solveByTyping(p);
  p.wait(1200);
  p.swipe(0, 1);
  p.wait(300);
  // The wheel is still on its way in; the round's handlers are live, so a sideways swipe spins.
  p.draws({0.99, 0.1});  // speed 17, reduction 0.1: a long spin
  p.swipe(1, 0);
  // Both checks of the speed are ASSERTs because the test means nothing without a spin that starts
  // before the wheel arrives and outlasts the arrival.
  ASSERT_GT(p.rs().speed, 0);
  p.wait(2000);  // the wheel has arrived; the spin goes on
  ASSERT_GT(p.rs().speed, 0);
  // The spin takes the handlers off, and the arrival of the wheel in the middle of it must not put
  // them back.
  EXPECT_FALSE(p.in().wheel.spinHandlersAttached())
      << "no quit, vowel, solve or power-up while turning";
  p.sounds();
  p.tapCaption("SOLVE");
  // The tap on SOLVE must not arm ENTER either, since that would let the player solve while the
  // wheel turns.
  EXPECT_FALSE(gameControl(*p.game, "enterBtn").hasTap("checkIfSolved"));
  EXPECT_EQ(invariantProblems(*p.game), "");
  waitForStop(p);
}

TEST(Results, FreePlayRoundsBankNothingAndOfferAnotherRoundOfTheSameType) {
  for (const std::string caption : {"NORMAL ROUND", "CRAZY WHEEL", "RESPIN"}) {
    SCOPED_TRACE(caption);
    Player p;
    p.profile().totalCash = 700;
    startFreePlay(p, caption, "SILVER MOON");
    const std::string type = typeName(p.rs().gameType);
    if (type != "normal") dismissNotice(p);
    ASSERT_TRUE(playOneSpin(p));
    // The test does not choose where this spin stops, so the boxes are compared with whatever cash
    // the round holds now.
    const std::int64_t cash = p.rs().cash;
    p.sounds();
    solveByTyping(p);
    EXPECT_TRUE(heard(p.sounds(), "Applause"));
    EXPECT_EQ(over(p).look(), 2);
    EXPECT_FALSE(over(p).child("bonusEnvelope")->visible);
    EXPECT_EQ(over(p).child("bonusEnvelope")->look(), 1);
    EXPECT_EQ(p.profile().totalCash, 700);
    EXPECT_EQ(field(p, "currentRoundBox"), "Free Play");
    EXPECT_EQ(field(p, "roundBox"), money(cash));
    EXPECT_EQ(field(p, "lifeBonusBox"), "$0");
    EXPECT_EQ(field(p, "roundTotalBox"), money(cash));
    EXPECT_EQ(field(p, "gameTotalBox"), money(cash));
    EXPECT_EQ(field(p, "totalBox"), "$700");
    EXPECT_EQ(field(p, "earnedBox"), "");
    // A free round adds to the count of all rounds but not to the arcade count or the money
    // figures. The second one below brings the count to 2.
    EXPECT_EQ(p.profile().totalRoundsPlayed, 1);
    EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, 0);
    EXPECT_EQ(p.profile().totalCashWon, 0);
    EXPECT_EQ(p.profile().bestRoundWin, 0);
    EXPECT_EQ(p.rs().lifeCounter, 10) << "free play loses no life";
    p.wait(1200);
    // Sideways swipes do nothing; a swipe up deals another round of the same type.
    p.swipe(1, 0);
    EXPECT_TRUE(p.rs().end);
    p.swipe(0, -1);
    EXPECT_FALSE(p.rs().end);
    EXPECT_EQ(typeName(p.rs().gameType), type);
    EXPECT_EQ(modeName(p.rs().gameMode), "freePlay");
    EXPECT_EQ(p.rs().round, 0);
    EXPECT_EQ(p.rs().singleGameCash, 0);
    EXPECT_EQ(hiddenLetters(p).size(), 10u);
    EXPECT_GT(over(p).y, p.in().motion.h);
    if (type != "normal") {
      p.wait(1200);
      EXPECT_EQ(gameControl(*p.game, "gameNotice").y, gameControl(*p.game, "gameNotice").layoutY);
      dismissNotice(p);
    } else {
      p.wait(2000);
    }
    EXPECT_EQ(wheel(p).y, wheel(p).layoutY);
    EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
    // This one to the panel again, and down to the main menu.
    solveByTyping(p);
    EXPECT_EQ(over(p).look(), 2);
    EXPECT_EQ(p.profile().totalRoundsPlayed, 2);
    p.wait(1200);
    // From this panel a swipe down leads to the main menu, while on the panel of a solved arcade
    // round the same swipe starts the next round.
    p.swipe(0, 1);
    EXPECT_EQ(p.screen(), "mainMenu");
    EXPECT_EQ(p.rs().round, 0);
    EXPECT_EQ(p.rs().cash, 0);
    EXPECT_EQ(p.rs().singleGameCash, 0);
    EXPECT_FALSE(p.rs().end);
    EXPECT_TRUE(p.profile().continueData.empty());
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

// ---- lives ----

TEST(Lives, ABustEmptiesTheCashAndCostsALifeOnlyInAnArcadeGame) {
  for (bool freePlay : {true, false}) {
    SCOPED_TRACE(freePlay ? "free play" : "arcade");
    Player p;
    if (freePlay)
      startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
    else
      startArcade(p, "SILVER MOON");
    ASSERT_TRUE(spinAndStopOnAmount(p, "$525"));
    p.wait(2300);
    // S stands once in the phrase, so exactly $525 is at stake when the wheel stops on BUST. The
    // result of the call is not checked here; the ASSERT on the cash covers it.
    call(p, "S");
    settle(p);
    ASSERT_EQ(p.rs().cash, 525);
    p.sounds();
    ASSERT_TRUE(spinAndStopOnLook(p, 2));
    EXPECT_EQ(spinBoxText(p), "BUST");
    EXPECT_EQ(p.rs().cash, 0);
    EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, "$0");
    EXPECT_EQ(p.rs().lifeCounter, freePlay ? 10 : 9);
    EXPECT_EQ(gameControl(*p.game, "lifeBox").text, freePlay ? "LIVES: 10" : "LIVES: 9");
    const auto sounds = p.sounds();
    EXPECT_TRUE(heard(sounds, "Bankrupt"));
    EXPECT_TRUE(heard(sounds, "Aww"));
    EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 1);
    EXPECT_TRUE(p.in().wheel.spinHandlersAttached()) << "the wheel is ready again";
    EXPECT_FALSE(p.rs().end);
    // The vowel button is not refreshed by the bust: it still looks ready, and a press tells.
    EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 1);
    p.sounds();
    EXPECT_TRUE(p.tap("buyVowelBtn"));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
    EXPECT_EQ(p.feedback(), "NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $475");
    EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 0.2);
  }
}

TEST(Lives, AMissedLetterInFreePlayCostsNoLife) {
  Player p;
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  // Eleven misses are one more than the ten lives, so the round would have ended if each miss cost
  // a life.
  for (int i = 0; i < 11; ++i) {
    miss(p);
    settle(p);
  }
  EXPECT_EQ(p.rs().lifeCounter, 10);
  EXPECT_FALSE(p.rs().end);
}

TEST(Lives, TheLastLifeIsSparedByTheRescueDrawUpToTheChance) {
  // Every draw from 1 to 100 once: exactly the chance in percent spares the life.
  for (std::int64_t extraChance : {0, 2, 4}) {
    SCOPED_TRACE(extraChance);
    Player p;
    p.profile().audio = 2;
    p.profile().extraChance = extraChance;
    startArcade(p, "SILVER MOON");
    int spared = 0;
    std::int64_t highestSpared = 0;
    for (std::int64_t d = 1; d <= 100; ++d) {
      // Set back on every pass, because a draw that does not spare the life leads to a new game,
      // which begins with full lives.
      p.rs().lifeCounter = 1;
      // The value lies in the middle of its hundredth, away from the borders where rounding could
      // tip it over. For d = 12 it is 0.115, and for d = 100 it is 0.995.
      p.draws({(static_cast<double>(d) - 0.5) / 100});
      p.in().results.loseLife();
      if (p.rs().lifeCounter == 1) {
        ++spared;
        highestSpared = d;
        EXPECT_FALSE(p.rs().end);
      } else {
        EXPECT_TRUE(p.rs().end);
        p.wait(1200);
        p.swipe(0, -1);  // a new game
        ASSERT_FALSE(p.rs().end);
      }
    }
    // The draws are all different, so the count and the highest spared draw being equal proves
    // that the spared ones are exactly 1 up to that number, without a gap. With an extraChance of
    // 2 these are 1 to 14.
    EXPECT_EQ(spared, 12 + extraChance);
    EXPECT_EQ(highestSpared, 12 + extraChance);
  }
}

TEST(Lives, AboutTwelveLastLivesInAHundredAreSpared) {
  // Seeded draws over many last lives; the bound is wide (mean 600, sd about 23).
  Player p(2024);
  p.profile().audio = 2;
  startArcade(p, "SILVER MOON");
  int spared = 0;
  const int trials = 5000;
  for (int i = 0; i < trials; ++i) {
    p.rs().lifeCounter = 1;
    // A life that is not spared ends the game, so the flag is cleared by hand along with the life
    // count. This keeps the thousands of trials free of panels and swipes.
    p.rs().end = false;
    p.in().results.loseLife();
    if (p.rs().lifeCounter == 1) ++spared;
  }
  // Both bounds lie 120 away from the mean, more than five standard deviations, so a chance of 12
  // in 100 stays well inside them.
  EXPECT_GT(spared, 480);
  EXPECT_LT(spared, 720);
}

TEST(Lives, ASparedLastLifeKeepsTheGameGoing) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.rs().lifeCounter = 1;
  p.sounds();
  miss(p, {0.0, 0.115});  // the key's sound; the rescue draw 12
  EXPECT_EQ(p.rs().lifeCounter, 1);
  EXPECT_FALSE(p.rs().end);
  const auto sounds = p.sounds();
  EXPECT_TRUE(heard(sounds, "Chance"));
  EXPECT_TRUE(heard(sounds, "Buzzard"));
  EXPECT_TRUE(gameControl(*p.game, "notifier").timeline.playing);
  settle(p);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  EXPECT_EQ(wheel(p).y, wheel(p).layoutY);
}

// Plays an arcade game whose first round is solved and whose second is lost by lives.
struct LostGame {
  Player p;
  std::int64_t roundOneTotal = 0;
  // A copy taken once the second round has begun, so that a test can tell what the lost round
  // alone changed in the statistics.
  Profile statsBefore;
  // The checks in here are EXPECTs because an ASSERT returns from its function in a way a
  // constructor does not allow. A setup that goes wrong is therefore reported but still runs to
  // the end.
  explicit LostGame(bool lastByBankrupt) {
    p.profile().totalCash = 300;
    startArcadeDealt(p, "SILVER MOON", {"normal", "normal", "crazyWheel", "respin"});
    EXPECT_TRUE(spinAndStopOnAmount(p, "$525"));
    p.wait(2300);
    call(p, "S");
    settle(p);
    solveByTyping(p);
    // The $525 for the single S plus the life bonus of ten lives at 50 each, 1025 together.
    roundOneTotal = 525 + 500;
    p.wait(1200);
    p.swipe(0, 1);
    p.wait(2000);
    statsBefore = p.profile();
    // The new round starts with ten lives again, so nine misses bring it down to the last one.
    while (p.rs().lifeCounter > 1) {
      miss(p);
      settle(p);
    }
    // The quit dialog is left open: it goes with the game.
    EXPECT_TRUE(p.tapCaption("QUIT"));
    p.sounds();
    if (lastByBankrupt) {
      // The rescue draw comes in the stopping tick itself.
      EXPECT_TRUE(spinAndStopOn(p, [&](Control& w) {
        if (w.look() == 2) p.draws({0.99});
        return w.look() == 2;
      }));
    } else {
      // The first draw goes to the key's sound and only the second to the rescue, so the order of
      // the two matters.
      miss(p, {0.0, 0.99});
    }
  }
};

TEST(Lives, LosingTheLastLifeShowsTheOutOfLivesPanelAndRecordsNothing) {
  for (bool byBankrupt : {false, true}) {
    SCOPED_TRACE(byBankrupt ? "bankrupt" : "a missed letter");
    LostGame g(byBankrupt);
    Player& p = g.p;
    EXPECT_EQ(p.rs().lifeCounter, 0);
    EXPECT_TRUE(p.rs().end);
    EXPECT_EQ(over(p).look(), 4);
    EXPECT_EQ(gameControl(*p.game, "lifeBox").text, "LIVES: 0");
    EXPECT_EQ(field(p, "currentRoundBox"), "Round 2");
    EXPECT_EQ(field(p, "roundBox"), "$0");
    EXPECT_EQ(field(p, "lifeBonusBox"), "$0");
    EXPECT_EQ(field(p, "roundTotalBox"), "$0");
    // The game total keeps what round one brought, while the round's own boxes are at $0. Together
    // with the 300 from the start the total is 300 + 1025, shown as $1,325.
    EXPECT_EQ(field(p, "gameTotalBox"), money(g.roundOneTotal));
    EXPECT_EQ(field(p, "totalBox"), money(300 + g.roundOneTotal));
    // The card names the phrase; the board keeps what was hidden covered.
    EXPECT_EQ(field(p, "phraseBox"), "THE PHRASE WAS\n" + roundPuzzle(p.rs()).second);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c)
        if (p.rs().holder.states[r][c] == kHidden) {
          EXPECT_EQ(tileAt(p, r, c).lookName(), "hide") << r << "," << c;
        }
    const auto sounds = p.sounds();
    EXPECT_TRUE(heard(sounds, "Aww"));
    // A bust with lives left plays this sound together with Aww, as an earlier test checks. The
    // bust that costs the last life plays Aww without it.
    EXPECT_FALSE(heard(sounds, "Bankrupt"));
    if (byBankrupt) {
      EXPECT_EQ(spinBoxText(p), "BUST");
      EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, "$0");
    }
    // Nothing is counted and the round's cash is not banked.
    EXPECT_EQ(p.profile().totalCash, 300 + g.roundOneTotal);
    EXPECT_EQ(p.profile().totalRoundsPlayed, g.statsBefore.totalRoundsPlayed);
    EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, g.statsBefore.totalArcadeRoundsPlayed);
    EXPECT_EQ(p.profile().totalCashWon, g.statsBefore.totalCashWon);
    EXPECT_EQ(p.profile().bestRoundWin, g.statsBefore.bestRoundWin);
    EXPECT_EQ(p.profile().bestGameWin, 0);
    EXPECT_TRUE(p.profile().continueData.empty());
    EXPECT_FALSE(gameControl(*p.game, "confirmQuitWindow").visible);
    p.wait(1300);
    EXPECT_EQ(over(p).y, over(p).layoutY);
    // The wheel moves out for the calling of a letter, so only a game lost by a missed letter
    // finds it away and has to show that it does not come back.
    if (!byBankrupt) {
      EXPECT_GT(wheel(p).y, p.in().motion.h) << "the wheel stays out";
      for (Control* c : p.in().ui.game.spinControls())
        EXPECT_GT(c->y, p.in().motion.h) << c->name();
    }
    // No control of the round answers any more: a finger on every spot of the stage finds
    // nothing to do but the panel.
    const std::string before = snapshot(p);
    p.sounds();
    // A grid of 48 by 80 taps, ten apart, which hits any showing control at least ten wide and ten
    // high.
    for (double y = 5; y < 800; y += 10)
      for (double x = 5; x < 480; x += 10) p.dev->stage.tapAt(x, y);
    // Work that the taps may have put off is run before the comparison, so that a late reaction
    // cannot slip past it.
    p.dev->scheduler.runDue();
    EXPECT_TRUE(p.sounds().empty());
    EXPECT_EQ(snapshot(p), before);
    p.swipe(1, 0);
    p.swipe(-1, 0);
    EXPECT_EQ(snapshot(p), before) << "sideways swipes do nothing";
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

TEST(Lives, ALostGameCannotBeContinuedAndASwipeDownGoesToTheMainMenu) {
  LostGame g(false);
  Player& p = g.p;
  p.wait(1300);
  p.swipe(0, 1);
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(p.rs().round, 0);
  EXPECT_EQ(p.rs().singleGameCash, 0);
  EXPECT_EQ(p.rs().cash, 0);
  EXPECT_FALSE(p.rs().end);
  EXPECT_TRUE(p.profile().continueData.empty());
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  EXPECT_EQ(p.dev->stage.screen("playMenu")->find("btn02")->opacity, 0.2);
  p.tapCaption("CONTINUE");
  EXPECT_EQ(p.screen(), "playMenu");
  // Nor in a new process.
  p.restart();
  EXPECT_TRUE(p.profile().continueData.empty());
  EXPECT_EQ(p.profile().totalCash, 300 + g.roundOneTotal);
  // Only the solved first round is counted, also after loading; the lost second one left no trace.
  EXPECT_EQ(p.profile().totalRoundsPlayed, 1);
}

TEST(Lives, ASwipeUpAfterALostGameStartsANewOne) {
  LostGame g(false);
  Player& p = g.p;
  p.wait(1300);
  p.sounds();
  p.swipe(0, -1);
  EXPECT_EQ(p.screen(), "game");
  EXPECT_FALSE(p.rs().end);
  EXPECT_EQ(p.rs().round, 0);
  EXPECT_EQ(p.rs().cash, 0);
  EXPECT_EQ(p.rs().singleGameCash, 0);
  EXPECT_EQ(p.rs().lifeCounter, 10);
  EXPECT_EQ(gameControl(*p.game, "lifeBox").text, "LIVES: 10");
  // Four rounds and the bonus round.
  EXPECT_EQ(p.rs().gameFlow.size(), 5u);
  EXPECT_GT(over(p).y, p.in().motion.h);
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  EXPECT_EQ(hiddenLetters(p).size(), 10u);
  p.wait(2200);
  // The deal fixed by the test was for the lost game. The new one may open with any type of round,
  // and one with a notice needs it dismissed before the wheel can be spun.
  if (typeName(p.rs().gameType) != "normal") dismissNotice(p);
  EXPECT_EQ(wheel(p).y, wheel(p).layoutY);
  for (Control* c : p.in().ui.game.spinControls()) EXPECT_EQ(c->y, c->layoutY) << c->name();
  EXPECT_TRUE(playOneSpin(p));
  EXPECT_EQ(invariantProblems(*p.game), "");
}

// ---- the quit dialog ----

TEST(QuitDialog, NoLeavesTheRoundExactlyAsItWas) {
  Player p;
  startArcade(p, "SILVER MOON");
  ASSERT_TRUE(spinAndStopOnAmount(p, "$105"));
  p.wait(2300);
  call(p, "S");
  settle(p);
  // Everything has to be at rest here, because the same snapshot is compared after the dialog has
  // come and gone.
  p.wait(1000);
  const std::string before = snapshot(p);
  p.sounds();
  ASSERT_TRUE(p.tapCaption("QUIT"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
  Control& dialog = gameControl(*p.game, "confirmQuitWindow");
  EXPECT_TRUE(dialog.visible);
  EXPECT_EQ(dialog.child("btn01")->child("textBox")->text, "YES");
  EXPECT_EQ(dialog.child("btn02")->child("textBox")->text, "NO");
  ASSERT_TRUE(p.tapCaption("NO"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
  EXPECT_FALSE(dialog.visible);
  // Hiding the dialog is not enough: its buttons must also lose their handlers, so that nothing
  // can answer YES once the dialog is closed.
  EXPECT_FALSE(dialog.child("btn01")->hasAnyTap());
  EXPECT_FALSE(dialog.child("btn02")->hasAnyTap());
  p.wait(1000);
  EXPECT_EQ(snapshot(p), before);
  EXPECT_TRUE(playOneSpin(p)) << "and play goes on";
}

TEST(QuitDialog, YesDuringASpinStopsItAndKeepsTheRoundForContinue) {
  Player p;
  startArcade(p, "SILVER MOON");
  ASSERT_TRUE(spinAndStopOnAmount(p, "$105"));
  p.wait(2300);
  call(p, "S");
  settle(p);
  ASSERT_TRUE(p.tapCaption("QUIT"));
  ASSERT_TRUE(p.tap("spinBtn")) << "the dialog does not block the wheel";
  p.wait(700);
  ASSERT_GT(p.rs().speed, 0);
  ASSERT_TRUE(p.tapCaption("YES"));
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(p.rs().speed, 0);
  const ContinueData& cd = p.profile().continueData;
  ASSERT_FALSE(cd.empty());
  EXPECT_EQ(cd.cash, 105);
  EXPECT_EQ(cd.usedLetters, std::vector<std::string>{"S"});
  EXPECT_EQ(cd.lifeCounter, 10);
  p.wait(500);  // fades under way finish, as animations do
  const std::string state = stateJson(*p.game)["round"].dump();
  const std::string game = snapshot(p, true);
  p.sounds();
  // Long enough for a spin that was not really stopped to give itself away, by a changed state or
  // by the clicks looked for below.
  p.wait(30000);
  EXPECT_EQ(stateJson(*p.game)["round"].dump(), state)
      << "nothing changes once the game screen is gone";
  EXPECT_EQ(snapshot(p, true), game);
  // rfind with position 0 matches at the start only, so this rejects every sound whose name begins
  // with Click.
  for (const auto& s : p.sounds()) EXPECT_NE(s.rfind("Click", 0), 0u) << "the wheel has stopped";
  EXPECT_EQ(invariantProblems(*p.game), "");
  // CONTINUE brings the round back with the wheel ready.
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  ASSERT_TRUE(p.tapCaption("CONTINUE"));
  EXPECT_EQ(p.rs().cash, 105);
  // Ten places for the ten letters of SILVER MOON, the space left out, with only the called S
  // open.
  EXPECT_EQ(boardText(p), "S_________");
  EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 1);
  EXPECT_TRUE(playOneSpin(p));
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(QuitDialog, ARoundThatEndsWhileTheDialogIsOpenTakesTheDialogAway) {
  // The dialog does not block the round, so a round can end under it. A "YES" on a finished
  // round would keep it for CONTINUE and let it be banked twice.
  for (bool byCall : {false, true}) {
    SCOPED_TRACE(byCall ? "solved by a call" : "solved by ENTER");
    Player p;
    startArcade(p, "RHYTHM");
    // RHYTHM holds no A, E, I, O or U, and after these four calls only the M is hidden. One more
    // call can then end the round while the dialog is open.
    for (const std::string l : {"R", "H", "Y", "T"}) {
      ASSERT_TRUE(spinAndStopOnLook(p, 1));
      p.wait(2300);
      call(p, l);
      settle(p);
    }
    ASSERT_TRUE(p.tapCaption("QUIT"));
    Control& dialog = gameControl(*p.game, "confirmQuitWindow");
    Control& yes = *dialog.child("btn01");
    if (byCall) {
      ASSERT_TRUE(spinAndStopOnLook(p, 1));
      p.wait(2300);
      call(p, "M");
    } else {
      solveByTyping(p);
    }
    ASSERT_TRUE(p.rs().end);
    EXPECT_FALSE(dialog.visible);
    EXPECT_FALSE(yes.hasAnyTap());
    p.wait(1200);
    // The tap goes to the spot where YES was and not to the button by its caption, so it would
    // also find a button that is hidden but still answers.
    p.dev->stage.tapAt(yes.stageX() + yes.width / 2, yes.stageY() + yes.height / 2);
    EXPECT_EQ(p.screen(), "game");
    EXPECT_TRUE(p.profile().continueData.empty());
    // The next round is the one a quit keeps.
    p.swipe(0, 1);
    p.wait(2200);
    if (typeName(p.rs().gameType) != "normal") dismissNotice(p);
    ASSERT_TRUE(p.tapCaption("QUIT"));
    ASSERT_TRUE(p.tapCaption("YES"));
    EXPECT_EQ(p.screen(), "mainMenu");
    // Counted from 0, this is the second round: what is kept for CONTINUE is the round after the
    // finished one.
    EXPECT_EQ(p.profile().continueData.round, 1);
  }
}

// ---- whole games ----

TEST(WholeGame, AnArcadeGameRunsItsFourRoundsToTheBonusRound) {
  for (std::uint64_t seed : {3, 11, 29}) {
    SCOPED_TRACE(seed);
    Player p(seed);
    startArcade(p, "TWO OLD OWLS SAT ON A BRANCH", "normal");
    // Running sums kept beside the game's own. The profile starts with no cash, so bank and game
    // stay equal, and best holds the highest single round with its life bonus.
    std::int64_t bank = 0, game = 0, best = 0;
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(round + 1);
      const std::string type = typeName(p.rs().gameType);
      EXPECT_EQ(type, flowNames(p.rs().gameFlow)[static_cast<std::size_t>(round)]);
      const std::string name = type == "normal"       ? "NORMAL"
                               : type == "crazyWheel" ? "CRAZY WHEEL"
                                                      : "RESPIN";
      EXPECT_EQ(gameControl(*p.game, "roundBox").text,
                "ROUND " + std::to_string(round + 1) + " : " + name);
      EXPECT_EQ(gameControl(*p.game, "lifeBox").text, "LIVES: 10");
      EXPECT_EQ(gameControl(*p.game, "levelBox").text,
                p.rs().gamePuzzles[static_cast<std::size_t>(round)].first);
      if (type != "normal") {
        p.wait(1200);
        EXPECT_EQ(gameControl(*p.game, "gameNotice").look(), type == "crazyWheel" ? 2 : 3);
        EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
        dismissNotice(p);
      }
      EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
      for (int spin = 0; spin < 3 && p.rs().lifeCounter > 0; ++spin) ASSERT_TRUE(playOneSpin(p));
      ASSERT_FALSE(p.rs().end);
      const std::int64_t cash = p.rs().cash;
      // Taken before the solving, from the lives still left. With no extra bonus in the profile
      // each life is worth 50, so nine lives give 450.
      const std::int64_t lifeBonus = p.rs().lifeCounter * 50;
      p.sounds();
      solveByTyping(p);
      EXPECT_TRUE(heard(p.sounds(), "Applause"));
      bank += cash + lifeBonus;
      game += cash + lifeBonus;
      best = std::max(best, cash + lifeBonus);
      EXPECT_EQ(over(p).look(), 1);
      EXPECT_EQ(field(p, "currentRoundBox"), "Round " + std::to_string(round + 1));
      EXPECT_EQ(field(p, "roundTotalBox"), money(cash + lifeBonus));
      EXPECT_EQ(field(p, "gameTotalBox"), money(game));
      EXPECT_EQ(field(p, "totalBox"), money(bank));
      EXPECT_EQ(p.profile().totalCash, bank);
      EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, round + 1);
      EXPECT_EQ(p.profile().bestRoundWin, best);
      EXPECT_EQ(invariantProblems(*p.game), "");
      p.wait(1200);
      p.swipe(0, 1);
      p.wait(2000);
    }
    // The bonus round: its notice and envelopes, no wheel.
    EXPECT_EQ(p.rs().round, 4);
    EXPECT_EQ(typeName(p.rs().gameType), "bonus");
    EXPECT_EQ(gameControl(*p.game, "roundBox").text, "ROUND 5 : BONUS");
    EXPECT_EQ(gameControl(*p.game, "levelBox").text, "THING");
    EXPECT_EQ(gameControl(*p.game, "gameNotice").look(), 1);
    EXPECT_EQ(gameControl(*p.game, "gameNotice").y, gameControl(*p.game, "gameNotice").layoutY);
    EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
    // The wheel and its controls must stay below the stage in this round, where a swipe must not
    // spin either.
    EXPECT_GT(wheel(p).y, p.in().motion.h);
    for (Control* c : p.in().ui.game.spinControls())
      EXPECT_GT(c->y, p.in().motion.h) << c->name();
    const std::string envelopes = "BONUS";
    // The envelopes are named from bonus01 to bonus05 and carry the letters of BONUS in order, so
    // the letter's index is one less than the number in the name.
    for (int i = 1; i <= 5; ++i) {
      Control& e = gameControl(*p.game, "bonus0" + std::to_string(i));
      EXPECT_EQ(e.child("textBox")->text,
                std::string(1, envelopes[static_cast<std::size_t>(i - 1)]));
      EXPECT_TRUE(e.hasTap("activateBonus"));
      EXPECT_EQ(e.y, e.layoutY);
    }
    p.swipe(1, 0);
    EXPECT_EQ(p.rs().speed, 0) << "no spin in the bonus round";
    // Four banked rounds do not yet make a best game; that figure waits for the results of the
    // bonus round.
    EXPECT_EQ(p.profile().bestGameWin, 0);
    EXPECT_EQ(p.rs().singleGameCash, game);
    EXPECT_EQ(p.profile().totalRoundsPlayed, 4);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

}  // namespace
