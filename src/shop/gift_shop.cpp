/*
 * Sells shop items against the profile and runs the screen that offers them a page at a time. A
 * tap travels from the button's position and the current page to an item index, then through
 * buyItem, whose answer picks the sound, the bank's colour and what is redrawn. The profile's item
 * list is the shared state: a buy writes 2 there, and deriveGiftShopValues reads the list to set
 * the profile and tuning fields. The pager must be started before anything works out an item,
 * since the index comes from its page.
 */
#include "shop/gift_shop.hpp"

#include "audio/audio.hpp"
#include "model/shop_items.hpp"

namespace glintmoss {

namespace {

// State 2 means owned. An index past the end of the profile's list counts as not owned, so a list
// shorter than the shop's table is never read out of range.
bool owned(const Profile& p, std::size_t i) {
  return i < p.giftShopItems.size() && p.giftShopItems[i] == 2;
}

}  // namespace

// An index outside either list is answered as Owned, so the caller refuses it without touching the
// bank.
Purchase buyItem(Profile& profile, std::size_t item) {
  if (item >= profile.giftShopItems.size() || item >= kShopItems.size()) return Purchase::Owned;
  if (owned(profile, item)) return Purchase::Owned;
  const std::int64_t cost = kShopItems[item].cost;
  // A bank equal to the cost is enough: with 500 in the bank, an item at 500 is bought and leaves
  // 0.
  if (profile.totalCash < cost) return Purchase::TooDear;
  profile.giftShopItems[item] = 2;
  profile.totalCash -= cost;
  return Purchase::Bought;
}

// Values are assigned, not added, so running this again after each buy does not stack an effect.
// When two owned items name the same field, the later row of the table wins.
void deriveGiftShopValues(Profile& p, Tuning& t) {
  for (std::size_t i = 0; i < kShopItems.size(); ++i) {
    if (!owned(p, i)) continue;
    // An item of a pair sets its field by whether the other is owned too.
    const ShopEffect& e = kShopItems[i].effect;
    const bool both = e.pair >= 0 && owned(p, static_cast<std::size_t>(e.pair));
    const std::int64_t value = both ? e.together : e.alone;
    // An effect may name any mix of these three targets; a null member pointer means that target
    // is left alone. A flag is only ever raised here.
    if (e.profileNumber) p.*e.profileNumber = value;
    if (e.tuningNumber) t.*e.tuningNumber = value;
    if (e.flag) p.*e.flag = true;
  }
}

GiftShop::GiftShop(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu)
    : ClosableScreen(ctx.ui.giftShopClose, toMainMenu),
      nextPageTap{"toggleGiftShop", [this](Control&) { turnPage(true); }},
      prevPageTap{"toggleGiftShop", [this](Control&) { turnPage(false); }},
      purchaseItemTap{"purchaseItem", [this](Control& c) { purchaseItem(c); }},
      c_(ctx),
      screens_(screens),
      audio_(audio) {}

void GiftShop::gotoGiftShop() { screens_.go(ScreenId::GiftShop); }

void GiftShop::enter() {
  ProgressUi& u = c_.ui.progress;
  u.cashBox->tint = kWhite;
  pager_.start(static_cast<int>(shopPages()));
  u.shopContents->setLook(pager_.page());
  showBank();
  ClosableScreen::enter();
  for (Control* b : u.shopButtons) {
    b->attach(purchaseItemTap);
    // The price takes no taps: a tap on it counts for its button.
    b->child("textBox")->takesTaps = false;
  }
  fillButtons();
  u.shopNext->attach(nextPageTap);
  u.shopPrev->attach(prevPageTap);
  pager_.showArrows(*u.shopNext, *u.shopPrev);
}

// The pager counts pages from 1, so page 1 starts at item 0 and page 2 at kShopItemsPerPage.
std::size_t GiftShop::firstItem() const {
  return static_cast<std::size_t>(pager_.page() - 1) * kShopItemsPerPage;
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
    const std::size_t item = firstItem() + i;
    Control& price = *b.child("textBox");
    // An item past the profile's list is shown like an owned one, without a price, which matches
    // the Owned answer buyItem gives for it.
    const std::int64_t state = item < p.giftShopItems.size() ? p.giftShopItems[item] : 2;
    if (state == 1 && item < kShopItems.size())
      showMoney(price, kShopItems[item].cost);
    else
      price.text = "";
    b.setLook(static_cast<int>(state == 1 ? 1 : 2));
    markPrice(b, item);
    // A last page the items do not fill shows no button in the empty rows.
    b.visible = item < kShopItems.size();
  }
}

void GiftShop::markPrice(Control& b, std::size_t item) const {
  // For the look alone: an item the bank cannot pay for is drawn as such (its tap still
  // answers with the thump and the red bank).
  const bool dear = item < kShopItems.size() && c_.profile.totalCash < kShopItems[item].cost;
  b.style = dear ? "buyDear" : "buy";
}

// The pager moves first because the contents, arrows and buttons are all drawn from its page. The
// white tint clears the red left by a refused buy.
void GiftShop::turnPage(bool forward) {
  ProgressUi& u = c_.ui.progress;
  audio_.playBtn();
  u.cashBox->tint = kWhite;
  if (forward)
    pager_.next();
  else
    pager_.prev();
  u.shopContents->setLook(pager_.page());
  pager_.showArrows(*u.shopNext, *u.shopPrev);
  fillButtons();
}

// The same buttons serve every page, so the item is found by the button's address in the row plus
// the page's first item. A control that is not one of them is ignored.
void GiftShop::purchaseItem(const Control& button) {
  ProgressUi& u = c_.ui.progress;
  std::size_t position = 0;
  while (position < u.shopButtons.size() && u.shopButtons[position] != &button) ++position;
  if (position == u.shopButtons.size()) return;
  const std::size_t item = firstItem() + position;
  switch (buyItem(c_.profile, item)) {
    case Purchase::Bought: {
      Control& b = *u.shopButtons[position];
      b.setLook(2);
      b.child("textBox")->text = "";
      audio_.playRegister();
      u.cashBox->tint = kWhite;
      showBank();
      // The bank is lower now: what it can no longer pay for shows so.
      for (std::size_t i = 0; i < u.shopButtons.size(); ++i) markPrice(*u.shopButtons[i], firstItem() + i);
      // The new values are set before itemBought is emitted, so its listeners find them in place.
      checkGiftShopPurchases();
      c_.outcomes.itemBought.emit(item);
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
