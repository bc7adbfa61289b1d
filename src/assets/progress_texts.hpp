#pragma once
// The words of the gift shop's items and of the help pages.
#include <array>

namespace glintmoss {

struct ShopItemText {
  const char* name;         // the item's name, in capitals
  const char* description;  // what owning it does, with its numbers
};
// The 28 items in the order of the shop, four a page.
extern const std::array<ShopItemText, 28> kShopItems;

struct HelpPageText {
  const char* title;
  const char* body;
};
// The help pages in order. The first leaves room under its text for the vowel-fee line.
extern const std::array<HelpPageText, 9> kHelpPages;

}  // namespace glintmoss
