#pragma once
// The game screen's phases and the handlers each one brings: the owner builds them above the
// round's facets, whose handlers they attach, and hands the table to the runner.
#include <functional>
#include <vector>

#include "base/context.hpp"
#include "base/phases.hpp"

namespace glintmoss {

class Wheel;
class Letters;
class Solve;
class Results;
class QuitDialog;
class Bonus;
class PowerUps;

class RoundPhases {
 public:
  RoundPhases(Context& ctx, Wheel& wheel, Letters& letters, Solve& solve, Results& results,
              QuitDialog& quitDialog, Bonus& bonus, PowerUps& powerUps);
  std::vector<Phases::Entry> table();

 private:
  // A phase made of its entry and what it does on arrival and under a pause.
  struct Step : Phase {
    explicit Step(Stage& stage) : Phase(stage) {}
    std::function<void()> onEnter, onExit, onArrive, onPause, onResume;
    void enter() override { if (onEnter) onEnter(); }
    void exit() override { if (onExit) onExit(); }
    void arrive() override { if (onArrive) onArrive(); }
    void pause() override { if (onPause) onPause(); }
    void resume() override { if (onResume) onResume(); }
  };
  // The keys the picker opens for, each with the phase's handler.
  void openKeys(Step& step, const Tap& tap, bool consonants, bool solving);
  // The solve entry's buttons: reset, delete, back and enter.
  void attachEntryButtons(Step& step, Solve& solve);

  Context& c_;
  Letters& letters_;
  // The spin button's handler outlives the phases: it comes with the wheel ready and with the
  // wheel's stop, and in a normal round it stays all round (its tap stops the wheel). In the
  // other rounds it goes quiet when a spin starts, when the spin row leaves and when the round
  // is won or lost, but not when the bonus countdown runs out.
  HandlerGroup spinButton_;
  void answerSpinButton(Wheel& wheel);
  void quietSpinButton();
  Step none_, notice_, ready_, spinning_, letterChoice_, vowelChoice_, solveEntry_, powerUps_,
      returning_, results_, bonusEnvelopes_, bonusConsonants_, bonusVowel_, bonusEntry_;
};

}  // namespace glintmoss
