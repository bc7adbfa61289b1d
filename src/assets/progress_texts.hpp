#pragma once
// The words of the help pages (the gift shop's items have theirs in model/shop_items.hpp).
#include <array>

namespace glintmoss {

struct HelpPageText {
  const char* title;
  const char* body;
};
// The help pages in order. The first leaves room under its text for the vowel-fee line.
extern const std::array<HelpPageText, 9> kHelpPages;

}  // namespace glintmoss
