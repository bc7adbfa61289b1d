#pragma once
// More apps: the list of the maker's apps and the screen that pages through it six at a time,
// in a new order on every visit; and the social-media link of the main menu.
#include <functional>
#include <string>
#include <vector>

#include "base/context.hpp"
#include "base/pager.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;

// The list of links, and the buttons it fills.
class GooglePlay_AppLinks {
 public:
  using Comparison = std::function<int(const std::string&, const std::string&)>;
  explicit GooglePlay_AppLinks(Launcher& launcher);

  // Fills the buttons for a page, drawing a new order first when a comparison is given.
  void setAppsBtns(const std::vector<Control*>& buttons, int page, const Comparison& comparison);
  // Opens the link of the tapped button, with `page` showing.
  void gotoApp(const Control& tapped, int page);
  // The place in `apps` of the link at a place of the order, or -1.
  int appPlaceOf(std::size_t orderPlace) const;

  const std::vector<std::string> apps;  // fixed: the app at place k has look k + 1
  std::vector<std::string> appOrder;
  std::vector<Control*> btns;

 private:
  Launcher& launcher_;
};

class MoreApps : public Screen {
 public:
  MoreApps(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu);

  void gotoMoreApps();
  void enter() override;
  void exit() override { removeMoreAppsListeners(); }
  void removeMoreAppsListeners();
  // NEXT and PREV: a page on or back.
  void turnPage(bool forward);
  void gotoFB();
  int page() const { return pager_.page(); }  // from 1
  int pages() const { return pager_.count(); }

  GooglePlay_AppLinks links;
  std::vector<Control*> appBtns;

  const Tap gotoAppTap;
  // Each arrow has its own handler; both go by the one name the driver reports.
  const Tap nextPageTap;
  const Tap prevPageTap;
  const Tap gotoFBTap;

 private:
  Pager pager_;
  Context& c_;
  Screens& screens_;
  Audio& audio_;
  const Tap& toMainMenu_;
};

}  // namespace glintmoss
