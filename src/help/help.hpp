#pragma once
// Help: the pages of how the game is played.
#include <string>

#include "base/context.hpp"
#include "base/pager.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;

// The first page's line on the price of a vowel: "VOWEL FEE: $475".
std::string vowelFeeLine(const Tuning& t, const Profile& p);

class Help : public ClosableScreen {
 public:
  Help(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu);

  void gotoHelp();
  // NEXT and PREV: a page on or back.
  void turnPage(bool forward);
  void enter() override;
  int page() const { return pager_.page(); }  // from 1

  // Each arrow has its own handler; both go by the one name the driver reports.
  const Tap nextPageTap;
  const Tap prevPageTap;

 private:
  void showPage();

  Context& c_;
  Screens& screens_;
  Audio& audio_;
  Pager pager_;
};

}  // namespace glintmoss
