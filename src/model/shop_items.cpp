/*
 * Holds the gift shop's table and the questions asked of it. Small builder functions make the
 * effect of each row, pointing at the one Profile or Tuning member that owning the item sets. The
 * rest of the code walks the table through kShopItems to get page counts, prices, possible values
 * and starting states. A row's position is its identity: pairs refer to each other by it, and
 * prices and states are looked up by it.
 */
#include "model/shop_items.hpp"

#include <algorithm>

namespace glintmoss {

namespace {

// Leaves pair at -1, so the item has one value whatever else is owned. The other member pointers
// stay null, which is how a reader tells what kind of effect a row has.
ShopEffect setP(std::int64_t Profile::*field, std::int64_t value) {
  ShopEffect e;
  e.profileNumber = field;
  e.alone = value;
  return e;
}
// `pair` is the partner's row number in kRows, counted from 0. `together` is the whole value once
// both are owned, not an amount to add to `alone`.
ShopEffect pairP(std::int64_t Profile::*field, std::int64_t alone, int pair,
                 std::int64_t together) {
  ShopEffect e = setP(field, alone);
  e.pair = pair;
  e.together = together;
  return e;
}
// The value replaces the tuning default instead of adding to it: a vowelFee of 450 stands in place
// of 500.
ShopEffect pairT(std::int64_t Tuning::*field, std::int64_t alone, int pair, std::int64_t together) {
  ShopEffect e;
  e.tuningNumber = field;
  e.alone = alone;
  e.pair = pair;
  e.together = together;
  return e;
}
// Sets no number, so shopValuesOf passes such a row over when asked about a profile number.
ShopEffect unlock(bool Profile::*flag) {
  ShopEffect e;
  e.flag = flag;
  return e;
}

const ShopItem kRows[] = {
    // The wheel.
    {275000, setP(&Profile::wheelBonus01, 25), false, "shop.wheelBonus", "+$25", "WHEEL BONUS I",
     "Every cash value on the wheel pays $25 more."},
    {500000, setP(&Profile::wheelBonus02, 50), false, "shop.wheelBonus", "+$50", "WHEEL BONUS II",
     "Every cash value on the wheel pays $50 more."},
    {1250000, setP(&Profile::wheelBonus03, 75), false, "shop.wheelBonus", "+$75", "WHEEL BONUS III",
     "Every cash value on the wheel pays $75 more."},
    {2500000, setP(&Profile::wheelBonus04, 100), false, "shop.wheelBonus", "+$100",
     "WHEEL BONUS IV", "Every cash value pays $100 more. All four wheel bonuses: $250 more."},
    // Lives and luck.
    {300000, pairP(&Profile::extraLives, 1, 5, 2), false, "shop.extraLife", "+1 LIFE",
     "EXTRA LIFE I", "One more life in every arcade round. With EXTRA LIFE II too: two more."},
    {500000, pairP(&Profile::extraLives, 1, 4, 2), false, "shop.extraLife", "+1 LIFE",
     "EXTRA LIFE II", "One more life in every arcade round. With EXTRA LIFE I too: two more."},
    {300000, pairP(&Profile::extraChance, 2, 7, 4), false, "shop.luckyCharm", "+2%",
     "LUCKY CHARM I", "Luck spares your last life 14 times in 100, not 12. With both charms: 16."},
    {400000, pairP(&Profile::extraChance, 2, 6, 4), false, "shop.luckyCharm", "+2%",
     "LUCKY CHARM II", "Luck spares your last life 14 times in 100, not 12. With both charms: 16."},
    // Bonus time and the special rounds.
    {500000, pairP(&Profile::extraTime, 2, 9, 5), false, "shop.bonusTime", "+2 S", "BONUS TIME I",
     "2 more seconds on the bonus round's clock. With BONUS TIME II too: 5 more."},
    {1000000, pairP(&Profile::extraTime, 3, 8, 5), false, "shop.bonusTime", "+3 S", "BONUS TIME II",
     "3 more seconds on the bonus round's clock. With BONUS TIME I too: 5 more."},
    {1500000, unlock(&Profile::crazyWheelUnlock), true, "shop.crazyWheel", "", "CRAZY WHEEL",
     "Crazy wheel rounds: a new wheel at every spin. Yours from the start."},
    {1500000, unlock(&Profile::respinUnlock), true, "shop.respin", "", "RESPIN",
     "Respin rounds: RESPIN spins again and multiplies the value. Yours from the start."},
    // The four power-ups, every player's from the start.
    {200000, unlock(&Profile::freeUnlock), true, "shop.freeVowel", "", "FREE VOWEL",
     "The FREE VOWEL power up: your next vowel costs nothing. Yours from the start."},
    {300000, unlock(&Profile::letterUnlock), true, "shop.letterFill", "", "LETTER FILL",
     "The LETTER FILL power up: up to 2 hidden letters turn up. Yours from the start."},
    {450000, unlock(&Profile::noUnlock), true, "shop.noLoss", "", "NO LOSS",
     "The NO LOSS power up: no BUST on the wheel for your next 5 spins. Yours from the start."},
    {600000, unlock(&Profile::autoUnlock), true, "shop.autoSolve", "", "AUTO-SOLVE",
     "The AUTO-SOLVE power up: the puzzle solves itself. Yours from the start."},
    // Earning power-ups sooner.
    {125000, pairT(&Tuning::vowelThreshold, 19, 17, 17), false, "shop.quickVowels", "",
     "QUICK FREE VOWEL I",
     "Earn a FREE VOWEL power up every 19 arcade rounds, not 20. With QUICK FREE VOWEL II too: "
     "17."},
    {250000, pairT(&Tuning::vowelThreshold, 18, 16, 17), false, "shop.quickVowels", "",
     "QUICK FREE VOWEL II",
     "Earn a FREE VOWEL power up every 18 arcade rounds, not 20. With QUICK FREE VOWEL I too: 17."},
    {125000, pairT(&Tuning::letterThreshold, 38, 19, 34), false, "shop.quickFills", "",
     "QUICK LETTER FILL I",
     "Earn a LETTER FILL power up every 38 arcade rounds, not 40. With QUICK LETTER FILL II too: "
     "34."},
    {250000, pairT(&Tuning::letterThreshold, 36, 18, 34), false, "shop.quickFills", "",
     "QUICK LETTER FILL II",
     "Earn a LETTER FILL power up every 36 arcade rounds, not 40. With QUICK LETTER FILL I too: "
     "34."},
    {200000, pairT(&Tuning::noThreshold, 57, 21, 51), false, "shop.quickShields", "",
     "QUICK NO LOSS I",
     "Earn a NO LOSS power up every 57 arcade rounds, not 60. With QUICK NO LOSS II too: 51."},
    {300000, pairT(&Tuning::noThreshold, 54, 20, 51), false, "shop.quickShields", "",
     "QUICK NO LOSS II",
     "Earn a NO LOSS power up every 54 arcade rounds, not 60. With QUICK NO LOSS I too: 51."},
    {250000, pairT(&Tuning::autoThreshold, 71, 23, 63), false, "shop.quickSolves", "",
     "QUICK AUTO-SOLVE I",
     "Earn an AUTO-SOLVE power up every 71 arcade rounds, not 75. With QUICK AUTO-SOLVE II too: "
     "63."},
    {350000, pairT(&Tuning::autoThreshold, 67, 22, 63), false, "shop.quickSolves", "",
     "QUICK AUTO-SOLVE II",
     "Earn an AUTO-SOLVE power up every 67 arcade rounds, not 75. With QUICK AUTO-SOLVE I too: "
     "63."},
    // Life bonus and vowels.
    {300000, pairP(&Profile::extraLifeBonus, 25, 25, 50), false, "shop.lifeBonus", "+$25",
     "LIFE BONUS I",
     "Each life left at a solved round pays $75, not $50. With LIFE BONUS II too: $100."},
    {500000, pairP(&Profile::extraLifeBonus, 25, 24, 50), false, "shop.lifeBonus", "+$25",
     "LIFE BONUS II",
     "Each life left at a solved round pays $75, not $50. With LIFE BONUS I too: $100."},
    {300000, pairT(&Tuning::vowelFee, 450, 27, 350), false, "shop.vowelSale", "-$50",
     "VOWEL SALE I", "Vowels cost $425, not $475. With VOWEL SALE II too: $325."},
    {1000000, pairT(&Tuning::vowelFee, 400, 26, 350), false, "shop.vowelSale", "-$100",
     "VOWEL SALE II", "Vowels cost $375, not $475. With VOWEL SALE I too: $325."},
};

}  // namespace

// A view of kRows, not a copy; the array lasts as long as the program, so the span and references
// to its items stay valid.
const std::span<const ShopItem> kShopItems{kRows};

// Adding one less than a page rounds up: 28 items give 31 / 4 = 7 pages, and a 29th would open an
// eighth.
std::size_t shopPages() { return (kShopItems.size() + kShopItemsPerPage - 1) / kShopItemsPerPage; }

std::vector<std::int64_t> shopItemCosts() {
  std::vector<std::int64_t> costs;
  for (const ShopItem& item : kShopItems) costs.push_back(item.cost);
  return costs;
}

// The values come in table order, not sorted: extraTime gives 0, 2, 5, 3, as row 8 adds 2 and 5
// and row 9 adds 3. A field that no row sets gives just 0.
std::vector<std::int64_t> shopValuesOf(std::int64_t Profile::*field) {
  std::vector<std::int64_t> values{0};
  auto add = [&](std::int64_t v) {
    // Both rows of a pair offer the same `together`, and often the same `alone`, so repeats are
    // dropped here.
    if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
  };
  for (const ShopItem& item : kShopItems) {
    if (item.effect.profileNumber != field) continue;
    add(item.effect.alone);
    // Row 0 is a valid partner number, so the test is for 0 or more; -1 marks an item without a
    // partner.
    if (item.effect.pair >= 0) add(item.effect.together);
  }
  return values;
}

// The bound is tested before the row is read, so a number past the table gives 1. The rows that
// give 2 are the six unlocks, whose Profile flags also start as true; the two must agree for a new
// player.
std::int64_t freshItemState(std::size_t item) {
  return item < kShopItems.size() && kShopItems[item].alwaysOwned ? 2 : 1;
}

}  // namespace glintmoss
