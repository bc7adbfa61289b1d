// The bonus round as a player meets it: the envelopes and the prize, the given and the chosen
// letters, the countdown with its sounds, a pause in it, the end by ENTER or at 0:00, the
// envelope reveal with its flurry, and what a won or lost bonus round does to an arcade game.
#include <algorithm>

#include "bonus/bonus.hpp"
#include "effects/particles.hpp"
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

// The bonus puzzle of the fixture catalogues is "MOSS GLOW": with R S T L N E given, the player
// still has M, O, G, O and W to find.
const std::vector<std::string> kMossGlowHidden = {"M", "O", "G", "O", "W"};

int count(const std::vector<std::string>& sounds, const std::string& name) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// From the main menu to the envelopes of a free-play bonus round.
void startFreeBonus(Player& p) {
  p.in().catalogue = onePhrase("LANTERN");
  p.freePlayRound("BONUS ROUND");
  p.wait(1500);
}

// Taps an envelope with the prize draw queued, and waits for the letter picker.
void pickEnvelope(Player& p, int envelope = 1, double prizeDraw = 0.0) {
  p.draws({prizeDraw});
  ASSERT_TRUE(p.tap("bonus0" + std::to_string(envelope)));
  p.wait(2500);
}

// Five consonants and a vowel; returns the feedback line after each.
std::vector<std::string> chooseLetters(Player& p, const std::vector<std::string>& consonants,
                                       const std::string& vowel) {
  std::vector<std::string> messages;
  for (const auto& c : consonants) {
    EXPECT_TRUE(call(p, c)) << c;
    messages.push_back(p.feedback());
  }
  if (!vowel.empty()) {
    EXPECT_TRUE(call(p, vowel)) << vowel;
  }
  return messages;
}

// Up to the running countdown: an envelope, letters that find nothing, the solve controls in.
void toCountdown(Player& p, int envelope = 1, double prizeDraw = 0.0) {
  pickEnvelope(p, envelope, prizeDraw);
  chooseLetters(p, {"B", "C", "D", "F", "H"}, "A");
  p.wait(1500);
  ASSERT_GT(p.rs().bonusTimerLength, 0) << "the countdown has not started";
}

// The four rounds of an arcade game, each solved by typing; returns the bank's gain.
std::int64_t playFourRounds(Player& p) {
  startArcadeDealt(p, "LANTERN", {"normal", "respin", "crazyWheel", "normal"});
  const std::int64_t before = p.profile().totalCash;
  for (int r = 0; r < 4; ++r) {
    if (p.rs().gameType != RoundType::Normal) dismissNotice(p);
    p.wait(2500);
    solveByTyping(p);
    p.wait(1500);
    EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 1) << "round " << r + 1;
    p.swipe(0, 1);
  }
  EXPECT_TRUE(bonusRound(p.rs(), p.in().tuning));
  p.wait(1500);
  return p.profile().totalCash - before;
}

}  // namespace

TEST(BonusRules, PrizesAndCountdownStarts) {
  const std::pair<std::int64_t, std::int64_t> prizes[] = {{2000, 2500}, {2250, 2813}, {2500, 3125},
                                                          {2750, 3438}, {3000, 3750}, {3250, 4063},
                                                          {3500, 4375}};
  for (auto [drawn, prize] : prizes) {
    EXPECT_EQ(bonusPrize(drawn, true), prize) << drawn;
    EXPECT_EQ(bonusPrize(drawn, false), drawn);
  }
  const std::pair<std::int64_t, std::int64_t> starts[] = {{0, 32}, {2, 34}, {3, 35}, {5, 37}};
  for (auto [extra, seconds] : starts) EXPECT_EQ(bonusSeconds(extra, true), seconds) << extra;
  EXPECT_EQ(countdownText(32), "0:32");
  EXPECT_EQ(countdownText(10), "0:10");
  EXPECT_EQ(countdownText(9), "0:09");
  EXPECT_EQ(countdownText(0), "0:00");
}

TEST(BonusRound, TheEnvelopesAreTheOnlyThingToTap) {
  Player p;
  startFreeBonus(p);
  EXPECT_EQ(gameControl(*p.game, "gameNotice").look(), 1);
  const char* captions[5] = {"B", "O", "N", "U", "S"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(gameControl(*p.game, "bonus0" + std::to_string(i + 1) + ".textBox").text,
              captions[i]);
  // No spin, no quit, no power-ups, no vowel to buy, and swipes do nothing.
  for (const char* path : {"spinBtn", "closeBtn", "powerUpsBtn", "buyVowelBtn", "solveBtn"})
    EXPECT_FALSE(p.tap(path)) << path;
  p.swipe(1, 0);
  p.swipe(0, -1);
  p.swipe(0, 1);
  EXPECT_EQ(p.rs().speed, 0);
  EXPECT_EQ(p.screen(), "game");
  EXPECT_FALSE(p.rs().end);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(BonusRound, ThePrizeDependsOnTheDrawNotOnTheEnvelope) {
  const std::int64_t prizes[7] = {2500, 2813, 3125, 3438, 3750, 4063, 4375};
  const char* captions[5] = {"B", "O", "N", "U", "S"};
  for (int k = 0; k < 7; ++k)
    for (int envelope = 1; envelope <= 5; ++envelope) {
      Player p;
      startFreeBonus(p);
      p.sounds();
      pickEnvelope(p, envelope, (k + 0.5) / 7);
      EXPECT_EQ(p.rs().bonusValue, prizes[k]) << "draw " << k << ", envelope " << envelope;
      EXPECT_EQ(p.rs().bonusSelection, captions[envelope - 1]);
      EXPECT_TRUE(heard(p.sounds(), "Zing"));
      // The envelopes have gone and answer no more.
      for (int e = 1; e <= 5; ++e)
        EXPECT_FALSE(gameControl(*p.game, "bonus0" + std::to_string(e)).hasAnyTap());
    }
}

TEST(BonusRound, GivenLettersThenFiveConsonantsAndAVowelAppearAllAtOnce) {
  Player p;
  startFreeBonus(p);
  pickEnvelope(p);
  EXPECT_EQ(p.rs().usedLetters, (std::vector<std::string>{"R", "S", "T", "L", "N", "E"}));
  EXPECT_EQ(boardText(p), "__SS_L__");
  EXPECT_EQ(p.feedback(), "Choose 5 more consonants.");
  // Only the consonants not given can be chosen.
  for (const char* l : {"A", "E", "I", "R", "S", "T", "L", "N"}) EXPECT_FALSE(call(p, l)) << l;
  // "M" and "G" are in the phrase, the others not: nothing shows and nothing is paid yet.
  auto messages = chooseLetters(p, {"M", "B", "G", "C", "D"}, "");
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Choose 4 more consonant(s).", "Choose 3 more consonant(s).",
                                      "Choose 2 more consonant(s).", "Choose 1 more consonant(s).",
                                      "Choose 1 vowel."}));
  EXPECT_EQ(boardText(p), "__SS_L__");
  EXPECT_EQ(p.rs().cash, 0);
  // Only A, I, O and U remain to choose.
  for (const char* l : {"E", "B", "H", "M"}) EXPECT_FALSE(call(p, l)) << l;
  for (const char* l : {"A", "I", "O", "U"}) EXPECT_GE(key(p, l).opacity, 1.0) << l;
  p.sounds();
  EXPECT_TRUE(call(p, "O"));
  EXPECT_EQ(p.rs().usedLetters.size(), 12u);
  EXPECT_EQ(boardText(p), "MOSSGLO_");
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  // Solve entry, without a back button; the countdown starts once reset has arrived.
  p.wait(1500);
  EXPECT_EQ(p.feedback(), "0:32");
  EXPECT_EQ(p.rs().bonusTimerHolder, 32);
  EXPECT_FALSE(p.tap("backBtn"));
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(BonusRound, TheCountdownStartsFromTheBonusTimeItems) {
  for (auto [extra, text] : std::vector<std::pair<int, std::string>>{
           {0, "0:32"}, {2, "0:34"}, {3, "0:35"}, {5, "0:37"}}) {
    Player p;
    p.profile().extraTime = extra;
    startFreeBonus(p);
    toCountdown(p);
    EXPECT_EQ(p.feedback(), text) << extra;
    EXPECT_EQ(gameControl(*p.game, "feedbackBox").style, "countdown");
  }
}

TEST(BonusRound, TenTicksThePressureAtTenAndTheBuzzerAtZeroLoseTheRound) {
  Player p;
  startFreeBonus(p);
  toCountdown(p);
  p.sounds();
  std::vector<std::string> texts;
  int pressureAt = -1;
  for (int s = 0; s < 32; ++s) {
    p.wait(1000);
    texts.push_back(p.feedback());
    auto heardNow = p.sounds();
    if (heard(heardNow, "Pressure")) pressureAt = s;
    if (s < 31) {
      EXPECT_EQ(count(heardNow, "Tick"), s >= 22 ? 1 : 0) << texts.back();
      EXPECT_EQ(gameControl(*p.game, "feedbackBox").style,
                s >= 22 ? "countdownUrgent" : "countdown");
    } else {
      EXPECT_EQ(count(heardNow, "Tick"), 1);
      EXPECT_TRUE(heard(heardNow, "Buzzard"));
      EXPECT_TRUE(heard(heardNow, "Aww"));
    }
  }
  EXPECT_EQ(texts.front(), "0:31");
  EXPECT_EQ(texts[21], "0:10");
  EXPECT_EQ(texts[22], "0:09");
  EXPECT_EQ(pressureAt, 21);  // at 0:10
  // Lost on time: look 3, the phrase uncovered, the feedback line a message again.
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(p.rs().bonusTimerLength, -1);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 3);
  EXPECT_EQ(boardText(p), "MOSSGLOW");
  EXPECT_EQ(gameControl(*p.game, "feedbackBox").style, "feedback");
  EXPECT_FALSE(p.in().audio.sound.pressurePlaying);
  EXPECT_EQ(p.profile().bonusRoundWins, 0);
  // The uncovered board cannot be submitted, and no more ticks come.
  EXPECT_FALSE(p.tap("enterBtn"));
  p.wait(5000);
  EXPECT_EQ(count(p.sounds(), "Tick"), 0);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(BonusRound, ACompleteEntryLeftUnsubmittedWinsAtZero) {
  Player p;
  startFreeBonus(p);
  toCountdown(p, 2, 0.5);
  type(p, kMossGlowHidden);
  EXPECT_FALSE(p.rs().end);
  p.wait(32000);
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 2);
  EXPECT_EQ(p.profile().bonusRoundWins, 1);
  EXPECT_EQ(p.profile().quickestBonusWin, 32);  // the whole countdown
  EXPECT_EQ(p.rs().bonusTimerLength, -1);
}

TEST(BonusRound, AWrongEnterLeavesTheCountdownRunningAndAMendedOneWins) {
  Player p;
  startFreeBonus(p);
  toCountdown(p, 5, 0.99);
  type(p, {"M", "O", "G", "O", "Q"});
  p.sounds();
  EXPECT_TRUE(p.tap("enterBtn"));
  EXPECT_TRUE(heard(p.sounds(), "Buzzard"));
  EXPECT_FALSE(p.rs().end);
  const std::int64_t left = p.rs().bonusTimerLength;
  p.wait(3000);
  EXPECT_EQ(p.rs().bonusTimerLength, left - 3);
  EXPECT_TRUE(p.tap("deleteBtn"));
  type(p, {"W"});
  p.wait(4000);  // 8 s of the countdown are gone
  EXPECT_TRUE(p.tap("enterBtn"));
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(p.profile().bonusRoundWins, 1);
  EXPECT_EQ(p.profile().quickestBonusWin, 7);
  EXPECT_EQ(gameControl(*p.game, "feedbackBox").style, "feedback");
  // The countdown has ended for good.
  p.sounds();
  p.wait(30000);
  EXPECT_EQ(count(p.sounds(), "Tick"), 0);
  EXPECT_FALSE(p.in().bonus.bonusTimer()->running());
}

TEST(BonusRound, FreePlayNeverBanksThePrize) {
  Player p;
  p.profile().totalCash = 1234;
  startFreeBonus(p);
  toCountdown(p, 3, 0.99);
  type(p, kMossGlowHidden);
  EXPECT_TRUE(p.tap("enterBtn"));
  EXPECT_EQ(p.profile().totalCash, 1234);
  EXPECT_EQ(p.rs().singleGameCash, 4375);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 2);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox.roundTotalBox").text, "$4,375");
  EXPECT_EQ(gameControl(*p.game, "gameOverBox.currentRoundBox").text, "Free Play");
  EXPECT_EQ(p.profile().bestGameWin, 0);
  // Another free-play bonus round by a swipe up; the main menu by a swipe down.
  p.wait(3000);
  p.swipe(0, -1);
  p.wait(1500);
  EXPECT_TRUE(bonusRound(p.rs(), p.in().tuning));
  EXPECT_FALSE(p.rs().end);
  EXPECT_TRUE(gameControl(*p.game, "bonus01").hasAnyTap());
  EXPECT_EQ(p.rs().bonusTimerLength, -1);
  toCountdown(p);
  p.wait(33000);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 3);
  EXPECT_EQ(p.profile().totalCash, 1234);
  p.swipe(0, 1);
  EXPECT_EQ(p.screen(), "mainMenu");
}

TEST(BonusRound, APauseFreezesTheCountdownAndThePressureSound) {
  Player p;
  startFreeBonus(p);
  toCountdown(p);
  p.wait(5000);
  ASSERT_EQ(p.rs().bonusTimerLength, 27);
  p.dev->stage.deactivate();
  p.wait(20000);
  EXPECT_EQ(p.rs().bonusTimerLength, 27);
  EXPECT_EQ(invariantProblems(*p.game), "");
  EXPECT_TRUE(p.tap("pauseWindow.btn01"));
  p.wait(20000);
  EXPECT_EQ(p.rs().bonusTimerLength, 7);
  EXPECT_TRUE(p.in().audio.sound.pressurePlaying);
  // Under ten seconds the pressure sound stops with the countdown and goes on with it.
  p.dev->stage.deactivate();
  EXPECT_FALSE(p.in().audio.sound.pressurePlaying);
  p.wait(10000);
  EXPECT_EQ(p.rs().bonusTimerLength, 7);
  p.sounds();
  EXPECT_TRUE(p.tap("pauseWindow.btn01"));
  EXPECT_TRUE(heard(p.sounds(), "Pressure"));
  p.wait(7000);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 3);
}

TEST(BonusRound, APauseBeforeTheCountdownStartsKeepsItWaiting) {
  Player p;
  startFreeBonus(p);
  pickEnvelope(p);
  chooseLetters(p, {"B", "C", "D", "F", "H"}, "A");
  p.dev->stage.deactivate();  // while the solve controls slide in
  p.wait(5000);
  EXPECT_EQ(p.rs().bonusTimerLength, 32);
  EXPECT_FALSE(p.in().bonus.bonusTimer()->running());
  EXPECT_TRUE(p.tap("pauseWindow.btn01"));
  p.wait(2000);
  EXPECT_EQ(p.rs().bonusTimerLength, 30);
}

// A player who chooses the right letters has the whole phrase on the board before the countdown
// starts, and may tap ENTER at once: the win takes no time, and the countdown never starts once
// the round is decided. The first bonus round of a run, and one after a bonus round lost on time
// (whose countdown left its start value behind), alike.
TEST(BonusRound, AWinBeforeTheCountdownStartsTakesNoTimeAndNothingStartsAfter) {
  for (bool afterALoss : {false, true}) {
    SCOPED_TRACE(afterALoss ? "after a lost bonus round" : "the first bonus round");
    Player p;
    startFreeBonus(p);
    if (afterALoss) {
      toCountdown(p);
      p.wait(33000);
      ASSERT_EQ(gameControl(*p.game, "gameOverBox").look(), 3);
      p.wait(3000);
      p.swipe(0, -1);
      p.wait(1500);
    }
    pickEnvelope(p);
    chooseLetters(p, {"M", "G", "W", "B", "C"}, "O");
    ASSERT_EQ(boardText(p), "MOSSGLOW");
    // ENTER answers as soon as it has slid in, before the countdown's first second.
    bool entered = false;
    for (int ms = 0; ms < 3000 && !entered; ms += 10) {
      entered = p.tap("enterBtn");
      if (!entered) p.wait(10);
    }
    ASSERT_TRUE(entered);
    ASSERT_TRUE(p.rs().end);
    EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 2);
    EXPECT_EQ(p.profile().bonusRoundWins, 1);
    EXPECT_EQ(p.profile().quickestBonusWin, 0);
    EXPECT_EQ(p.rs().bonusTimerLength, -1);
    p.sounds();
    p.wait(5000);
    EXPECT_EQ(count(p.sounds(), "Tick"), 0);
    EXPECT_FALSE(p.in().bonus.bonusTimer()->running());
    EXPECT_EQ(p.rs().bonusTimerLength, -1);
    EXPECT_EQ(p.profile().quickestBonusWin, 0);
  }
}

TEST(BonusReveal, ThePrizeFadesInAndFiveBurstsFollow) {
  Player p;
  startFreeBonus(p);
  toCountdown(p, 4, 0.0);
  type(p, kMossGlowHidden);
  ASSERT_TRUE(p.tap("enterBtn"));
  Control& envelope = gameControl(*p.game, "gameOverBox.bonusEnvelope");
  Control& value = gameControl(*p.game, "gameOverBox.bonusEnvelope.valueBox");
  EXPECT_TRUE(envelope.visible);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox.bonusEnvelope.textBox").text, "U");
  EXPECT_EQ(value.text, "$2,500");
  EXPECT_EQ(value.opacity, 0);
  // A solved bonus round sets off no flurry of its own.
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
  while (envelope.timeline.current < 33) p.wait(1);
  EXPECT_FALSE(p.dev->animator.animating(value, Prop::Opacity));
  while (envelope.timeline.current < 34) p.wait(1);
  EXPECT_TRUE(p.dev->animator.animating(value, Prop::Opacity));
  while (envelope.timeline.current < 41) p.wait(1);
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
  while (envelope.timeline.current < 42) p.wait(1);
  EXPECT_FALSE(envelope.timeline.playing);
  EXPECT_EQ(p.in().particles.liveBursts(), 5u);
  p.wait(1000);
  EXPECT_EQ(value.opacity, 1);
  // Every burst of the reveal lies within w by h, and all are gone a few seconds later.
  const Control& layer = *p.dev->stage.overlay().child("particles");
  for (const auto& b : layer.children()) {
    EXPECT_GE(b->x, 50);
    EXPECT_LE(b->x, p.in().motion.w);
    EXPECT_GE(b->y, 50);
    EXPECT_LE(b->y, p.in().motion.h);
    EXPECT_EQ(b->child("p01")->tint, 0xFFFFFFu);
  }
  p.wait(4000);
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
}

// The accounting of an arcade game that ends with its bonus round, won or lost on time.
struct ArcadeEnd {
  const char* name;
  bool win;
};
class ArcadeBonus : public ::testing::TestWithParam<ArcadeEnd> {};

TEST_P(ArcadeBonus, TheBankHoldsTheFourRoundsAndThePrizeOnlyWhenWon) {
  const ArcadeEnd& c = GetParam();
  Player p;
  const std::int64_t rounds = playFourRounds(p);
  const std::int64_t game = p.rs().singleGameCash;
  EXPECT_EQ(rounds, game);  // four rounds banked as they were won
  EXPECT_GT(rounds, 0);
  const Profile before = p.profile();
  toCountdown(p, 2, 0.3);  // 2500 drawn: 3125
  if (c.win) {
    type(p, kMossGlowHidden);
    p.wait(3000);
    ASSERT_TRUE(p.tap("enterBtn"));
  } else {
    p.wait(33000);
  }
  ASSERT_TRUE(p.rs().end);
  const std::int64_t prize = c.win ? 3125 : 0;
  EXPECT_EQ(p.profile().totalCash, before.totalCash + prize);
  EXPECT_EQ(p.rs().singleGameCash, game + prize);
  EXPECT_EQ(p.profile().totalCashWon, before.totalCashWon + prize);
  EXPECT_EQ(p.profile().bestGameWin, game + prize);
  EXPECT_EQ(p.profile().bonusRoundWins, before.bonusRoundWins + (c.win ? 1 : 0));
  EXPECT_EQ(p.profile().quickestBonusWin, c.win ? 3 : before.quickestBonusWin);
  EXPECT_EQ(p.profile().totalArcadeRoundsPlayed, before.totalArcadeRoundsPlayed + 1);
  EXPECT_TRUE(p.profile().continueData.empty());
  GameScreenUi& ui = p.in().ui.game;
  EXPECT_EQ(ui.gameOverBox->look(), c.win ? 2 : 3);
  EXPECT_EQ(ui.bonusEnvelope->visible, c.win);
  EXPECT_EQ(ui.currentRoundBox->text, "Bonus Round");
  EXPECT_EQ(ui.lifeBonusBox->text, "$0");
  EXPECT_EQ(ui.roundTotalBox->text, c.win ? "$3,125" : "$0");
  // The header agrees with the card: the round's cash and the bank with the prize in it.
  EXPECT_EQ(ui.currentCashBox->text, c.win ? "$3,125" : "$0");
  EXPECT_EQ(ui.totalCashBox->text, GlobalFunctions::fieldFormat(
                                       std::to_string(before.totalCash + prize), true, false));
  if (!c.win) {
    EXPECT_EQ(boardText(p), "MOSSGLOW");
  }
  // The stored profile agrees.
  Player again(9, p.dev->stores);
  EXPECT_EQ(again.profile().totalCash, before.totalCash + prize);
  // The bonus round's result is the fifth of the run: its first advert chance. The advert takes
  // every swipe until it is closed.
  p.wait(3000);
  p.swipe(0, -1);
  EXPECT_TRUE(p.rs().end);
  EXPECT_TRUE(p.closeAdvert()) << "no advert after the fifth result";
  // Sideways swipes do nothing; up starts a new arcade game.
  p.swipe(1, 0);
  p.swipe(-1, 0);
  EXPECT_TRUE(p.rs().end);
  p.swipe(0, -1);
  EXPECT_FALSE(p.rs().end);
  EXPECT_EQ(p.rs().round, 0);
  EXPECT_EQ(p.rs().singleGameCash, 0);
  EXPECT_EQ(modeName(p.rs().gameMode), "");
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST_P(ArcadeBonus, ASwipeDownLeadsToTheMainMenuWithNothingToContinue) {
  const ArcadeEnd& c = GetParam();
  Player p;
  playFourRounds(p);
  toCountdown(p);
  if (c.win) {
    type(p, kMossGlowHidden);
    ASSERT_TRUE(p.tap("enterBtn"));
  } else {
    p.wait(33000);
  }
  p.wait(3000);
  EXPECT_TRUE(p.closeAdvert()) << "no advert after the fifth result";
  p.swipe(0, 1);
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(p.rs().round, 0);
  EXPECT_EQ(p.rs().singleGameCash, 0);
  EXPECT_TRUE(p.profile().continueData.empty());
  EXPECT_EQ(invariantProblems(*p.game), "");
}

INSTANTIATE_TEST_SUITE_P(Ends, ArcadeBonus,
                         ::testing::Values(ArcadeEnd{"won", true}, ArcadeEnd{"lostOnTime", false}),
                         [](const auto& param) { return std::string(param.param.name); });
