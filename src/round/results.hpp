#pragma once
// Lives, the results of a round, the swipes of the results panels, the quit dialog, and the
// feedback line.
#include <string>

#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Wheel;
class Round;
class ProfileStore;
class PowerUps;
class Adverts;
class Shell;

class Results {
 public:
  Results(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Round& round,
          ProfileStore& store, PowerUps& powerUps, Adverts& adverts, Shell& shell);

  void loseLife();
  // The round has ended, won or on time: the accounts and the results panel.
  void gameOver(RoundEnd end);
  void onSwipe(int dx, int dy);
  void confirmQuit();
  // The quit dialog's answer: YES leaves for the main menu, NO goes back to the round.
  void confirm(bool quit);
  // The quit dialog does not block play, so a round can end under it; it goes with the round.
  void closeQuitDialog();
  // Fades a new message into the feedback line.
  void say(const std::string& message);

  const Swipe onSwipeSwipe;
  const Tap confirmQuitTap;
  const Tap confirmYesTap;
  const Tap confirmNoTap;

 private:
  void lostGame();
  void nextRound();

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Wheel& wheel_;
  Round& round_;
  ProfileStore& store_;
  PowerUps& powerUps_;
  Adverts& adverts_;
  Shell& shell_;
  HandlerGroup quitDialog_;  // the quit dialog's two buttons
  RoundEnd end_ = RoundEnd::Won;  // how the last round ended: its card decides the swipes
};

}  // namespace glintmoss
