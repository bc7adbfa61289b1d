#pragma once
// Statistics: the player's records.
#include <array>
#include <cstdint>
#include <string>

#include "base/context.hpp"
#include "base/screens.hpp"

namespace glintmoss {

// The average arcade round: the winnings over the arcade rounds, to the nearest dollar with
// halves up; 0 until both are above 0.
std::int64_t averageRoundWin(std::int64_t totalCashWon, std::int64_t arcadeRounds);

// Arcade round results still needed before the next power-up of a kind. A threshold lowered
// by the gift shop to or below its counter is met at the very next results, so that reads 1.
std::int64_t roundsToPowerUp(std::int64_t threshold, std::int64_t counter);

// The eleven texts of the screen, as they stand once formatted.
std::array<std::string, 11> statsTexts(const Profile& p, const Tuning& t);

class Stats : public ClosableScreen {
 public:
  Stats(Context& ctx, Screens& screens, const Tap& toMainMenu)
      : ClosableScreen(ctx.ui.statsClose, toMainMenu), c_(ctx), screens_(screens) {}

  void gotoStats();
  void enter() override;

 private:
  Context& c_;
  Screens& screens_;
};

}  // namespace glintmoss
