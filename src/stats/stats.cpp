/*
 * Turns the profile's records into eleven ready texts and puts them into the boxes of the
 * statistics screen. The arithmetic and formatting are free functions that work without a screen;
 * enter only copies their result into the boxes, anew at each visit.
 */
#include "stats/stats.hpp"

namespace glintmoss {

std::int64_t averageRoundWin(std::int64_t totalCashWon, std::int64_t arcadeRounds) {
  // Also keeps the division below from a divisor of zero.
  if (totalCashWon <= 0 || arcadeRounds <= 0) return 0;
  // Halves up, in whole numbers: floor((2 * won + rounds) / (2 * rounds)), without the doubling
  // overflowing on a huge total.
  const std::int64_t q = totalCashWon / arcadeRounds, r = totalCashWon % arcadeRounds;
  // 10 over 4 gives q = 2 and r = 2, and 2 >= 4 - 2 rounds up to 3; 7 over 3 gives r = 1, and 1 <
  // 2 stays at 2.
  return r >= arcadeRounds - r ? q + 1 : q;
}

std::int64_t roundsToPowerUp(std::int64_t threshold, std::int64_t counter) {
  const std::int64_t left = threshold - counter;
  return left < 1 ? 1 : left;
}

// The order is a contract with the screen: enter pairs text i with box i, so a text moved here
// needs its box moved too.
std::array<std::string, 11> statsTexts(const Profile& p, const Tuning& t) {
  auto money = [](std::int64_t v) {
    return GlobalFunctions::fieldFormat(std::to_string(v), true, false);
  };
  auto count = [](std::int64_t v) {
    return GlobalFunctions::fieldFormat(std::to_string(v), false, false);
  };
  return {count(p.totalRoundsPlayed),
          money(p.totalCashWon),
          money(averageRoundWin(p.totalCashWon, p.totalArcadeRoundsPlayed)),
          money(p.bestRoundWin),
          money(p.bestGameWin),
          count(p.bonusRoundWins),
          p.bonusRoundWins > 0 ? std::to_string(p.quickestBonusWin) + " SECONDS" : "N/A",
          std::to_string(roundsToPowerUp(t.vowelThreshold, p.freeCount)),
          std::to_string(roundsToPowerUp(t.letterThreshold, p.letterCount)),
          std::to_string(roundsToPowerUp(t.noThreshold, p.noCount)),
          std::to_string(roundsToPowerUp(t.autoThreshold, p.autoCount))};
}

void Stats::gotoStats() { screens_.go(ScreenId::Stats); }

void Stats::enter() {
  ClosableScreen::enter();
  const std::array<std::string, 11> texts = statsTexts(c_.profile, c_.tuning);
  // The loop follows the number of texts, so statsBoxes must hold at least that many valid boxes.
  for (std::size_t i = 0; i < texts.size(); ++i) c_.ui.progress.statsBoxes[i]->text = texts[i];
}

}  // namespace glintmoss
