// Letter calls after a spin, and buying vowels.
#include "round/letters.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "model/rules.hpp"
#include "round/solve.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

// The tap lambdas capture this object's address, so it must stay in place for as long as a control
// can still call one of them.
Letters::Letters(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Solve& solve)
    : addLetterTap{"addLetter", [this](Control& c) { addLetter(c); }},
      buyVowelTap{"buyVowel", [this](Control&) { buyVowel(); }},
      cancelVowelTap{"cancelVowel", [this](Control&) { cancelVowel(); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      solve_(solve) {}

// With solving true the consonants flag has no effect: each letter not yet used is open, so two
// letters called out of 26 leave 24 keys. Otherwise the flag picks one side of isVowel. Keys come
// back in alphabet order.
std::vector<Control*> Letters::setKeys(bool consonants, bool solving) {
  const RoundState& rs = c_.rs;
  std::vector<Control*> open;
  for (std::size_t i = 0; i < 26; ++i) {
    Control& b = *c_.ui.game.keys[i];
    const std::string& letter = c_.words.alphabet[i];
    const bool taken = used(rs, letter);
    const bool enable =
        !taken &&
        (solving || (consonants ? !isVowel(c_.words, letter) : isVowel(c_.words, letter)));
    if (enable) open.push_back(&b);
    b.opacity = enable ? 1 : 0.2;
  }
  return open;
}

// Changes the picture only; the tile states are not touched here. A space is stored as "-", so
// calling a letter does not turn a space tile over.
void Letters::revealOnBoard(const std::string& letter) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (c_.rs.holder.letters[r][c] == letter) {
        Control& t = c_.ui.game.tile(r, c);
        t.text = letter;
        t.setLook("show");
      }
}

// Runs when a vowel is called, found or not, so a miss still costs the fee. A free vowel is used
// up in place of cash. Otherwise cash stops at zero: 100 held against a price of 250 leaves 0, not
// -150.
void Letters::chargeVowel() {
  RoundState& rs = c_.rs;
  motion_.slideOut(*c_.ui.game.backBtn);
  if (rs.vowelIsFree)
    rs.vowelIsFree = false;
  else
    rs.cash = std::max<std::int64_t>(0, rs.cash - vowelPrice(c_.tuning, c_.profile));
}

// The picker leaves with its keys dead, so a vowel cannot be bought on its way out.
void Letters::returnToWheel() {
  c_.phases.go(RoundPhase::Returning);
  motion_.slideIn(*c_.ui.game.wheel, 0.5, [this] { c_.phases.arrived(RoundPhase::Returning); });
  motion_.slideInBtns(c_.ui.game.spinControls());
}

void Letters::addLetter(Control& button) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  // The letter is called and its key dimmed.
  audio_.playType();
  const int index = ui.keyIndex(button);
  const std::string letter = index >= 0 ? c_.words.alphabet[static_cast<std::size_t>(index)] : "";
  rs.usedLetters.push_back(letter);
  button.opacity = 0.2;
  // Reveal every cell of the letter.
  const int count = revealLetter(rs.holder, letter);
  revealOnBoard(letter);
  const bool vowel = isVowel(c_.words, letter);
  if (count == 0) {
    // Not in the phrase: a life goes.
    c_.feedback.say("SORRY, THERE IS NO " + letter);
    if (vowel) chargeVowel();
    // A listener may end the round here by setting rs.end. The steps below still run, but
    // checkIfSolved then returns at once and the wheel stays away.
    c_.outcomes.lifeLost.emit(loseLife(c_.rs, c_.profile, c_.dev.random));
    audio_.playBuzzard();
  } else {
    // Found: a consonant pays the spun value for every cell.
    const int form =
        count == 1 ? 0 : std::min(2, static_cast<int>(std::floor(c_.dev.random.next() * 3)));
    // One cell takes form 0. For more, a draw of 0.5 gives floor(1.5), form 1; the cap at 2 covers
    // a draw of exactly 1.
    c_.feedback.say(foundMessage(letter, count, form));
    audio_.playCorrect();
    // A consonant found twice on a spin of 300 adds 600. A found vowel earns nothing and pays its
    // fee.
    if (!vowel)
      rs.cash = satAdd(rs.cash, satMul(rs.spinValue, count));
    else
      chargeVowel();
  }
  // The picker leaves.
  showMoney(*ui.currentCashBox, rs.cash);
  audio_.playWhoosh();
  motion_.slideOut(*ui.letterPicker, 0.5);
  checkVowelBtn();
  // No hidden consonant left: the spin button is dimmed.
  ui.spinBtn->opacity = consonantHidden(rs.holder, c_.words) ? 1 : 0.2;
  // Comes after the reveal, since it reads the tile states. It can set rs.end, which the test
  // below depends on.
  solve_.checkIfSolved();
  // The round goes on: the wheel and the spin controls come back.
  if (!rs.end) {
    wheel_.setSpinButton(SpinButton::Ready);
    returnToWheel();
  }
}

// The opacity set here is also the flag buyVowel tests, so this must run again after a change to
// the cash or the board.
void Letters::checkVowelBtn() {
  const bool buyable = vowelBuyable(c_.rs, c_.words, vowelPrice(c_.tuning, c_.profile));
  c_.ui.game.buyVowelBtn->opacity = buyable ? 1 : 0.2;
}

// Only checks the price and opens the picker. The money is taken in chargeVowel once a letter is
// called.
void Letters::buyVowel() {
  GameScreenUi& ui = c_.ui.game;
  const std::int64_t price = vowelPrice(c_.tuning, c_.profile);
  const std::string priceText = std::to_string(price);
  if (c_.rs.cash >= price && ui.buyVowelBtn->opacity >= 1) {
    c_.feedback.say("VOWEL FEE: $" + priceText);
    c_.phases.go(RoundPhase::VowelChoice);
    audio_.playWhoosh();
    motion_.slideOut(*ui.wheel, 0.5);
    motion_.slideOutBtns(ui.spinControls());
    motion_.slideIn(*ui.letterPicker, 0.5);
    motion_.slideIn(*ui.backBtn);
  } else if (c_.rs.cash < price) {
    audio_.playThump();
    c_.feedback.say("NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $" + priceText);
  } else {
    // Cash covers the price here, so it was the dimmed button that refused.
    audio_.playThump();
    c_.feedback.say("ALREADY BOUGHT ALL AVAILABLE VOWELS");
  }
  checkVowelBtn();
}

// Nothing to refund: no letter was recorded and no fee taken.
void Letters::cancelVowel() {
  GameScreenUi& ui = c_.ui.game;
  motion_.slideOut(*ui.backBtn);
  audio_.playWhoosh();
  motion_.slideOut(*ui.letterPicker, 0.5);
  returnToWheel();
}

}  // namespace glintmoss
