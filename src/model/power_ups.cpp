/*
 * Holds each power-up as a row of member pointers, so earnPowerUps() can update any kind's counter
 * and count without naming its fields. The table is a local static built on first use, so the row
 * pointers and references given out stay valid while the program runs.
 */
#include "model/power_ups.hpp"

#include <algorithm>

#include "model/rules.hpp"

namespace glintmoss {

const std::array<PowerUpKind, 4>& powerUpTable() {
  static const std::array<PowerUpKind, 4> table = {{
      {PowerUp::FreeVowel, &Profile::freeVowel, &Profile::freeCount, &Tuning::vowelThreshold,
       &Profile::freeUnlock, "freeVowelBtn", 0, "FREE VOWEL", "YOUR NEXT VOWEL IS FREE", "PowerUp02", "PLEASE CHOOSE YOUR FREE VOWEL!",
       "YOU'VE EARNED: \n 1 FREE VOWEL POWER UP", "powerUp.freeVowel"},
      {PowerUp::LetterFill, &Profile::letterFill, &Profile::letterCount, &Tuning::letterThreshold,
       &Profile::letterUnlock, "letterFillBtn", 3, "LETTER FILL", "UP TO 2 HIDDEN LETTERS",
       "PowerUp04", "LET'S GO LETTER FILL!",
       "YOU'VE EARNED: \n 1 LETTER FILL POWER UP", "powerUp.letterFill"},
      {PowerUp::NoLoss, &Profile::noLoss, &Profile::noCount, &Tuning::noThreshold,
       &Profile::noUnlock, "noLossBtn", 2, "NO LOSS", "NO BUST FOR 5 SPINS", "PowerUp03", "BANKRUPT SYMBOL REMOVED FOR NEXT 5 SPINS!",
       "YOU'VE EARNED: \n 1 0% LOSS POWER UP", "powerUp.noLoss"},
      {PowerUp::AutoSolve, &Profile::autoSolve, &Profile::autoCount, &Tuning::autoThreshold,
       &Profile::autoUnlock, "autoSolveBtn", 1, "AUTO-SOLVE", "SOLVES THE PUZZLE", "PowerUp01", "AUTO-SOLVE USED!",
       "YOU'VE EARNED: \n 1 AUTO-SOLVE POWER UP", "powerUp.autoSolve"},
  }};
  return table;
}

const PowerUpKind& powerUpKind(PowerUp id) {
  for (const PowerUpKind& k : powerUpTable())
    if (k.id == id) return k;
  // An id without a row falls back to the free vowel, the first row.
  return powerUpTable()[0];
}

std::vector<const PowerUpKind*> powerUpsByPlace() {
  std::vector<const PowerUpKind*> out;
  for (const PowerUpKind& k : powerUpTable()) out.push_back(&k);
  // By place the rows come out as free vowel, auto-solve, no loss, letter fill.
  std::sort(out.begin(), out.end(),
            [](const PowerUpKind* a, const PowerUpKind* b) { return a->place < b->place; });
  return out;
}

std::string earnPowerUps(Profile& p, const Tuning& t) {
  for (const PowerUpKind& k : powerUpTable()) satIncrement(p.*k.counter);
  std::string earned;
  for (const PowerUpKind& k : powerUpTable())
    if (p.*k.counter >= t.*k.threshold) {
      // With a threshold of 5, a counter at 4 has just become 5, so it returns to 0 and one is
      // given. A counter far above its threshold still gives only one.
      p.*k.counter = 0;
      satIncrement(p.*k.count);
      earned = k.earned;
    }
  return earned;
}

}  // namespace glintmoss
