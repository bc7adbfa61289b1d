// The spin: a tick timer walks the wheel, slowing, until its speed is spent; then the outcome
// of the slot it shows. Also the handlers that are live between spins.
#include <cmath>

#include "game/game_controller.hpp"
#include "wheel/wheel_slots.hpp"

namespace glintmoss {

namespace {

std::int64_t tickInterval(double speed) {
  if (speed >= 10) return 75;
  if (speed >= 5) return 100;
  if (speed >= 3) return 175;
  if (speed >= 2) return 200;
  if (speed >= 1) return 250;
  return 350;
}

std::int64_t amountFromText(const std::string& text) {
  std::int64_t v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

}  // namespace

void GameController::spinWheel() {
  Control& btn = g("spinBtn");
  const bool enabled = btn.opacity >= 1;
  const bool normal = rs.gameType == "normal";
  const bool crazy = rs.gameType == "crazyWheel";
  const bool autoRespin =
      rs.gameType == "respin" && rs.crazyWheelSymbol == "respin" && enabled && btn.look() == 2;
  // A spin starts only from the ready state, with the spin handlers attached: not while the
  // picker, solve entry, a power-up panel, a notice or a results panel is up, even if the spin
  // button (which keeps its handler in a normal round) is still sliding away.
  const bool ready = spinHandlersAttached() && !rs.end && rs.speed <= 0;
  if ((enabled && btn.look() == 1 && ready) || autoRespin) {
    // 1. Start a spin.
    btn.setLook(normal ? 3 : 2);
    if (profile.noLossSpinCount > 0) {
      if (rs.crazyWheelSymbol != "respin") --profile.noLossSpinCount;
      if (crazy) arrangeWheel(false, rs.crazyWheelSymbol);
    } else if (!profile.wheelLock) {
      profile.wheelLock = true;
      arrangeWheel(true, crazy ? rs.crazyWheelSymbol : "");
    } else if (crazy) {
      arrangeWheel(true, rs.crazyWheelSymbol);
    }
    if (!rs.shortSpin) {
      rs.speed = 12 + std::ceil(dev_.random.next() * 5);
    } else {
      rs.speed = 5 + std::ceil(dev_.random.next() * 5);
      rs.shortSpin = false;
    }
    removeListenersOnSpin();
    rs.reduction = std::ceil(dev_.random.next() * 4) / 10;
    // A draw of exactly 0 would leave the wheel turning for ever; it slows like the gentlest.
    if (rs.reduction <= 0) rs.reduction = 0.1;
    if (rs.wheelTimer) rs.wheelTimer->stop();
    rs.wheelTimer = std::make_unique<Timer>(dev_.scheduler, 50);
    rs.wheelTimer->onTick("spin", [this] { spin(); });
    rs.wheelTimer->start();
    // Paused mid-spin is handled by the pause; a spin started while paused still waits.
    if (paused_) rs.wheelTimer->stop();
    return;
  }
  if (enabled && normal && btn.look() == 3 && rs.speed > 0) {
    // 2. Stop the wheel on the slot it shows.
    rs.speed = 0;
    if (rs.wheelTimer) rs.wheelTimer->stop();
    spin();
    return;
  }
  // 3. Refuse.
  playThump();
  say("THERE ARE NO MORE CONSONANTS. EITHER BUY A VOWEL OR SOLVE.");
}

void GameController::spin() {
  if (rs.crazyWheelSymbol != "respin") {
    fadeOut(g("spinBox"));
    fadeOut(g("feedbackBox"));
  }
  rs.speed -= rs.reduction;
  if (rs.speed <= 0) {
    // The wheel stops.
    rs.speed = 0;
    if (rs.wheelTimer) {
      rs.wheelTimer->stop();
      rs.wheelTimer->offTick("spin");
    }
    Control& btn = g("spinBtn");
    btn.onTap("spinWheel", [this](Control&) { spinWheel(); });
    Control& wheel = g("wheel");
    Control& spinBox = g("spinBox");
    switch (wheel.look()) {
      case 1: {
        rs.changeValue = 0;
        const std::int64_t amount = amountFromText(wheel.child("textBox")->text);
        rs.spinValue = amount * rs.multiplier;
        showMoney(spinBox, rs.spinValue);
        rs.crazyWheelSymbol = "";
        toggleLetterAlpha(true, false);
        playWhoosh();
        slideOut(wheel, 0.5);
        slideOutBtns(spinControls());
        slideIn(g("letterPicker"), 1.2);
        rs.multiplier = 1;
        break;
      }
      case 2:
        loseLife();
        rs.changeValue = 0;
        spinBox.text = "BUST";
        rs.crazyWheelSymbol = "";
        rs.cash = 0;
        showMoney(g("currentCashBox"), rs.cash);
        if (rs.lifeCounter > 0) {
          playBankrupt();
          playAww();
          addListenersOnSpin();
        }
        rs.multiplier = 1;
        btn.setLook(1);
        break;
      case 3:
        rs.changeValue = 0;
        rs.crazyWheelSymbol = "respin";
        triggerRespin();
        break;
      case 4:
        btn.setLook(1);
        if (rs.changeValue < 0) rs.changeValue = 0;
        playPowerUp02();
        spinBox.text = "INCREASE!";
        rs.crazyWheelSymbol = "increase";
        addListenersOnSpin();
        rs.multiplier = 1;
        break;
      case 5:
        btn.setLook(1);
        if (rs.changeValue > 0) rs.changeValue = 0;
        playPowerDown();
        spinBox.text = "DECREASE!";
        rs.crazyWheelSymbol = "decrease";
        addListenersOnSpin();
        rs.multiplier = 1;
        break;
      default:
        break;
    }
    fadeIn(spinBox);
    return;
  }
  // The wheel moves on.
  playWheelClick();
  if (rs.wheelTimer) rs.wheelTimer->stop();
  rs.wheelTimer = std::make_unique<Timer>(dev_.scheduler, tickInterval(rs.speed));
  rs.wheelTimer->onTick("spin", [this] { spin(); });
  rs.wheelTimer->start();
  ++rs.wheelPos;
  if (rs.wheelPos > static_cast<std::int64_t>(rs.slivers.amounts.size()) - 1) {
    rs.wheelPos = 0;
    gf_->shuffleList(rs.slivers.kinds);
    gf_->shuffleList(rs.slivers.amounts);
    paintWheelSlots(*this);
  }
  showWheelSlot();
}

void GameController::triggerRespin() {
  playPowerUp01();
  ++rs.multiplier;
  Control& spinBox = g("spinBox");
  spinBox.text = "RESPIN x" + std::to_string(rs.multiplier);
  spinWheel();
}

void GameController::addListenersOnSpin() {
  g("spinBtn").onTap("spinWheel", [this](Control&) { spinWheel(); });
  dev_.stage.onSwipe("onSwipe", [this](int dx, int dy) { onSwipe(dx, dy); });
  g("closeBtn").onTap("confirmQuit", [this](Control&) { confirmQuit(); });
  g("buyVowelBtn").onTap("buyVowel", [this](Control&) { buyVowel(); });
  g("solveBtn").onTap("solveIt", [this](Control&) { solveIt(); });
  g("powerUpsBtn").onTap("gotoPowerUps", [this](Control&) { gotoPowerUps(); });
}

void GameController::removeListenersOnSpin() {
  if (rs.gameType != "normal") g("spinBtn").offTap("spinWheel");
  dev_.stage.offSwipe("onSwipe");
  g("closeBtn").offTap("confirmQuit");
  g("buyVowelBtn").offTap("buyVowel");
  g("solveBtn").offTap("solveIt");
  g("powerUpsBtn").offTap("gotoPowerUps");
}

bool GameController::spinHandlersAttached() const {
  auto& self = const_cast<GameController&>(*this);
  return self.g("buyVowelBtn").hasTap("buyVowel");
}

void GameController::removeGameListeners() {
  removeListenersOnSpin();
  g("spinBtn").offTap("spinWheel");
  // Whatever else the round had attached goes with the screen: a spin still turning, the
  // notice's swipe, the picker, the solve controls, the envelopes and the dialog.
  // A spin cut short leaves the wheel idle: no respin chain carries into the next game.
  rs.speed = 0;
  rs.multiplier = 1;
  if (rs.wheelTimer) {
    rs.wheelTimer->stop();
    rs.wheelTimer->offTick("spin");
  }
  if (bonusTimer_) bonusTimer_->stop();
  dev_.stage.offSwipe("onSwipeDown");
  removeSolveListeners();
  Control& picker = g("letterPicker");
  for (auto& b : picker.children()) {
    b->offTap("addLetter");
    b->offTap("solveLetter");
    b->offTap("addBonusLetter");
  }
  g("backBtn").offTap("cancelVowel");
  for (int i = 1; i <= 5; ++i) g("bonus0" + std::to_string(i)).offTap("activateBonus");
  Control& quit = g("confirmQuitWindow");
  quit.child("btn01")->offTap("confirm");
  quit.child("btn02")->offTap("confirm");
  quit.visible = false;
  for (const char* name :
       {"freeVowelBtn", "autoSolveBtn", "noLossBtn", "letterFillBtn", "closePowerUpsBtn"})
    for (const std::string& t : g(name).taps()) g(name).offTap(t);
}

void GameController::onSwipeDown(int, int dy) {
  if (dy != -1 || (rs.gameType != "crazyWheel" && rs.gameType != "respin")) return;
  dev_.stage.offSwipe("onSwipeDown");
  addListenersOnSpin();
  dev_.animator.tween(g("gameNotice"), {{Prop::Y, -h}}, 0, 2000, Ease::EaseOutBack);
}

}  // namespace glintmoss
