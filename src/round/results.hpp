#pragma once
// Lives, the results of a round and the swipes of the results panels.
#include <functional>
#include <string>

#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Wheel;
class Round;
class QuitDialog;

class Results {
 public:
  Results(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Round& round,
          QuitDialog& quitDialog, std::function<void()> toMainMenu);

  // A life lost to the rule, told to every listener.
  void loseLife();
  // What a lost life shows: the spared-life notice, the lives left, or the out-of-lives card.
  void showLifeLost(LifeLoss loss);
  // The round has ended, won or on time: the accounts and the results panel.
  void gameOver(RoundEnd end);
  RoundEnd ended() const { return end_; }

  const Swipe onSwipeSwipe;

 private:
  void onSwipe(int dx, int dy);
  void lostGame();
  void nextRound();

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Wheel& wheel_;
  Round& round_;
  QuitDialog& quitDialog_;
  std::function<void()> toMainMenu_;
  RoundEnd end_ = RoundEnd::Won;  // how the last round ended: its card decides the swipes
};

}  // namespace glintmoss
