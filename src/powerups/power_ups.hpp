#pragma once
// Power-ups: the panel that takes the wheel's place between spins, the four powers, and
// earning them back at the results of arcade rounds.
#include <vector>

#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Wheel;
class Letters;
class Solve;
class Results;

enum class PowerUp { AutoSolve, FreeVowel, NoLoss, LetterFill };

class PowerUps {
 public:
  PowerUps(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Letters& letters, Solve& solve,
           Results& results);

  void gotoPowerUps();
  // A press on one of the four power-up buttons; the button tells the kind.
  void usePowerUp(Control& button);
  void closePowerUps();
  // The earning step of a finished arcade round; its message goes into the results panel.
  void earnPowerUps();
  // While the panel is up: its buttons answer.
  bool panelOpen() const;

  const Tap gotoPowerUpsTap;
  const Tap usePowerUpTap;
  const Tap closePowerUpsTap;

 private:
  void leavePanel();
  void showCounts();
  void wheelBack();
  void autoSolve();
  void freeVowel(Control& button);
  void noLoss();
  void letterFill();
  // The four power-up buttons in the order the panel slides in.
  std::vector<Control*> powerButtons() const;

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Wheel& wheel_;
  Letters& letters_;
  Solve& solve_;
  Results& results_;
};

}  // namespace glintmoss
