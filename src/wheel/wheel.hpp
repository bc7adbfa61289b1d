#pragma once
// The prize wheel: its composition for each round type, the spin, the outcome of the slot it
// stops on, and the handlers that are live between spins.
#include <memory>
#include <string>

#include "base/context.hpp"
#include "platform/display.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

class Audio;
class Motion;

// What a tap on the spin button does, each shown by a look of its own.
enum class SpinButton : int { Ready = 1, Turning = 2, Stoppable = 3 };

class Wheel {
 public:
  Wheel(Context& ctx, Audio& audio, Motion& motion);

  void arrangeWheel(bool withBankrupt, WheelSymbol crazySymbol);
  void showWheelSlot();
  void spinWheel();
  // The spin's ticker stops under the pause and goes on after it.
  void pauseTicker();
  void resumeTicker();
  // The ticker of the last spin, none before the first.
  const Timer* ticker() const { return ticker_.get(); }
  // The round's work when the game screen is left: a spin still turning stops, the bonus
  // countdown stops, the quit dialog goes.
  void removeGameListeners();
  // Between spins: the wheel is ready and the spin row answers.
  bool spinHandlersAttached() const;

  // What a tap on the spin button does; its look shows it.
  void setSpinButton(SpinButton b);

  const Tap spinWheelTap;
  const Swipe onSwipeDownSwipe;

 private:
  void spin();
  void triggerRespin();
  void onSwipeDown(int dx, int dy);
  // The eighteen slot pictures the skin paints, from the composition.
  void paintWheelSlots();
  void composeCrazy(std::vector<std::int64_t>& working, bool withBankrupt, WheelSymbol symbol);
  void driftAmounts(std::vector<std::int64_t>& working, WheelSymbol symbol);
  void startSpin();
  void stopOnSlot();
  void moveOn();
  void cashOutcome(std::int64_t amount);
  void bankruptOutcome();
  void symbolOutcome(WheelSymbol symbol);
  void restartTimer(std::int64_t interval);

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  SpinButton button_ = SpinButton::Ready;
  std::unique_ptr<Timer> ticker_;
};

}  // namespace glintmoss
