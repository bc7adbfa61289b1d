#pragma once
// The gift shop, and what the items bought there do to the game.
#include "game/round_state.hpp"
#include "shell/screens.hpp"

namespace glintmoss {

class GiftShop : public ClosableScreen {
 public:
  GiftShop(Screens& screens, Control* const& closeBtn, const Tap& toMainMenu, Profile& profile,
           Tuning& tuning)
      : ClosableScreen(closeBtn, toMainMenu),
        screens_(screens),
        profile_(profile),
        tuning_(tuning) {}

  void gotoGiftShop();
  // Sets the values the owned items give.
  void checkGiftShopPurchases();

 private:
  Screens& screens_;
  Profile& profile_;
  Tuning& tuning_;
};

}  // namespace glintmoss
