// The spin: a tick timer walks the wheel, slowing, until its speed is spent; then the outcome
// of the slot it shows. Also the handlers that are live between spins.
#include <cmath>

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "wheel/wheel.hpp"
#include "model/rules.hpp"
#include "wheel/wheel_rules.hpp"

namespace glintmoss {

Wheel::Wheel(Context& ctx, Audio& audio, Motion& motion)
    : spinWheelTap{"spinWheel", [this](Control&) { spinWheel(); }},
      onSwipeDownSwipe{"onSwipeDown", [this](int dx, int dy) { onSwipeDown(dx, dy); }},
      c_(ctx),
      audio_(audio),
      motion_(motion) {}

void Wheel::setSpinButton(SpinButton b) {
  button_ = b;
  c_.ui.game.spinBtn->setLook(static_cast<int>(b));
}

void Wheel::restartTimer(std::int64_t interval) {
  if (ticker_) ticker_->stop();
  ticker_ = std::make_unique<Timer>(c_.dev.scheduler, interval);
  ticker_->onTick("spin", [this] { spin(); });
  ticker_->start();
}

void Wheel::startSpin() {
  RoundState& rs = c_.rs;
  Profile& p = c_.profile;
  const bool crazy = rs.gameType == RoundType::CrazyWheel;
  setSpinButton(rs.gameType == RoundType::Normal ? SpinButton::Stoppable : SpinButton::Turning);
  if (p.noLossSpinCount > 0) {
    if (rs.crazyWheelSymbol != WheelSymbol::Respin) --p.noLossSpinCount;
    if (crazy) arrangeWheel(false, rs.crazyWheelSymbol);
  } else if (!p.wheelLock) {
    p.wheelLock = true;
    arrangeWheel(true, crazy ? rs.crazyWheelSymbol : WheelSymbol::None);
  } else if (crazy) {
    arrangeWheel(true, rs.crazyWheelSymbol);
  }
  if (!rs.shortSpin) {
    rs.speed = 12 + std::ceil(c_.dev.random.next() * 5);
  } else {
    rs.speed = 5 + std::ceil(c_.dev.random.next() * 5);
    rs.shortSpin = false;
  }
  c_.phases.go(RoundPhase::Spinning);
  rs.reduction = std::ceil(c_.dev.random.next() * 4) / 10;
  // A draw of exactly 0 would leave the wheel turning for ever; it slows like the gentlest.
  if (rs.reduction <= 0) rs.reduction = 0.1;
  restartTimer(50);
  // Paused mid-spin is handled by the pause; a spin started while paused still waits.
  if (c_.phases.paused()) ticker_->stop();
}

void Wheel::spinWheel() {
  const RoundState& rs = c_.rs;
  const Control& btn = *c_.ui.game.spinBtn;
  const bool enabled = btn.opacity >= 1;
  const SpinButton look = button_;
  const bool autoRespin = rs.gameType == RoundType::Respin &&
                          rs.crazyWheelSymbol == WheelSymbol::Respin && enabled &&
                          look == SpinButton::Turning;
  // A spin starts only from the ready state, with the spin handlers attached: not while the
  // picker, solve entry, a power-up panel, a notice or a results panel is up, even if the spin
  // button (which keeps its handler in a normal round) is still sliding away.
  const bool ready = spinHandlersAttached() && !rs.end && rs.speed <= 0;
  if ((enabled && look == SpinButton::Ready && ready) || autoRespin) {
    startSpin();
    return;
  }
  if (enabled && rs.gameType == RoundType::Normal && look == SpinButton::Stoppable &&
      rs.speed > 0) {
    // Stop the wheel on the slot it shows.
    c_.rs.speed = 0;
    if (ticker_) ticker_->stop();
    spin();
    return;
  }
  // A tap on the lit button while the spin controls slide in or out is no refusal: consonants
  // remain, the wheel is just not ready yet. It does nothing.
  if (enabled && look == SpinButton::Ready && !ready) return;
  // Refuse.
  audio_.playThump();
  c_.feedback.say("THERE ARE NO MORE CONSONANTS. EITHER BUY A VOWEL OR SOLVE.");
}

void Wheel::cashOutcome(std::int64_t amount) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  rs.changeValue = 0;
  rs.spinValue = satMul(amount, rs.multiplier);
  showMoney(*ui.spinBox, rs.spinValue);
  rs.crazyWheelSymbol = WheelSymbol::None;
  c_.phases.go(RoundPhase::LetterChoice);
  audio_.playWhoosh();
  motion_.slideOut(*ui.wheel, 0.5);
  motion_.slideOutBtns(ui.spinControls());
  motion_.slideIn(*ui.letterPicker, 1.2);
  rs.multiplier = 1;
  c_.ui.game.wheelText->value = 1;
}

void Wheel::bankruptOutcome() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  c_.outcomes.lifeLost.emit(loseLife(c_.rs, c_.profile, c_.dev.random));
  rs.changeValue = 0;
  ui.spinBox->text = "BUST";
  rs.crazyWheelSymbol = WheelSymbol::None;
  rs.cash = 0;
  showMoney(*ui.currentCashBox, rs.cash);
  if (rs.lifeCounter > 0) {
    audio_.playBankrupt();
    audio_.playAww();
    c_.phases.go(RoundPhase::Ready);
  }
  rs.multiplier = 1;
  c_.ui.game.wheelText->value = 1;
  setSpinButton(SpinButton::Ready);
}

void Wheel::symbolOutcome(WheelSymbol symbol) {
  RoundState& rs = c_.rs;
  Control& spinBox = *c_.ui.game.spinBox;
  setSpinButton(SpinButton::Ready);
  if (symbol == WheelSymbol::Increase) {
    if (rs.changeValue < 0) rs.changeValue = 0;
    audio_.playPowerUp02();
    spinBox.text = "INCREASE!";
  } else {
    if (rs.changeValue > 0) rs.changeValue = 0;
    audio_.playPowerDown();
    spinBox.text = "DECREASE!";
  }
  rs.crazyWheelSymbol = symbol;
  c_.phases.go(RoundPhase::Ready);
  rs.multiplier = 1;
  c_.ui.game.wheelText->value = 1;
}

void Wheel::stopOnSlot() {
  RoundState& rs = c_.rs;
  rs.speed = 0;
  if (ticker_) {
    ticker_->stop();
    ticker_->offTick("spin");
  }
  // The outcome comes from the composition under the pointer, as the wheel shows it.
  const SlotShown shown = slotAt(rs.slivers, rs.wheelPos, c_.tuning);
  c_.outcomes.wheelStopped.emit();
  switch (shown.look) {
    case SlotLook::Cash:
      cashOutcome(shown.amount.value_or(0));
      break;
    case SlotLook::Bankrupt:
      bankruptOutcome();
      break;
    case SlotLook::Respin:
      rs.changeValue = 0;
      rs.crazyWheelSymbol = WheelSymbol::Respin;
      triggerRespin();
      break;
    case SlotLook::Increase:
      symbolOutcome(WheelSymbol::Increase);
      break;
    case SlotLook::Decrease:
      symbolOutcome(WheelSymbol::Decrease);
      break;
  }
  motion_.fadeIn(*c_.ui.game.spinBox);
}

void Wheel::moveOn() {
  RoundState& rs = c_.rs;
  audio_.playWheelClick();
  restartTimer(tickInterval(rs.speed));
  ++rs.wheelPos;
  if (rs.wheelPos > static_cast<std::int64_t>(rs.slivers.amounts.size()) - 1) {
    rs.wheelPos = 0;
    c_.gf.shuffleList(rs.slivers.kinds);
    c_.gf.shuffleList(rs.slivers.amounts);
    paintWheelSlots();
  }
  showWheelSlot();
}

void Wheel::spin() {
  RoundState& rs = c_.rs;
  if (rs.crazyWheelSymbol != WheelSymbol::Respin) {
    motion_.fadeOut(*c_.ui.game.spinBox);
    motion_.fadeOut(*c_.ui.game.feedbackBox);
  }
  rs.speed -= rs.reduction;
  if (rs.speed <= 0)
    stopOnSlot();
  else
    moveOn();
}

void Wheel::triggerRespin() {
  audio_.playPowerUp01();
  ++c_.rs.multiplier;
  c_.ui.game.spinBox->text = "RESPIN x" + std::to_string(c_.rs.multiplier);
  // The multiplier stamped on the wheel while the chain runs (for the picture alone).
  c_.ui.game.wheelText->value = static_cast<double>(c_.rs.multiplier);
  spinWheel();
}

void Wheel::pauseTicker() {
  if (ticker_) ticker_->stop();
}

void Wheel::resumeTicker() {
  if (ticker_) ticker_->start();
}

bool Wheel::spinHandlersAttached() const { return c_.phases.is(RoundPhase::Ready); }

void Wheel::removeGameListeners() {
  RoundState& rs = c_.rs;
  // A spin cut short leaves the wheel idle: no respin chain carries into the next game.
  rs.speed = 0;
  rs.multiplier = 1;
  c_.ui.game.wheelText->value = 1;
  if (ticker_) {
    ticker_->stop();
    ticker_->offTick("spin");
  }
}

void Wheel::onSwipeDown(int, int dy) {
  const RoundState& rs = c_.rs;
  if (dy != -1 || (rs.gameType != RoundType::CrazyWheel && rs.gameType != RoundType::Respin))
    return;
  c_.phases.go(RoundPhase::Ready);
  motion_.animator().tween(*c_.ui.game.gameNotice, {{Prop::Y, -motion_.h}}, 0, 2000,
                           Ease::EaseOutBack);
}

}  // namespace glintmoss
