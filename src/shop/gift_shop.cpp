#include "shop/gift_shop.hpp"

namespace glintmoss {

void GiftShop::gotoGiftShop() { screens_.go(ScreenId::GiftShop); }

void GiftShop::checkGiftShopPurchases() {
  Profile& p = profile_;
  Tuning& t = tuning_;
  const auto& items = p.giftShopItems;
  auto owned = [&](std::size_t i) { return i < items.size() && items[i] == 2; };
  if (owned(0)) p.wheelBonus01 = 25;
  if (owned(1)) p.wheelBonus02 = 50;
  if (owned(2)) p.wheelBonus03 = 75;
  if (owned(3)) p.wheelBonus04 = 100;
  // A pair sets its field by which of its two items are owned; with neither it does nothing.
  auto pair = [&](std::size_t a, std::int64_t& field, std::int64_t first, std::int64_t second,
                  std::int64_t both) {
    if (owned(a) && owned(a + 1))
      field = both;
    else if (owned(a))
      field = first;
    else if (owned(a + 1))
      field = second;
  };
  pair(4, p.extraLives, 1, 1, 2);
  pair(6, p.extraChance, 2, 2, 4);
  pair(8, p.extraTime, 2, 3, 5);
  bool* unlocks[6] = {&p.crazyWheelUnlock, &p.respinUnlock, &p.freeUnlock,
                      &p.letterUnlock,     &p.noUnlock,     &p.autoUnlock};
  for (std::size_t i = 0; i < 6; ++i)
    if (owned(10 + i)) *unlocks[i] = true;
  pair(16, t.vowelThreshold, 19, 18, 17);
  pair(18, t.letterThreshold, 38, 36, 34);
  pair(20, t.noThreshold, 57, 54, 51);
  pair(22, t.autoThreshold, 71, 67, 63);
  pair(24, p.extraLifeBonus, 25, 25, 50);
  pair(26, t.vowelFee, 450, 400, 350);
}

}  // namespace glintmoss
