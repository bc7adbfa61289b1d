#include "model/power_ups.hpp"

#include "model/rules.hpp"

namespace glintmoss {

const std::array<PowerUpKind, 4>& powerUpTable() {
  static const std::array<PowerUpKind, 4> table = {{
      {PowerUp::FreeVowel, &Profile::freeVowel, &Profile::freeCount, &Tuning::vowelThreshold,
       &Profile::freeUnlock, "freeVowelBtn", "PowerUp02", "PLEASE CHOOSE YOUR FREE VOWEL!",
       "YOU'VE EARNED: \n 1 FREE VOWEL POWER UP", "powerFreeVowel"},
      {PowerUp::LetterFill, &Profile::letterFill, &Profile::letterCount, &Tuning::letterThreshold,
       &Profile::letterUnlock, "letterFillBtn", "PowerUp04", "LET'S GO LETTER FILL!",
       "YOU'VE EARNED: \n 1 LETTER FILL POWER UP", "powerLetterFill"},
      {PowerUp::NoLoss, &Profile::noLoss, &Profile::noCount, &Tuning::noThreshold,
       &Profile::noUnlock, "noLossBtn", "PowerUp03", "BANKRUPT SYMBOL REMOVED FOR NEXT 5 SPINS!",
       "YOU'VE EARNED: \n 1 0% LOSS POWER UP", "powerNoLoss"},
      {PowerUp::AutoSolve, &Profile::autoSolve, &Profile::autoCount, &Tuning::autoThreshold,
       &Profile::autoUnlock, "autoSolveBtn", "PowerUp01", "AUTO-SOLVE USED!",
       "YOU'VE EARNED: \n 1 AUTO-SOLVE POWER UP", "powerAutoSolve"},
  }};
  return table;
}

const PowerUpKind& powerUpKind(PowerUp id) {
  for (const PowerUpKind& k : powerUpTable())
    if (k.id == id) return k;
  return powerUpTable()[0];
}

std::string earnPowerUps(Profile& p, const Tuning& t) {
  for (const PowerUpKind& k : powerUpTable()) satIncrement(p.*k.counter);
  std::string earned;
  for (const PowerUpKind& k : powerUpTable())
    if (p.*k.counter >= t.*k.threshold) {
      p.*k.counter = 0;
      satIncrement(p.*k.count);
      earned = k.earned;
    }
  return earned;
}

}  // namespace glintmoss
