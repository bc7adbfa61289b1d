#include "shop/gift_shop.hpp"

#include "audio/audio.hpp"
#include "model/shop_items.hpp"
#include "profile/profile_store.hpp"

namespace glintmoss {

namespace {

bool owned(const Profile& p, std::size_t i) {
  return i < p.giftShopItems.size() && p.giftShopItems[i] == 2;
}

}  // namespace

Purchase buyItem(Profile& profile, std::size_t item) {
  if (item >= profile.giftShopItems.size() || item >= kShopItems.size()) return Purchase::Owned;
  if (owned(profile, item)) return Purchase::Owned;
  const std::int64_t cost = kShopItems[item].cost;
  if (profile.totalCash < cost) return Purchase::TooDear;
  profile.giftShopItems[item] = 2;
  profile.totalCash -= cost;
  return Purchase::Bought;
}

void deriveGiftShopValues(Profile& p, Tuning& t) {
  for (std::size_t i = 0; i < kShopItems.size(); ++i) {
    if (!owned(p, i)) continue;
    // An item of a pair sets its field by whether the other is owned too.
    const ShopEffect& e = kShopItems[i].effect;
    const bool both = e.pair >= 0 && owned(p, static_cast<std::size_t>(e.pair));
    const std::int64_t value = both ? e.together : e.alone;
    if (e.profileNumber) p.*e.profileNumber = value;
    if (e.tuningNumber) t.*e.tuningNumber = value;
    if (e.flag) p.*e.flag = true;
  }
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
  cash.text = "Cash: " + cash.text;
}

void GiftShop::fillButtons() {
  const Profile& p = c_.profile;
  for (std::size_t i = 0; i < kShopItemsPerPage; ++i) {
    Control& b = *c_.ui.progress.shopButtons[i];
    const std::size_t item = static_cast<std::size_t>(p_) * kShopItemsPerPage + i;
    Control& price = *b.child("textBox");
    const std::int64_t state = item < p.giftShopItems.size() ? p.giftShopItems[item] : 2;
    if (state == 1 && item < kShopItems.size())
      showMoney(price, kShopItems[item].cost);
    else
      price.text = "";
    b.setLook(static_cast<int>(state == 1 ? 1 : 2));
  }
}

void GiftShop::toggleGiftShop(const Control& arrow) {
  ProgressUi& u = c_.ui.progress;
  audio_.playBtn();
  u.cashBox->tint = kWhite;
  if (arrow.name() == "nextBtn") {
    if (p_ < static_cast<int>(kShopPages) - 1) ++p_;
  } else if (p_ > 0) {
    --p_;
  }
  u.shopContents->setLook(p_ + 1);
  u.shopNext->visible = p_ != static_cast<int>(kShopPages) - 1;
  u.shopPrev->visible = p_ != 0;
  fillButtons();
}

void GiftShop::purchaseItem(const Control& button) {
  ProgressUi& u = c_.ui.progress;
  std::size_t position = 0;
  while (position < 4 && u.shopButtons[position] != &button) ++position;
  if (position == 4) return;
  const std::size_t item = static_cast<std::size_t>(p_) * kShopItemsPerPage + position;
  switch (buyItem(c_.profile, item)) {
    case Purchase::Bought: {
      Control& b = *u.shopButtons[position];
      b.setLook(2);
      b.child("textBox")->text = "";
      audio_.playRegister();
      u.cashBox->tint = kWhite;
      showBank();
      checkGiftShopPurchases();
      store_.saveGame();
      break;
    }
    case Purchase::Owned:
      audio_.playThump();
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
