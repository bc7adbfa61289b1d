#pragma once
// More apps, and the links that leave the game.
#include "shell/screens.hpp"

namespace glintmoss {

class GooglePlay_AppLinks : public ClosableScreen {
 public:
  GooglePlay_AppLinks(Screens& screens, Control* const& closeBtn, const Tap& toMainMenu)
      : ClosableScreen(closeBtn, toMainMenu),
        gotoFBTap{"gotoFB", [this](Control&) { gotoFB(); }},
        screens_(screens) {}

  void gotoMoreApps();
  void gotoFB();

  const Tap gotoFBTap;

 private:
  Screens& screens_;
};

}  // namespace glintmoss
