#pragma once
// The quit dialog of the game screen: it does not block play, so a round can end under it, and
// it goes with the round. YES leaves for the main menu, NO goes back to the round.
#include <functional>

#include "base/context.hpp"

namespace glintmoss {

class Audio;

class QuitDialog {
 public:
  QuitDialog(Context& ctx, Audio& audio, std::function<void()> toMainMenu);

  void open();
  void close();

  const Tap confirmQuitTap;  // the game screen's close button opens it
  const Tap confirmYesTap;
  const Tap confirmNoTap;

 private:
  void confirm(bool quit);

  Context& c_;
  Audio& audio_;
  std::function<void()> toMainMenu_;
  HandlerGroup buttons_;
};

}  // namespace glintmoss
