#pragma once
// Statistics: the player's records.
#include "shell/screens.hpp"

namespace glintmoss {

class Stats : public ClosableScreen {
 public:
  Stats(Screens& screens, Control* const& closeBtn, const Tap& toMainMenu)
      : ClosableScreen(closeBtn, toMainMenu), screens_(screens) {}

  void gotoStats();

 private:
  Screens& screens_;
};

}  // namespace glintmoss
