/*
 * Fills a page of buttons with app links and opens the one tapped. enter() has setAppsBtns() draw
 * an order into appOrder, and turnPage() keeps that order. gotoApp() finds the tapped button's
 * place in btns and reads the same appOrder, so it must be given the page that was last filled.
 */
#include "links/app_links.hpp"

#include <algorithm>

#include "assets/apps.hpp"
#include "audio/audio.hpp"
#include "links/outside_links.hpp"

namespace glintmoss {

GooglePlay_AppLinks::GooglePlay_AppLinks(Launcher& launcher)
    : apps(appAddresses()), launcher_(launcher) {}

// Leads from the drawn order back to the fixed list: with apps a, b, c and the order c, a, b,
// place 0 gives 2, and so look 3.
int GooglePlay_AppLinks::appPlaceOf(std::size_t orderPlace) const {
  if (orderPlace >= appOrder.size()) return -1;
  auto it = std::find(apps.begin(), apps.end(), appOrder[orderPlace]);
  return it == apps.end() ? -1 : static_cast<int>(it - apps.begin());
}

void GooglePlay_AppLinks::setAppsBtns(const std::vector<Control*>& buttons, int page,
                                      const Comparison& comparison) {
  btns = buttons;
  if (comparison) {
    appOrder = apps;
    // The comparison may answer without looking at its arguments, as the one from enter() does, so
    // std::sort, which needs a consistent order, cannot take this call's place.
    stableSortWith(appOrder, comparison);
  }
  for (std::size_t i = 0; i < btns.size(); ++i) {
    Control& b = *btns[i];
    // With six buttons, button 1 of page 2 is place 7. Places past the end of the order hide their
    // button.
    const auto at = static_cast<std::size_t>(page - 1) * btns.size() + i;
    const int place = appPlaceOf(at);
    b.visible = place >= 0;
    if (place < 0) continue;
    // The app's icon, and its name under it.
    b.setLook(place + 1);
    if (Control* caption = b.child("textBox"))
      caption->text = houseApps()[static_cast<std::size_t>(place)].name;
  }
}

void GooglePlay_AppLinks::gotoApp(const Control& tapped, int page) {
  auto it = std::find(btns.begin(), btns.end(), &tapped);
  // A page of 0 would make page - 1 wrap to a huge place once cast.
  if (it == btns.end() || page < 1) return;
  const auto at = static_cast<std::size_t>(page - 1) * btns.size() +
                  static_cast<std::size_t>(it - btns.begin());
  if (at < appOrder.size()) openOutside(launcher_, appOrder[at]);
}

MoreApps::MoreApps(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu)
    : links(ctx.dev.launcher),
      gotoAppTap{"gotoApp", [this](Control& c) { links.gotoApp(c, pager_.page()); }},
      nextPageTap{"toggleMoreApps", [this](Control&) { turnPage(true); }},
      prevPageTap{"toggleMoreApps", [this](Control&) { turnPage(false); }},
      gotoFBTap{"gotoFB", [this](Control&) { gotoFB(); }},
      c_(ctx),
      screens_(screens),
      audio_(audio),
      toMainMenu_(toMainMenu) {}

void MoreApps::gotoMoreApps() { screens_.go(ScreenId::MoreApps); }

void MoreApps::enter() {
  const Ui& ui = c_.ui;
  ui.moreAppsClose->attach(toMainMenu_);
  appBtns = ui.moreApps.buttons;
  const auto n = links.apps.size(), per = appBtns.size();
  // Rounds up: 8 apps on 6 buttons make (8 + 5) / 6 = 2 pages. There must be at least one button,
  // as per is the divisor.
  pager_.start(static_cast<int>((n + per - 1) / per));
  links.setAppsBtns(appBtns, pager_.page(),
                    [this](const std::string&, const std::string&) { return c_.gf.shuffle(); });
  for (Control* b : appBtns) b->attach(gotoAppTap);
  ui.moreAppsNext->attach(nextPageTap);
  ui.moreAppsPrev->attach(prevPageTap);
  pager_.showArrows(*ui.moreAppsNext, *ui.moreAppsPrev);
}

void MoreApps::removeMoreAppsListeners() {
  for (Control* b : c_.ui.moreApps.buttons) b->detach(gotoAppTap);
  c_.ui.moreAppsNext->detach(nextPageTap);
  c_.ui.moreAppsPrev->detach(prevPageTap);
}

void MoreApps::turnPage(bool forward) {
  audio_.playBtn();
  if (forward)
    pager_.next();
  else
    pager_.prev();
  // The empty comparison keeps this visit's order, so paging neither repeats nor skips an app.
  links.setAppsBtns(appBtns, pager_.page(), {});
  pager_.showArrows(*c_.ui.moreAppsNext, *c_.ui.moreAppsPrev);
}

// The social page, without the click.
void MoreApps::gotoFB() { openOutside(c_.dev.launcher, socialPageAddress()); }

}  // namespace glintmoss
