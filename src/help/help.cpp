/*
 * Shows the help pages and turns them. enter() starts the pager with one page for each look of
 * helpContents and draws the page before the arrows get their handlers. An arrow's tap goes to
 * turnPage(), which moves the pager and calls showPage() to redraw.
 */
#include "help/help.hpp"

#include "audio/audio.hpp"
#include "model/rules.hpp"

namespace glintmoss {

std::string vowelFeeLine(const Tuning& t, const Profile& p) {
  return "VOWEL FEE: $" + std::to_string(vowelPrice(t, p));
}

Help::Help(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu)
    : ClosableScreen(ctx.ui.helpClose, toMainMenu),
      nextPageTap{"toggleHelp", [this](Control&) { turnPage(true); }},
      prevPageTap{"toggleHelp", [this](Control&) { turnPage(false); }},
      c_(ctx),
      screens_(screens),
      audio_(audio) {}

void Help::gotoHelp() { screens_.go(ScreenId::Help); }

void Help::enter() {
  ProgressUi& u = c_.ui.progress;
  pager_.start(u.helpContents->lookCount);
  showPage();
  ClosableScreen::enter();
  u.helpNext->attach(nextPageTap);
  u.helpPrev->attach(prevPageTap);
}

void Help::showPage() {
  ProgressUi& u = c_.ui.progress;
  // The page number is used directly as the look number, so the order of the looks is the order of
  // the pages.
  u.helpContents->setLook(pager_.page());
  pager_.showArrows(*u.helpNext, *u.helpPrev);
  // Only the first page carries the vowel fee; it is written afresh each time it shows.
  u.helpFee->visible = pager_.first();
  if (pager_.first()) u.helpFee->text = vowelFeeLine(c_.tuning, c_.profile);
}

void Help::turnPage(bool forward) {
  audio_.playBtn();
  if (forward)
    pager_.next();
  else
    pager_.prev();
  showPage();
}

}  // namespace glintmoss
