#pragma once
// Help: the pages of how the game is played.
#include <string>

#include "base/context.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;

// The first page's line on the price of a vowel: "VOWEL FEE: $475".
std::string vowelFeeLine(const Tuning& t, const Profile& p);

class Help : public ClosableScreen {
 public:
  Help(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu);

  void gotoHelp();
  void toggleHelp(const Control& arrow);
  void enter() override;
  int page() const { return page_; }  // from 1

  const Tap toggleHelpTap;

 private:
  void showPage();

  Context& c_;
  Screens& screens_;
  Audio& audio_;
  int page_ = 1;
};

}  // namespace glintmoss
