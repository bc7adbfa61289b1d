#include "runtime/input.hpp"

#include "assets/layouts.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace glintmoss {

namespace {

void centreOf(const Control& c, double& x, double& y) {
  x = c.stageX() + c.width * c.stageScaleX() / 2;
  y = c.stageY() + c.height * c.stageScaleY() / 2;
}

void collectTappable(const Control& c, std::vector<const Control*>& out) {
  if (!c.visible || !c.shownByParentLook()) return;
  if (c.takesTaps && c.hasAnyTap()) out.push_back(&c);
  for (const auto& ch : c.children()) collectTappable(*ch, out);
}

}  // namespace

bool InputMapper::up(const Control* c) const {
  if (!c || !c->visibleOnStage() || c->stageOpacity() <= 0) return false;
  double x, y;
  centreOf(*c, x, y);
  if (x < 0 || y < 0 || x >= stage_.width() || y >= stage_.height()) return false;
  return stage_.hitTest(x, y) == c;
}

const Control* InputMapper::upControl(const std::string& path) const {
  if (const Control* s = stage_.showingScreen())
    if (const Control* c = s->find(path); c && up(c)) return c;
  if (const Control* c = stage_.overlay().find(path); c && up(c)) return c;
  return nullptr;
}

void InputMapper::pointerDown(double x, double y) {
  down_ = true;
  downX_ = x;
  downY_ = y;
  pressed_ = stage_.hitTest(x, y);
}

void InputMapper::pointerMove(double x, double y) {
  if (down_ && std::hypot(x - downX_, y - downY_) >= kSwipeDistance) pressed_ = nullptr;
}

InputAction InputMapper::pointerUp(double x, double y) {
  InputAction a;
  if (!down_) return a;
  down_ = false;
  pressed_ = nullptr;
  double dx = x - downX_, dy = y - downY_;
  if (std::hypot(dx, dy) >= kSwipeDistance) {
    a.type = InputAction::Type::Swipe;
    if (std::abs(dx) >= std::abs(dy))
      a.dx = dx > 0 ? 1 : -1;
    else
      a.dy = dy > 0 ? 1 : -1;
    return a;
  }
  a.type = InputAction::Type::Tap;
  a.x = downX_;
  a.y = downY_;
  return a;
}

InputAction InputMapper::tapOf(const Control* c) const {
  InputAction a;
  if (!c) return a;
  a.type = InputAction::Type::Tap;
  a.control = c;
  centreOf(*c, a.x, a.y);
  return a;
}

const Control* InputMapper::letterKey(char ch) const {
  const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  return shortcutTarget(letter);
}

const Control* InputMapper::numbered(int n) const { return shortcutTarget(std::to_string(n)); }

// The first control that is up and answers to the key, on the overlay first.
const Control* InputMapper::shortcutTarget(const std::string& key) const {
  const Control* found = nullptr;
  auto look = [&](const Control& root) {
    root.forEach([&](const Control& c) {
      if (!found && c.shortcut == key && up(&c)) found = &c;
    });
  };
  look(stage_.overlay());
  if (const Control* s = stage_.showingScreen(); s && !found) look(*s);
  return found;
}

const Control* InputMapper::focus() {
  if (focus_ && (!up(focus_) || focusScreen_ != stage_.showing())) focus_ = nullptr;
  return focus_;
}

void InputMapper::moveFocus(int step) {
  std::vector<const Control*> all, usable;
  if (const Control* s = stage_.showingScreen()) collectTappable(*s, all);
  collectTappable(stage_.overlay(), all);
  for (const Control* c : all)
    if (up(c)) usable.push_back(c);
  if (usable.empty()) {
    focus_ = nullptr;
    return;
  }
  const Control* cur = focus();
  const auto n = static_cast<long>(usable.size());
  long i = step > 0 ? 0 : n - 1;
  for (long k = 0; cur && k < n; ++k)
    if (usable[static_cast<std::size_t>(k)] == cur) i = ((k + step) % n + n) % n;
  focus_ = usable[static_cast<std::size_t>(i)];
  focusScreen_ = stage_.showing();
}

InputAction InputMapper::key(Key k, char ch) {
  InputAction a;
  auto swipe = [&](int dx, int dy) {
    a.type = InputAction::Type::Swipe;
    a.dx = dx;
    a.dy = dy;
    return a;
  };
  auto first = [&](const char* name) -> InputAction {
    for (const std::string& p : keyTargets(name))
      if (const Control* c = upControl(p)) return tapOf(c);
    return InputAction{};
  };
  switch (k) {
    case Key::Left:
      return swipe(-1, 0);
    case Key::Right:
      return swipe(1, 0);
    case Key::Up:
      return swipe(0, -1);
    case Key::Down:
      return swipe(0, 1);
    case Key::F11:
      a.type = InputAction::Type::Fullscreen;
      return a;
    case Key::Tab:
      moveFocus(1);
      return a;
    case Key::ShiftTab:
      moveFocus(-1);
      return a;
    case Key::Space:
      if (const Control* f = focus()) return tapOf(f);
      return first("space");
    case Key::Enter:
      if (const Control* f = focus()) return tapOf(f);
      return first("enter");
    case Key::Backspace:
      return first("backspace");
    case Key::Escape:
      return first("escape");
    case Key::Letter:
      return tapOf(letterKey(ch));
    case Key::Digit:
      if (ch >= '1' && ch <= '9') return tapOf(numbered(ch - '0'));
      return a;
  }
  return a;
}

void InputMapper::apply(const InputAction& a) {
  switch (a.type) {
    case InputAction::Type::Tap:
      stage_.tapAt(a.x, a.y);
      break;
    case InputAction::Type::Swipe:
      stage_.swipe(a.dx, a.dy);
      break;
    default:
      break;
  }
}

}  // namespace glintmoss
