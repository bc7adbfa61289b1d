/*
 * Keeps the current page between 1 and the count, which start raises to at least 1, so a single
 * page shows neither arrow.
 */
#include "base/pager.hpp"

#include <algorithm>

namespace glintmoss {

void Pager::start(int count) {
  count_ = std::max(1, count);
  page_ = 1;
}

void Pager::next() {
  if (page_ < count_) ++page_;
}

void Pager::prev() {
  if (page_ > 1) --page_;
}

void Pager::showArrows(Control& next, Control& prev) const {
  next.visible = !last();
  prev.visible = !first();
}

}  // namespace glintmoss
