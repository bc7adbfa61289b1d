/*
 * Opening the dialog attaches the two answer handlers and shows the window; an answer or a close
 * detaches them again, and YES hands over to the callback given at construction.
 */
#include "round/quit_dialog.hpp"

#include "audio/audio.hpp"

namespace glintmoss {

QuitDialog::QuitDialog(Context& ctx, Audio& audio, std::function<void()> toMainMenu)
    : confirmQuitTap{"confirmQuit", [this](Control&) { open(); }},
      confirmYesTap{"confirm", [this](Control&) { confirm(true); }},
      confirmNoTap{"confirm", [this](Control&) { confirm(false); }},
      c_(ctx),
      audio_(audio),
      toMainMenu_(std::move(toMainMenu)),
      buttons_(ctx.dev.stage) {}

void QuitDialog::open() {
  audio_.playBtn();
  GameScreenUi& ui = c_.ui.game;
  buttons_.attach(*ui.quitYes, confirmYesTap);
  buttons_.attach(*ui.quitNo, confirmNoTap);
  ui.quitYes->child("textBox")->text = "YES";
  ui.quitNo->child("textBox")->text = "NO";
  ui.confirmQuitWindow->visible = true;
}

// Also called at a round's end with no dialog open.
void QuitDialog::close() {
  buttons_.detachAll();
  c_.ui.game.confirmQuitWindow->visible = false;
}

void QuitDialog::confirm(bool quit) {
  // Detached first, so neither button can answer again while toMainMenu_ runs.
  buttons_.detachAll();
  if (quit) {
    toMainMenu_();
  } else {
    c_.ui.game.confirmQuitWindow->visible = false;
    audio_.playBtn();
  }
}

}  // namespace glintmoss
