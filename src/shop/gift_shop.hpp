#pragma once
// The gift shop, and what the items bought there do to the game.
#include <cstdint>

#include "base/context.hpp"
#include "base/pager.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;

// What a tap on an item does: bought, refused because it is owned, or refused because the bank
// cannot pay.
enum class Purchase { Bought, Owned, TooDear };

// The buy itself on the profile: an item for sale that the bank can pay becomes owned and its
// cost leaves the bank; anything else changes nothing.
Purchase buyItem(Profile& profile, std::size_t item);

// Sets the values the owned items give, item by item (see the shop's table); a field none of
// whose items is owned keeps the value it has.
void deriveGiftShopValues(Profile& profile, Tuning& tuning);

class GiftShop : public ClosableScreen {
 public:
  static constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

  GiftShop(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu);

  void gotoGiftShop();
  // NEXT and PREV: a page on or back.
  void turnPage(bool forward);
  void purchaseItem(const Control& button);
  // Sets the values the owned items give.
  void checkGiftShopPurchases();
  int page() const { return pager_.page() - 1; }  // from 0

  // Each arrow has its own handler; both go by the one name the driver reports.
  const Tap nextPageTap;
  const Tap prevPageTap;
  const Tap purchaseItemTap;

  void enter() override;

 private:
  void markPrice(Control& button, std::size_t item) const;
  void fillButtons();
  void showBank();
  // The first item of the page showing.
  std::size_t firstItem() const;

  Context& c_;
  Screens& screens_;
  Audio& audio_;
  Pager pager_;
};

}  // namespace glintmoss
