// Letter calls after a spin and the buying of vowels, played on the picker.
#include <algorithm>

#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

// Scans the letters grid row by row and takes a cell whatever its state, so cells already shown
// count too. The result is in board order, which lets a test reveal the first few of a letter.
std::vector<std::pair<int, int>> cellsOf(Player& p, const std::string& letter) {
  std::vector<std::pair<int, int>> out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (p.rs().holder.letters[r][c] == letter) out.emplace_back(r, c);
  return out;
}

// Shows a letter on the board as a letter fill does: the cell Revealed, the tile face up.
void revealAsLetterFill(Player& p, int r, int c) {
  // State and tile are set together because the game keeps both: the state for its own
  // bookkeeping, the tile for what the player sees.
  p.rs().holder.states[r][c] = kRevealed;
  Control& t = tileAt(p, r, c);
  t.text = p.rs().holder.letters[r][c];
  t.setLook("show");
}

// Stops the wheel on the amount, waits for the picker and calls the consonant.
void spinAndCall(Player& p, const std::string& amount, const std::string& letter) {
  ASSERT_TRUE(spinAndStopOnAmount(p, amount)) << "the wheel never showed " << amount;
  p.wait(2300);
  ASSERT_TRUE(call(p, letter));
}

TEST(LetterCall, AConsonantPaysTheSpunValueForEveryCell) {
  struct Case {
    std::string phrase, letter;
    int shownByLetterFill;
    double messageDraw;
    std::string message;
    std::int64_t cash;
  };
  // A wheel item of $75 puts $300 on the first round's wheel (base 200 + 25 + 75).
  const Case cases[] = {
      {"PEPPER TREE", "P", 0, 0.1, "THERE ARE 3 P's", 900},
      {"PEPPER TREE", "P", 0, 0.5, "THERE ARE SOME P's", 900},
      {"PEPPER TREE", "P", 0, 0.9, "I BELIEVE THERE ARE A COUPLE P's", 900},
      {"PEPPER TREE", "P", 2, 0.1, "THERE ARE 3 P's", 900},  // two shown already: still three
      {"PEPPER TREE", "T", 0, -1, "THERE IS 1 T", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter + " " + c.message);
    Player p;
    // Set before the round starts, so that the $300 item is on the wheel when the test spins for
    // it.
    p.profile().wheelBonus03 = 75;
    startArcade(p, c.phrase);
    const auto cells = cellsOf(p, c.letter);
    for (int i = 0; i < c.shownByLetterFill; ++i)
      revealAsLetterFill(p, cells[i].first, cells[i].second);
    ASSERT_TRUE(spinAndStopOnAmount(p, "$300"));
    p.wait(2300);
    // Reading the sounds also empties the list, so the later checks hear only what the call itself
    // started.
    p.sounds();
    // Queued draws are used in order, so the key's sound must get the 0.0 before the message gets
    // its own draw.
    if (c.messageDraw >= 0) p.draws({0.0, c.messageDraw});  // the key's sound, the message
    ASSERT_TRUE(call(p, c.letter));
    EXPECT_EQ(p.rs().cash, c.cash);
    EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, "$" + std::to_string(c.cash));
    EXPECT_EQ(p.feedback(), c.message);
    const auto sounds = p.sounds();
    EXPECT_TRUE(heard(sounds, "Type"));
    EXPECT_TRUE(heard(sounds, "Correct"));
    EXPECT_TRUE(heard(sounds, "Whoosh"));
    // Checks every cell of the letter, those shown beforehand as well: the call must leave them
    // all in the same state.
    for (auto [r, col] : cells) {
      EXPECT_EQ(tileAt(p, r, col).text, c.letter);
      EXPECT_EQ(tileAt(p, r, col).lookName(), "show");
      EXPECT_EQ(p.rs().holder.states[r][col], kRevealed);
    }
    EXPECT_EQ(p.rs().usedLetters, std::vector<std::string>{c.letter});
    EXPECT_EQ(key(p, c.letter).opacity, 0.2);
    EXPECT_EQ(p.rs().lifeCounter, 10);
    // The picker leaves; the wheel and the spin controls come back, then the spin handlers.
    EXPECT_FALSE(call(p, "R")) << "one call per spin";
    // Brackets the return of the handlers: still absent 1400 ms after the call, attached at 1600
    // ms.
    p.wait(1400);
    EXPECT_FALSE(p.in().wheel.spinHandlersAttached()) << "not before the wheel has arrived";
    p.wait(200);
    EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
    EXPECT_EQ(gameControl(*p.game, "spinBtn").look(), 1);
    EXPECT_EQ(wheel(p).y, wheel(p).layoutY);
    // A y beyond motion.h puts a control below the screen, which is how these tests tell that it
    // has left.
    EXPECT_GT(gameControl(*p.game, "letterPicker").y, p.in().motion.h);
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

TEST(LetterCall, ThePickerOffersOnlyConsonantsNotYetCalled) {
  Player p;
  startArcade(p, "SILVER MOON");
  spinAndCall(p, "$85", "S");
  settle(p);
  // Any stop that opens the picker will do here, so the amount is not fixed.
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  p.wait(2300);
  for (const std::string& l : p.in().words.alphabet) {
    if (l == " ") continue;
    // Whether the letter is in the phrase plays no part: Z is offered at full opacity although
    // SILVER MOON has none, so the keys give nothing away.
    const bool offered = l != "S" && !isVowel(p.in().words, l);
    EXPECT_EQ(key(p, l).opacity, offered ? 1 : 0.2) << l;
  }
  EXPECT_FALSE(call(p, "S")) << "a called letter is not offered again";
  EXPECT_FALSE(call(p, "O")) << "no vowel after a spin";
  EXPECT_TRUE(call(p, "L"));
}

TEST(LetterCall, AMissedConsonantCostsALifeAndNothingElse) {
  Player p;
  startArcade(p, "SILVER MOON");
  spinAndCall(p, "$85", "S");
  settle(p);
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  p.wait(2300);
  p.sounds();
  ASSERT_TRUE(call(p, "Z"));
  EXPECT_EQ(p.feedback(), "SORRY, THERE IS NO Z");
  // The one S paid 1 * 85, and the miss leaves that cash untouched while the lives go from 10 to
  // 9.
  EXPECT_EQ(p.rs().cash, 85);
  EXPECT_EQ(p.rs().lifeCounter, 9);
  EXPECT_EQ(gameControl(*p.game, "lifeBox").text, "LIVES: 9");
  const auto sounds = p.sounds();
  EXPECT_TRUE(heard(sounds, "Buzzard"));
  EXPECT_FALSE(heard(sounds, "Correct"));
  EXPECT_EQ(boardText(p), "S_________");
  settle(p);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
}

// ---- vowels: a wheel item of $50 puts $475, the price of a vowel, on the first round's wheel.

struct VowelGame {
  Player p;
  // SILVER MOON has a single S, so the call pays 1 * 475 and the cash equals the vowel fee
  // exactly, the lowest amount that can buy.
  VowelGame() {
    p.profile().wheelBonus02 = 50;
    startArcade(p, "SILVER MOON");
    spinAndCall(p, "$475", "S");
    settle(p);
  }
  // Opens the vowel picker and waits for it to arrive; the test still has to call a vowel. Earlier
  // sounds are dropped first, so the next reading starts with the tap on the button.
  void buy() {
    p.sounds();
    EXPECT_TRUE(p.tap("buyVowelBtn"));
    p.wait(1600);
  }
};

TEST(Vowel, CashExactlyThePriceBuysAVowelThatCostsThePriceOnce) {
  struct Case {
    std::string vowel;
    std::int64_t lives;
    std::string message;  // with the plural draw 0
    std::string sound;
  };
  const Case cases[] = {
      {"O", 10, "THERE ARE 2 O's", "Correct"},  // found twice, charged once
      {"I", 10, "THERE IS 1 I", "Correct"},
      {"A", 9, "SORRY, THERE IS NO A", "Buzzard"},  // not found: the price and a life
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vowel);
    VowelGame v;
    Player& p = v.p;
    EXPECT_EQ(p.rs().cash, 475);
    EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 1);
    v.buy();
    EXPECT_EQ(p.feedback(), "VOWEL FEE: $475");
    EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
    // The fee falls due with the call, not with the opening of the picker, so going back needs no
    // refund.
    EXPECT_EQ(p.rs().cash, 475) << "nothing is charged before a vowel is called";
    EXPECT_FALSE(p.in().wheel.spinHandlersAttached());
    // The reverse of the picker after a spin: vowels are offered and consonants dimmed.
    for (const std::string& l : p.in().words.alphabet) {
      if (l != " ") {
        EXPECT_EQ(key(p, l).opacity, isVowel(p.in().words, l) ? 1 : 0.2) << l;
      }
    }
    EXPECT_EQ(gameControl(*p.game, "backBtn").y, gameControl(*p.game, "backBtn").layoutY);
    p.draws({0.0, 0.1});  // the key's sound, the message
    ASSERT_TRUE(call(p, c.vowel));
    EXPECT_EQ(p.rs().cash, 0);
    EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, "$0");
    EXPECT_EQ(p.rs().lifeCounter, c.lives);
    EXPECT_EQ(p.feedback(), c.message);
    EXPECT_TRUE(heard(p.sounds(), c.sound));
    // Once the vowel is paid for, Back must no longer cancel the purchase.
    EXPECT_FALSE(gameControl(*p.game, "backBtn").hasTap("cancelVowel"));
    // Out of cash: the button is dimmed and answers with the fee.
    EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 0.2);
    settle(p);
    EXPECT_GT(gameControl(*p.game, "backBtn").y, p.in().motion.h);
    // A dimmed button keeps its handler, so the tap still counts as taken. The exact sound list
    // shows that only the refusal was heard, with no Whoosh of an opening picker.
    EXPECT_TRUE(p.tap("buyVowelBtn"));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
    EXPECT_EQ(p.feedback(), "NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $475");
    EXPECT_EQ(invariantProblems(*p.game), "");
  }
}

TEST(Vowel, BackCancelsTheBuyingWithoutCharge) {
  VowelGame v;
  Player& p = v.p;
  v.buy();
  ASSERT_TRUE(p.tapCaption("BACK"));
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  EXPECT_EQ(p.feedback(), "VOWEL FEE: $475") << "the feedback line keeps its text";
  EXPECT_FALSE(call(p, "O")) << "the leaving picker takes no call";
  settle(p);
  EXPECT_EQ(p.rs().cash, 475);
  // The refused O must not be recorded as used, or it could not be bought further down.
  EXPECT_EQ(p.rs().usedLetters, std::vector<std::string>{"S"});
  EXPECT_GT(gameControl(*p.game, "letterPicker").y, p.in().motion.h);
  EXPECT_GT(gameControl(*p.game, "backBtn").y, p.in().motion.h);
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached());
  EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 1);
  v.buy();
  EXPECT_TRUE(call(p, "O")) << "and the vowel can be bought again";
  EXPECT_EQ(p.rs().cash, 0);
}

TEST(Vowel, AFreeVowelCostsNothingAndTheNextOneCostsThePrice) {
  struct Case {
    std::string freeVowel;
    std::int64_t livesAfter;
  };
  // One vowel that is in the phrase and one that is not: the free vowel is used up either way, and
  // the miss costs a life but no cash.
  for (const Case& c : {Case{"O", 10}, Case{"A", 9}}) {
    SCOPED_TRACE(c.freeVowel);
    VowelGame v;
    Player& p = v.p;
    v.buy();
    p.rs().vowelIsFree = true;  // as the free-vowel power-up leaves it
    ASSERT_TRUE(call(p, c.freeVowel));
    EXPECT_EQ(p.rs().cash, 475);
    EXPECT_FALSE(p.rs().vowelIsFree);
    EXPECT_EQ(p.rs().lifeCounter, c.livesAfter) << "a vowel not found still costs a life";
    settle(p);
    v.buy();
    ASSERT_TRUE(call(p, "I"));
    EXPECT_EQ(p.rs().cash, 0);
  }
}

TEST(Vowel, AllFiveVowelsCalledDimTheButton) {
  Player p;
  startArcade(p, "A QUIET HARBOR AT DAWN");
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  p.wait(2300);
  // Five vowels cost 5 * 475 = 2375, so 5000 leaves enough for a sixth. The button can then dim
  // only because no vowel is left, not for want of cash.
  p.rs().cash = 5000;  // a round that has gone well
  ASSERT_TRUE(call(p, "T"));
  settle(p);
  // Read after the T has paid, so the checks below measure the fees alone.
  const std::int64_t start = p.rs().cash;
  int bought = 0;
  // All five vowels are in the phrase, so none of these calls costs a life, and its hidden
  // consonants keep the round from ending.
  for (const std::string vowel : {"A", "E", "I", "O", "U"}) {
    SCOPED_TRACE(vowel);
    EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 1);
    ASSERT_TRUE(p.tap("buyVowelBtn"));
    p.wait(1600);
    ASSERT_TRUE(call(p, vowel));
    ++bought;
    EXPECT_EQ(p.rs().cash, start - bought * 475);
    settle(p);
  }
  EXPECT_GE(p.rs().cash, 475);
  EXPECT_EQ(gameControl(*p.game, "buyVowelBtn").opacity, 0.2);
  p.sounds();
  EXPECT_TRUE(p.tap("buyVowelBtn"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
  EXPECT_EQ(p.feedback(), "ALREADY BOUGHT ALL AVAILABLE VOWELS");
  EXPECT_TRUE(p.in().wheel.spinHandlersAttached()) << "the picker did not open";
  // Gives a picker opened by mistake time to arrive before its place is checked.
  p.wait(3000);
  EXPECT_GT(gameControl(*p.game, "letterPicker").y, p.in().motion.h);
}

TEST(LetterCall, TheLastHiddenConsonantDimsTheSpinButton) {
  Player p;
  // R is the only consonant in AREA, so one call leaves just vowels hidden and nothing for a spin
  // to win.
  startArcade(p, "AREA");
  spinAndCall(p, "$85", "R");
  EXPECT_EQ(gameControl(*p.game, "spinBtn").opacity, 0.2);
  EXPECT_EQ(hiddenLetters(p), (std::vector<std::string>{"A", "E", "A"}));
  EXPECT_FALSE(p.rs().end);
  settle(p);
  // The button and the swipe both start a spin, so each must be refused in the same way.
  for (int way = 0; way < 2; ++way) {
    p.sounds();
    // Cleared on each pass, so the second way cannot pass on the message left by the first.
    gameControl(*p.game, "feedbackBox").text = "";
    if (way == 0) {
      EXPECT_TRUE(p.tap("spinBtn"));
    } else {
      p.swipe(1, 0);
    }
    EXPECT_EQ(p.rs().speed, 0);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
    EXPECT_EQ(p.feedback(), "THERE ARE NO MORE CONSONANTS. EITHER BUY A VOWEL OR SOLVE.");
  }
  // The round goes on: it can be solved.
  solveByTyping(p);
  EXPECT_TRUE(p.rs().end);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 1);
}

TEST(LetterCall, RevealingTheLastHiddenLetterSolvesTheRoundAtOnce) {
  Player p;
  startArcade(p, "RHYTHM");
  // RHYTHM has no vowels, and Y is called as a consonant. M is held back, so the round must still
  // be going on after each of these four calls.
  for (const std::string l : {"R", "H", "Y", "T"}) {
    spinAndCall(p, "$85", l);
    settle(p);
    ASSERT_FALSE(p.rs().end);
  }
  // Spelled out instead of using spinAndCall, so that the sounds can be emptied between the stop
  // and the final call.
  ASSERT_TRUE(spinAndStopOnAmount(p, "$85"));
  p.wait(2300);
  p.sounds();
  ASSERT_TRUE(call(p, "M"));
  EXPECT_TRUE(p.rs().end);
  EXPECT_TRUE(heard(p.sounds(), "Applause"));
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").look(), 1);
  // Four letters show once and H twice, so 85 * 6 = 510, and 10 * 50 = 500 more makes 1010. It is
  // in the bank at once, before the results panel has arrived.
  EXPECT_EQ(p.profile().totalCash, 85 * 6 + 10 * 50);
  p.wait(3000);
  EXPECT_EQ(gameControl(*p.game, "gameOverBox").y, gameControl(*p.game, "gameOverBox").layoutY);
  EXPECT_GT(wheel(p).y, p.in().motion.h) << "the wheel stays out while the results are up";
  // Time has been given for a return like the one after an ordinary call, so this shows that
  // ending the round keeps the spin controls away.
  for (Control* c : p.in().ui.game.spinControls()) EXPECT_GT(c->y, p.in().motion.h) << c->name();
  EXPECT_EQ(invariantProblems(*p.game), "");
}

}  // namespace
