#pragma once
// How a mouse, a touch screen and a keyboard play the game, without SDL: pointer presses and
// drags become taps and swipes on the stage; keys become taps on the control they stand for,
// found by name and tapped at its centre exactly as a finger would, so a key can only do what
// a finger could.
#include <string>

#include "platform/display.hpp"

namespace glintmoss {

struct InputAction {
  enum class Type { None, Tap, Swipe, Fullscreen };
  Type type = Type::None;
  double x = 0, y = 0;               // Tap: the stage point
  int dx = 0, dy = 0;                // Swipe: -1, 0 or 1 each
  const Control* control = nullptr;  // Tap by key: the control it stands for
};

enum class Key {
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Backspace,
  Escape,
  Tab,
  ShiftTab,
  F11,
  Letter,
  Digit
};

class InputMapper {
 public:
  static constexpr double kSwipeDistance = 40;  // stage units

  explicit InputMapper(Stage& stage) : stage_(stage) {}

  // The pointer, in stage units. A press shows the control under it pressed; a release
  // within the swipe distance taps where the press was, a longer drag swipes in its main
  // direction.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  InputAction pointerUp(double x, double y);
  void pointerCancel() {
    down_ = false;
    pressed_ = nullptr;
  }

  // Arrows swipe; Space taps spinBtn; Enter taps enterBtn; letters tap the matching key of
  // the letter picker while it is up; Backspace taps deleteBtn; Escape taps the close control
  // of a full-screen advert that is up, else closeBtn or backBtn; digits 1-9 tap the menu button of
  // that number (btn01..., bonus01...); Tab moves a focus over the controls that can be tapped, and
  // Enter or Space taps the focused one.
  InputAction key(Key k, char ch = 0);

  // Carries an action out on the stage.
  void apply(const InputAction& a);

  const Control* pressed() const { return pressed_; }
  const Control* focus();

  // Whether a control can be tapped by a finger now: shown, on the stage and not covered.
  bool up(const Control* c) const;
  // The control of that name (dotted path) on the showing screen or the overlay, when up.
  const Control* upControl(const std::string& path) const;

 private:
  InputAction tapOf(const Control* c) const;
  const Control* letterKey(char ch) const;
  const Control* numbered(int n) const;
  const Control* shortcutTarget(const std::string& key) const;
  void moveFocus(int step);

  Stage& stage_;
  bool down_ = false;
  double downX_ = 0, downY_ = 0;
  const Control* pressed_ = nullptr;
  const Control* focus_ = nullptr;
  std::string focusScreen_;
};

}  // namespace glintmoss
