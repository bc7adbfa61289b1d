#pragma once
// The pages of a screen that shows its contents a page at a time (the gift shop, help, more
// apps): which page shows, and its NEXT and PREV arrows, each shown only where there is a page
// to go to.
#include "platform/display.hpp"

namespace glintmoss {

class Pager {
 public:
  // Back at the first of `count` pages (at least one).
  void start(int count);
  // One page on, or back; at the last or the first page nothing changes.
  void next();
  void prev();

  int page() const { return page_; }  // from 1
  int count() const { return count_; }
  bool first() const { return page_ == 1; }
  bool last() const { return page_ == count_; }

  // NEXT shows unless on the last page, PREV unless on the first.
  void showArrows(Control& next, Control& prev) const;

 private:
  int page_ = 1;
  int count_ = 1;
};

}  // namespace glintmoss
