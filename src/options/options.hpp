#pragma once
// Options: the sound and music switches, and the reset screen.
#include "shell/screens.hpp"

namespace glintmoss {

class Options : public ClosableScreen {
 public:
  Options(Screens& screens, Control* const& closeBtn, const Tap& toMainMenu)
      : ClosableScreen(closeBtn, toMainMenu), screens_(screens) {}

  void gotoOptions();

 private:
  Screens& screens_;
};

}  // namespace glintmoss
