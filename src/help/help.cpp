#include "help/help.hpp"

#include "audio/audio.hpp"
#include "model/rules.hpp"

namespace glintmoss {

std::string vowelFeeLine(const Tuning& t, const Profile& p) {
  return "VOWEL FEE: $" + std::to_string(vowelPrice(t, p));
}

Help::Help(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu)
    : ClosableScreen(ctx.ui.helpClose, toMainMenu),
      toggleHelpTap{"toggleHelp", [this](Control& c) { toggleHelp(c); }},
      c_(ctx),
      screens_(screens),
      audio_(audio) {}

void Help::gotoHelp() { screens_.go(ScreenId::Help); }

void Help::enter() {
  ProgressUi& u = c_.ui.progress;
  page_ = 1;
  showPage();
  ClosableScreen::enter();
  u.helpNext->attach(toggleHelpTap);
  u.helpPrev->attach(toggleHelpTap);
}

void Help::showPage() {
  ProgressUi& u = c_.ui.progress;
  const int last = u.helpContents->lookCount;
  u.helpContents->setLook(page_);
  u.helpNext->visible = page_ != last;
  u.helpPrev->visible = page_ != 1;
  // Only the first page carries the vowel fee; it is written afresh each time it shows.
  u.helpFee->visible = page_ == 1;
  if (page_ == 1) u.helpFee->text = vowelFeeLine(c_.tuning, c_.profile);
}

void Help::toggleHelp(const Control& arrow) {
  audio_.playBtn();
  const int last = c_.ui.progress.helpContents->lookCount;
  if (arrow.name() == "nextBtn") {
    if (page_ < last) ++page_;
  } else if (page_ > 1) {
    --page_;
  }
  showPage();
}

}  // namespace glintmoss
