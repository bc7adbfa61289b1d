/*
 * Runs a shop of 28 items, seven pages of four buttons, on top of a profile and a tuning record. A
 * tap on a button is turned into an item number from the page and the button's position, and
 * buyItem decides the outcome on the profile alone, without touching the screen. After a purchase
 * the effects of the owned items are worked out again and the game is saved. The page number p_ is
 * the only state the screen keeps itself; prices, ownership and cash are read from the shared
 * context at each redraw.
 */
#include "shop/gift_shop.hpp"

#include "audio/audio.hpp"
#include "profile/profile_store.hpp"

namespace glintmoss {

namespace {

bool owned(const Profile& p, std::size_t i) {
  return i < p.giftShopItems.size() && p.giftShopItems[i] == 2;
}

}  // namespace

Purchase buyItem(Profile& profile, const Tuning& tuning, std::size_t item) {
  if (item >= profile.giftShopItems.size() || item >= tuning.giftShopCosts.size())
    return Purchase::Owned;
  // Ownership is tested before the price, so an owned item answers Owned even when the bank could
  // not pay for it.
  if (owned(profile, item)) return Purchase::Owned;
  const std::int64_t cost = tuning.giftShopCosts[item];
  // A bank that equals the cost is enough: 500 against a cost of 500 buys the item and leaves 0.
  if (profile.totalCash < cost) return Purchase::TooDear;
  profile.giftShopItems[item] = 2;
  profile.totalCash -= cost;
  return Purchase::Bought;
}

// Assigns fixed values and never adds to the old ones, so running it again after each purchase
// gives the same result for the same items. Items 0 to 3, 10 to 15 and the pairs from 4 and from
// 16 cover all 28 places of the shop.
void deriveGiftShopValues(Profile& p, Tuning& t) {
  auto own = [&](std::size_t i) { return owned(p, i); };
  if (own(0)) p.wheelBonus01 = 25;
  if (own(1)) p.wheelBonus02 = 50;
  if (own(2)) p.wheelBonus03 = 75;
  if (own(3)) p.wheelBonus04 = 100;
  // A pair sets its field by which of its two items are owned; with neither it does nothing.
  auto pair = [&](std::size_t a, std::int64_t& field, std::int64_t first, std::int64_t second,
                  std::int64_t both) {
    if (own(a) && own(a + 1))
      field = both;
    else if (own(a))
      field = first;
    else if (own(a + 1))
      field = second;
  };
  pair(4, p.extraLives, 1, 1, 2);
  pair(6, p.extraChance, 2, 2, 4);
  pair(8, p.extraTime, 2, 3, 5);
  bool* unlocks[6] = {&p.crazyWheelUnlock, &p.respinUnlock, &p.freeUnlock,
                      &p.letterUnlock,     &p.noUnlock,     &p.autoUnlock};
  for (std::size_t i = 0; i < 6; ++i)
    if (own(10 + i)) *unlocks[i] = true;
  // With item 16 alone the threshold becomes 19, with item 17 alone 18, and with both 17. The
  // pairs that follow lower their fields in the same way.
  pair(16, t.vowelThreshold, 19, 18, 17);
  pair(18, t.letterThreshold, 38, 36, 34);
  pair(20, t.noThreshold, 57, 54, 51);
  pair(22, t.autoThreshold, 71, 67, 63);
  pair(24, p.extraLifeBonus, 25, 25, 50);
  pair(26, t.vowelFee, 450, 400, 350);
}

GiftShop::GiftShop(Context& ctx, Screens& screens, Audio& audio, ProfileStore& store,
                   const Tap& toMainMenu)
    : ClosableScreen(ctx.ui.giftShopClose, toMainMenu),
      toggleGiftShopTap{"toggleGiftShop", [this](Control& c) { toggleGiftShop(c); }},
      purchaseItemTap{"purchaseItem", [this](Control& c) { purchaseItem(c); }},
      c_(ctx),
      screens_(screens),
      audio_(audio),
      store_(store) {}

void GiftShop::gotoGiftShop() { screens_.go(ScreenId::GiftShop); }

void GiftShop::enter() {
  ProgressUi& u = c_.ui.progress;
  u.cashBox->tint = kWhite;
  // The page, the look of the contents and the two arrows are set together here, because the
  // screen may have been left on another page.
  p_ = 0;
  u.shopContents->setLook(1);
  showBank();
  ClosableScreen::enter();
  for (Control* b : u.shopButtons) {
    b->attach(purchaseItemTap);
    // The price takes no taps: a tap on it counts for its button.
    b->child("textBox")->takesTaps = false;
  }
  fillButtons();
  u.shopNext->attach(toggleGiftShopTap);
  u.shopPrev->attach(toggleGiftShopTap);
  u.shopNext->visible = true;
  u.shopPrev->visible = false;
}

void GiftShop::showBank() {
  Control& cash = *c_.ui.progress.cashBox;
  showMoney(cash, c_.profile.totalCash);
  // The label goes in front of the text showMoney has just written, so the amount has to be
  // written first.
  cash.text = "Cash: " + cash.text;
}

void GiftShop::fillButtons() {
  const Profile& p = c_.profile;
  for (std::size_t i = 0; i < 4; ++i) {
    Control& b = *c_.ui.progress.shopButtons[i];
    // On page 2 (the third), button 1 stands for item 2 * 4 + 1 = 9. purchaseItem uses the same
    // sum, and the two must agree or a tap would buy something other than what is shown.
    const std::size_t item = static_cast<std::size_t>(p_) * 4 + i;
    Control& price = *b.child("textBox");
    // A place past the end of the list counts as state 2, so it shows no price.
    const std::int64_t state = item < p.giftShopItems.size() ? p.giftShopItems[item] : 2;
    if (state == 1 && item < c_.tuning.giftShopCosts.size())
      showMoney(price, c_.tuning.giftShopCosts[item]);
    else
      price.text = "";
    b.setLook(static_cast<int>(state == 1 ? 1 : 2));
  }
}

void GiftShop::toggleGiftShop(const Control& arrow) {
  ProgressUi& u = c_.ui.progress;
  audio_.playBtn();
  u.cashBox->tint = kWhite;
  // Only the name "nextBtn" moves forward; a tap from any other control moves back. Both
  // directions stop at the ends instead of wrapping round.
  if (arrow.name() == "nextBtn") {
    if (p_ < kPages - 1) ++p_;
  } else if (p_ > 0) {
    --p_;
  }
  u.shopContents->setLook(p_ + 1);
  u.shopNext->visible = p_ != kPages - 1;
  u.shopPrev->visible = p_ != 0;
  fillButtons();
}

void GiftShop::purchaseItem(const Control& button) {
  ProgressUi& u = c_.ui.progress;
  std::size_t position = 0;
  while (position < 4 && u.shopButtons[position] != &button) ++position;
  // The button is looked up by address, and a control that is not one of the four is ignored.
  if (position == 4) return;
  const std::size_t item = static_cast<std::size_t>(p_) * 4 + position;
  switch (buyItem(c_.profile, c_.tuning, item)) {
    case Purchase::Bought: {
      Control& b = *u.shopButtons[position];
      b.setLook(2);
      b.child("textBox")->text = "";
      audio_.playRegister();
      u.cashBox->tint = kWhite;
      showBank();
      // The new values are derived before the save, so that the profile is complete when saveGame
      // runs.
      checkGiftShopPurchases();
      store_.saveGame();
      break;
    }
    case Purchase::Owned:
      audio_.playThump();
      // Clears the red that an earlier purchase the bank could not pay may have left.
      u.cashBox->tint = kWhite;
      break;
    case Purchase::TooDear:
      u.cashBox->tint = kRed;
      audio_.playThump();
      break;
  }
}

void GiftShop::checkGiftShopPurchases() { deriveGiftShopValues(c_.profile, c_.tuning); }

}  // namespace glintmoss
