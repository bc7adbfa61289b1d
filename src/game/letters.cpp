// Letter calls after a spin, and buying vowels.
#include <algorithm>
#include <cmath>

#include "game/game_controller.hpp"

namespace glintmoss {

namespace {
// A text box child takes precedence over the button's own text. addLetter learns which letter was
// tapped from this caption.
std::string caption(const Control& button) {
  const Control* t = button.child("textBox");
  return t ? t->text : button.text;
}
}  // namespace

// Sets up the picker for one of three uses: consonants, vowels, or solving, where the consonants
// flag is ignored. With A and T called, the consonant picker opens S but not T or E, the vowel
// picker opens E but not A, and solving opens both S and E.
void GameController::toggleLetterAlpha(bool consonants, bool solving) {
  Control& picker = g("letterPicker");
  const bool bonus = bonusRound();
  for (int i = 0; i < 26; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "btn%02d", i + 1);
    Control& b = *picker.child(name);
    const std::string& letter = alphabet[static_cast<std::size_t>(i)];
    // All three handlers come off before one goes on, so a key never keeps the action of an
    // earlier use of the picker.
    b.offTap("addLetter");
    b.offTap("solveLetter");
    b.offTap("addBonusLetter");
    const bool used =
        std::find(rs.usedLetters.begin(), rs.usedLetters.end(), letter) != rs.usedLetters.end();
    bool enable = false;
    if (!solving) {
      enable = !used && (consonants ? !isVowel(letter) : isVowel(letter));
      if (enable) {
        if (bonus)
          b.onTap("addBonusLetter", [this](Control& c) { addBonusLetter(c); });
        else
          b.onTap("addLetter", [this](Control& c) { addLetter(c); });
      }
    } else {
      enable = !used;
      if (enable) b.onTap("solveLetter", [this](Control& c) { solveLetter(c); });
    }
    b.opacity = enable ? 1 : 0.2;
  }
  if (solving) {
    // Only the tile's look and text change here. The cell stays kHidden and keeps its letter in
    // the holder, so the answer is not lost.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c)
        if (rs.holder.states[r][c] == kHidden) {
          Control& t = tile(r, c);
          t.setLook("show");
          t.text = "";
        }
  }
}

void GameController::addLetter(Control& button) {
  // 1-2.
  playType();
  const std::string letter = caption(button);
  // The letter is recorded before checkVowelBtn runs below, since that counts the called vowels
  // from this list.
  rs.usedLetters.push_back(letter);
  button.opacity = 0.2;
  // 3. Reveal every cell of the letter.
  int count = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.letters[r][c] == letter) {
        Control& t = tile(r, c);
        t.text = letter;
        rs.holder.states[r][c] = kRevealed;
        t.setLook("show");
        ++count;
      }
  const bool vowel = isVowel(letter);
  // Used for a vowel whether or not it is in the phrase, so a miss costs the fee as well as a
  // life. A free vowel spends the flag instead of cash, and cash stops at zero.
  auto chargeVowel = [&] {
    g("backBtn").offTap("cancelVowel");
    slideOut(g("backBtn"));
    if (rs.vowelIsFree)
      rs.vowelIsFree = false;
    else
      rs.cash = std::max<std::int64_t>(0, rs.cash - vowelPrice());
  };
  if (count == 0) {
    // 4. Not in the phrase.
    say("SORRY, THERE IS NO " + letter);
    if (vowel) chargeVowel();
    // Losing the last life sets rs.end, which keeps the wheel and spin controls from coming back
    // at the end of this method.
    loseLife();
    playBuzzard();
  } else {
    // 5. Found.
    if (count == 1) {
      say("THERE IS 1 " + letter);
    } else {
      // Picks one of three wordings: a draw of 0.5 gives floor(1.5) = 1, the second. The min keeps
      // the result at 2 even if the draw were exactly 1.
      const int m = std::min(2, static_cast<int>(std::floor(dev_.random.next() * 3)));
      const std::string n = std::to_string(count);
      if (m == 0)
        say("THERE ARE " + n + " " + letter + "'s");
      else if (m == 1)
        say("THERE ARE SOME " + letter + "'s");
      else
        say("I BELIEVE THERE ARE A COUPLE " + letter + "'s");
    }
    playCorrect();
    // A consonant pays for every cell it opened: a spin of 500 with two matches adds 1000. A vowel
    // pays nothing and is charged instead.
    if (!vowel)
      rs.cash += rs.spinValue * count;
    else
      chargeVowel();
  }
  // 6-9.
  showMoney(g("currentCashBox"), rs.cash);
  for (auto& b : g("letterPicker").children()) b->offTap("addLetter");
  playWhoosh();
  slideOut(g("letterPicker"), 0.5);
  checkVowelBtn();
  // 10. No hidden consonant left: the spin button is dimmed.
  bool consonantLeft = false;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kHidden && !isVowel(rs.holder.letters[r][c]))
        consonantLeft = true;
  g("spinBtn").opacity = consonantLeft ? 1 : 0.2;
  // 11.
  checkIfSolved();
  // 12. The round goes on: the wheel and the spin controls come back.
  if (!rs.end) {
    g("spinBtn").setLook(1);
    // The round may end or the screen may change while the wheel is still sliding, so both are
    // tested again on arrival before the spin handlers go on.
    slideIn(g("wheel"), 0.5, [this] {
      if (!rs.end && dev_.stage.showing() == "game") addListenersOnSpin();
    });
    slideInBtns(spinControls());
  }
}

void GameController::checkVowelBtn() {
  int called = 0;
  for (const std::string& v : vowels)
    if (std::find(rs.usedLetters.begin(), rs.usedLetters.end(), v) != rs.usedLetters.end())
      ++called;
  // Either reason dims the button: too little cash, such as 200 against a price of 250, or every
  // vowel already called.
  const bool disabled = rs.cash < vowelPrice() || called == static_cast<int>(vowels.size());
  g("buyVowelBtn").opacity = disabled ? 0.2 : 1;
}

void GameController::buyVowel() {
  Control& btn = g("buyVowelBtn");
  const std::string price = std::to_string(vowelPrice());
  // The button's opacity doubles as the "vowels remain" test. Cash is checked again first in the
  // next branch, so a player who is short and has also called every vowel hears about the cash.
  if (rs.cash >= vowelPrice() && btn.opacity >= 1) {
    say("VOWEL FEE: $" + price);
    // The spin handlers come off before the wheel leaves, so a spin cannot start during a
    // purchase. No cash is taken here; addLetter charges once a vowel is chosen.
    removeListenersOnSpin();
    toggleLetterAlpha(false, false);
    playWhoosh();
    slideOut(g("wheel"), 0.5);
    slideOutBtns(spinControls());
    slideIn(g("letterPicker"), 0.5);
    Control& back = g("backBtn");
    slideIn(back);
    back.onTap("cancelVowel", [this](Control&) { cancelVowel(); });
  } else if (rs.cash < vowelPrice()) {
    playThump();
    say("NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $" + price);
  } else {
    playThump();
    say("ALREADY BOUGHT ALL AVAILABLE VOWELS");
  }
  checkVowelBtn();
}

// Undoes buyVowel without a refund, as nothing has been charged yet.
void GameController::cancelVowel() {
  Control& back = g("backBtn");
  back.offTap("cancelVowel");
  // The picker leaves with its keys dead, so a vowel cannot be bought on its way out.
  for (auto& b : g("letterPicker").children()) b->offTap("addLetter");
  slideOut(back);
  playWhoosh();
  slideOut(g("letterPicker"), 0.5);
  slideIn(g("wheel"), 0.5, [this] {
    if (!rs.end && dev_.stage.showing() == "game") addListenersOnSpin();
  });
  slideInBtns(spinControls());
}

}  // namespace glintmoss
