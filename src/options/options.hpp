#pragma once
// Options: the sound and music switches, and the reset screen.
#include "base/context.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;

// What "YES" on the reset screen clears: the statistics, the bank, the round's and the game's
// cash, and every gift-shop item but those always owned. Everything else stays, the values the
// items set among it.
void resetProgress(Profile& profile, RoundState& rs);

class Options : public ClosableScreen {
 public:
  Options(Context& ctx, Screens& screens, Audio& audio, const Tap& toMainMenu);

  void gotoOptions();
  // The two switches: sound effects and music.
  void toggleSound();
  void toggleMusic();
  void resetConfirm();
  // The reset screen's answers: YES clears the progress, both go back to the options.
  void reset(bool yes);

  void enter() override;

  // Each switch and each answer has its own handler; the two of a pair go by the one name the
  // driver reports.
  const Tap toggleSoundTap;
  const Tap toggleMusicTap;
  const Tap resetConfirmTap;
  const Tap resetYesTap;
  const Tap resetNoTap;

  // The reset screen: its two answers.
  class ResetScreen : public Screen {
   public:
    explicit ResetScreen(Options& options) : o_(options) {}
    void enter() override;

   private:
    Options& o_;
  };
  ResetScreen resetScreen;

 private:
  Context& c_;
  Screens& screens_;
  Audio& audio_;
};

}  // namespace glintmoss
