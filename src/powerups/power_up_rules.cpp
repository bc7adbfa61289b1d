/*
 * Counts one finished arcade round towards all four power-ups and pays out those that are due,
 * working on the profile through references so that one loop serves every kind.
 */
#include "powerups/power_up_rules.hpp"

#include "model/rules.hpp"

#include <cstdint>

namespace glintmoss {

std::string earnPowerUps(Profile& p, const Tuning& t) {
  struct Kind {
    std::int64_t& counter;
    std::int64_t& count;
    std::int64_t threshold;
    const char* message;
  };
  const Kind kinds[4] = {
      {p.freeCount, p.freeVowel, t.vowelThreshold, "YOU'VE EARNED: \n 1 FREE VOWEL POWER UP"},
      {p.letterCount, p.letterFill, t.letterThreshold, "YOU'VE EARNED: \n 1 LETTER FILL POWER UP"},
      {p.noCount, p.noLoss, t.noThreshold, "YOU'VE EARNED: \n 1 0% LOSS POWER UP"},
      {p.autoCount, p.autoSolve, t.autoThreshold, "YOU'VE EARNED: \n 1 AUTO-SOLVE POWER UP"}};
  for (const Kind& k : kinds) satIncrement(k.counter);
  std::string earned;
  for (const Kind& k : kinds)
    if (k.counter >= k.threshold) {
      // With a threshold of 20, a counter at 19 becomes 20 above, returns to 0 here and adds one
      // power-up.
      k.counter = 0;
      satIncrement(k.count);
      earned = k.message;
    }
  return earned;
}

}  // namespace glintmoss
