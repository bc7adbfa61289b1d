/*
 * Drives the options screen and the reset screen behind it from the player's profile. Entry paints
 * both switches from the stored values and attaches the handlers; a tap then changes the stored
 * value and repaints that switch. Reset leads to the second screen, where either answer ends in
 * gotoOptions and YES clears the progress first.
 */
#include "options/options.hpp"

#include "audio/audio.hpp"
#include "model/shop_items.hpp"

namespace glintmoss {

void resetProgress(Profile& p, RoundState& rs) {
  p.totalRoundsPlayed = 0;
  p.totalCashWon = 0;
  p.bestRoundWin = 0;
  p.bestGameWin = 0;
  p.bonusRoundWins = 0;
  p.totalArcadeRoundsPlayed = 0;
  p.quickestBonusWin = 60;
  p.totalCash = 0;
  rs.cash = 0;
  rs.singleGameCash = 0;
  // The index picks the state, so an item's place in the array decides what it goes back to.
  for (std::size_t i = 0; i < p.giftShopItems.size(); ++i) p.giftShopItems[i] = freshItemState(i);
}

// The handlers capture this, so the object must stay in place while they are attached.
Options::Options(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu)
    : ClosableScreen(ctx.ui.optionsClose, toMainMenu),
      toggleSoundTap{"toggleAudio", [this](Control&) { toggleSound(); }},
      toggleMusicTap{"toggleAudio", [this](Control&) { toggleMusic(); }},
      resetConfirmTap{"resetConfirm", [this](Control&) { resetConfirm(); }},
      resetYesTap{"reset", [this](Control&) { reset(true); }},
      resetNoTap{"reset", [this](Control&) { reset(false); }},
      resetScreen(*this),
      c_(ctx),
      screens_(screens),
      audio_(audio) {}

void Options::gotoOptions() { screens_.go(ScreenId::Options); }

void Options::enter() {
  ProgressUi& u = c_.ui.progress;
  ClosableScreen::enter();
  u.resetBtn->child("textBox")->text = "RESET";
  u.audioBtn->setLook(static_cast<int>(c_.profile.audio));
  u.audioBtn2->setLook(static_cast<int>(c_.profile.music));
  // Attached on each entry, since Stage::show clears the taps of the screen it leaves; a name
  // still attached is ignored.
  u.audioBtn->attach(toggleSoundTap);
  u.audioBtn2->attach(toggleMusicTap);
  u.resetBtn->attach(resetConfirmTap);
}

void Options::toggleSound() {
  Profile& p = c_.profile;
  // The button sound is heard whichever way the switch goes.
  if (p.audio == 1) {
    // Called before the value leaves 1 here and after it returns to 1 below, so playBtn runs with
    // 1 stored both ways.
    audio_.playBtn();
    p.audio = 2;
  } else {
    p.audio = 1;
    audio_.playBtn();
  }
  c_.ui.progress.audioBtn->setLook(static_cast<int>(p.audio));
}

void Options::toggleMusic() {
  Profile& p = c_.profile;
  ProgressUi& u = c_.ui.progress;
  audio_.playBtn();
  if (p.music == 1) {
    // Stopped while the switch is still on, so that it really stops and keeps its place.
    audio_.stopMusic();
    p.music = 2;
  } else {
    p.music = 1;
    audio_.playMusic();
  }
  u.audioBtn2->setLook(static_cast<int>(p.music));
}

void Options::resetConfirm() {
  audio_.playBtn();
  screens_.go(ScreenId::Reset);
}

void Options::ResetScreen::enter() {
  ProgressUi& u = o_.c_.ui.progress;
  u.resetYes->child("textBox")->text = "YES";
  u.resetNo->child("textBox")->text = "NO";
  u.resetYes->attach(o_.resetYesTap);
  u.resetNo->attach(o_.resetNoTap);
}

void Options::reset(bool yes) {
  audio_.playBtn();
  if (yes) {
    resetProgress(c_.profile, c_.rs);
    // Emitted after the clearing, so that listeners find the new values.
    c_.outcomes.progressReset.emit();
  }
  gotoOptions();
}

}  // namespace glintmoss
