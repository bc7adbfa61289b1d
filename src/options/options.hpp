#pragma once
// Options: the sound and music switches, and the reset screen.
#include "base/context.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;
class ProfileStore;

// What "YES" on the reset screen clears: the statistics, the bank, the round's and the game's
// cash, and every gift-shop item but those always owned. Everything else stays, the values the
// items set among it.
void resetProgress(Profile& profile, RoundState& rs);

class Options : public ClosableScreen {
 public:
  Options(Context& ctx, Screens& screens, Audio& audio, ProfileStore& store, const Tap& toMainMenu);

  void gotoOptions();
  void toggleAudio(const Control& sw);
  void resetConfirm();
  void reset(const Control& answer);

  void enter() override;

  const Tap toggleAudioTap;
  const Tap resetConfirmTap;
  const Tap resetTap;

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
  ProfileStore& store_;
};

}  // namespace glintmoss
