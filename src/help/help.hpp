#pragma once
// Help: the pages of how the game is played.
#include "shell/screens.hpp"

namespace glintmoss {

class Help : public ClosableScreen {
 public:
  Help(Screens& screens, Control* const& closeBtn, const Tap& toMainMenu)
      : ClosableScreen(closeBtn, toMainMenu), screens_(screens) {}

  void gotoHelp();

 private:
  Screens& screens_;
};

}  // namespace glintmoss
