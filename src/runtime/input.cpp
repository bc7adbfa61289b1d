/*
 * Turns pointer positions and keys into InputAction values, which apply() then plays on the stage.
 * The pointer path goes from pointerDown through pointerMove to pointerUp, where the distance from
 * the press decides between tap and swipe. The key path looks a control up, accepts it only if
 * up() does, and answers with a tap at its centre. Taps reach the stage as points, not as
 * controls.
 */
#include "runtime/input.hpp"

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

bool insideLetterPicker(const Control& c) {
  for (const Control* p = c.parent(); p; p = p->parent())
    if (p->name() == "letterPicker") return true;
  return false;
}

// A hidden control ends the walk for its whole subtree. Parents are listed before their children,
// and this order is the Tab order.
void collectTappable(const Control& c, std::vector<const Control*>& out) {
  if (!c.visible || !c.shownByParentLook()) return;
  if (c.takesTaps && c.hasAnyTap()) out.push_back(&c);
  for (const auto& ch : c.children()) collectTappable(*ch, out);
}

}  // namespace

// The hit test at the centre must return this very control, so one covered there by another is
// refused even if its edges show. The far edges count as outside: on a stage 480 wide, x = 480
// fails.
bool InputMapper::up(const Control* c) const {
  if (!c || !c->visibleOnStage() || c->stageOpacity() <= 0) return false;
  double x, y;
  centreOf(*c, x, y);
  if (x < 0 || y < 0 || x >= stage_.width() || y >= stage_.height()) return false;
  return stage_.hitTest(x, y) == c;
}

// A match on the screen that is not up does not end the search; the overlay is still tried.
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

// A drag that reaches the swipe distance loses the pressed look for good, even if it comes back.
// The action itself depends on the release point alone.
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
    // The longer axis wins and a tie goes to the horizontal. A drag of dx = 30, dy = -50 is about
    // 58 units long and gives dy = -1.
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
  const Control* s = stage_.showingScreen();
  const Control* picker = s ? s->child("letterPicker") : nullptr;
  if (!picker) return nullptr;
  // toupper is undefined for negative values, hence the cast through unsigned char.
  const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  for (const auto& k : picker->children()) {
    const Control* t = k->child("textBox");
    const std::string& caption = t ? t->text : k->text;
    if (caption == letter && up(k.get())) return k.get();
  }
  return nullptr;
}

// For n = 3 the names sought are btn03 and bonus03. The overlay is searched before the screen, so
// a dialog's button takes the digit from a menu button beneath it.
const Control* InputMapper::numbered(int n) const {
  char a[16], b[16];
  std::snprintf(a, sizeof a, "btn%02d", n);
  std::snprintf(b, sizeof b, "bonus%02d", n);
  std::vector<const Control*> found;
  auto look = [&](const Control& root) {
    root.forEach([&](const Control& c) {
      if ((c.name() == a || c.name() == b) && !insideLetterPicker(c) && up(&c)) found.push_back(&c);
    });
  };
  look(stage_.overlay());
  if (const Control* s = stage_.showingScreen()) look(*s);
  return found.empty() ? nullptr : found.front();
}

// A focus holds only while its control is up and the screen it was set on is still showing.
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
  // Without a current focus, Tab starts at the first control and Shift+Tab at the last.
  long i = step > 0 ? 0 : n - 1;
  // C++ remainders keep the sign, so n is added before the second one: with n = 5, stepping back
  // from 0 gives (-1 + 5) % 5 = 4.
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
  // Paths are tried in the order given and the first that is up is tapped, so the order is the
  // priority. If none is up, the action is None.
  auto first = [&](std::initializer_list<const char*> paths) -> InputAction {
    for (const char* p : paths)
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
      return first({"spinBtn", "pauseWindow.btn01"});
    case Key::Enter:
      if (const Control* f = focus()) return tapOf(f);
      return first({"enterBtn", "pauseWindow.btn01"});
    case Key::Backspace:
      return first({"deleteBtn"});
    case Key::Escape:
      // A full-screen advert that is up closes first; the screen's own close control is under it.
      // The quit dialog closes by its NO, staying in the game.
      return first({"interstitial.card.closeBtn", "confirmQuitWindow.btn02", "closeBtn",
                    "closePowerUpsBtn", "backBtn"});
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
