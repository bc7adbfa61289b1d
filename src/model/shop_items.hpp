#pragma once
// The gift shop's items, one row each: what an item costs, what owning it sets, whether every
// player owns it from the start, the picture the shop shows for it, and its name and words.
// The shop, the profile store, the layout and the help all read this one table.
#include <cstdint>
#include <span>
#include <vector>

#include "model/round_state.hpp"

namespace glintmoss {

// What owning an item sets: one number of the profile or of the tuning, or one flag. An item of
// a pair sets `alone` while the pair's other item is not owned and `together` once both are.
struct ShopEffect {
  std::int64_t Profile::*profileNumber = nullptr;
  std::int64_t Tuning::*tuningNumber = nullptr;
  bool Profile::*flag = nullptr;  // set when the item is owned
  std::int64_t alone = 0;
  int pair = -1;  // the pair's other item, or none
  std::int64_t together = 0;
};

struct ShopItem {
  std::int64_t cost;
  ShopEffect effect;
  bool alwaysOwned;     // owned by every player, never for sale
  const char* picture;  // the skin's picture key
  const char* tag;      // the figure on the picture ("+$25"), empty for none
  const char* name;     // in capitals
  const char* words;    // what owning it does, with its numbers
};

// The items in the order of the shop, four a page. A new item is a new row of the table.
extern const std::span<const ShopItem> kShopItems;

constexpr std::size_t kShopItemsPerPage = 4;
// The shop's pages: as many as its items fill.
std::size_t shopPages();

// The prices, in the order of the shop.
std::vector<std::int64_t> shopItemCosts();

// The values a profile number can hold by the items that set it: 0 (none owned) and every
// value an item or a pair gives.
std::vector<std::int64_t> shopValuesOf(std::int64_t Profile::*field);

// The shop's state of each item as a new profile holds it: 2 owned, 1 for sale.
std::int64_t freshItemState(std::size_t item);

}  // namespace glintmoss
