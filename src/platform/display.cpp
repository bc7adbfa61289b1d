/*
 * Keeps the tree of controls and the stage that shows one named screen of it beneath an overlay. A
 * tap runs from tapAt through hitTest, which tries the overlay and then the showing screen, to
 * deliverTap on the control found. Controls and stage share the playing_ list: gotoAndPlay puts a
 * clip on it, the frame listener advances the clips and drops those at rest, and removing or
 * destroying a control takes it off. Leaving a screen clears its handlers, so they have to be
 * attached again after it is next shown.
 */
#include "platform/display.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scheduler.hpp"

namespace glintmoss {

Control::Control(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

Control::~Control() {
  // A clip that is playing leaves the stage's list with its control.
  if (stage_) std::erase(stage_->playing_, this);
}

Control& Control::place(double px, double py, double w, double h) {
  x = layoutX = px;
  y = layoutY = py;
  width = w;
  height = h;
  return *this;
}

// The root's own name is left out, so the result can be handed to find on that root: a button two
// levels down gives "letterPicker.btn07".
std::string Control::path() const {
  if (!parent_ || !parent_->parent_) return parent_ ? name_ : std::string();
  std::string p = parent_->path();
  return p.empty() ? name_ : p + "." + name_;
}

bool Control::setLook(const std::string& name) {
  auto it = lookNames_.find(name);
  if (it == lookNames_.end()) return false;
  look_ = it->second;
  return true;
}

// The map is walked in alphabetical order, so of two names for one number the first in the
// alphabet is returned.
std::string Control::lookName() const {
  for (const auto& [n, v] : lookNames_)
    if (v == look_) return n;
  return std::to_string(look_);
}

Control& Control::add(std::unique_ptr<Control> child) {
  child->parent_ = this;
  child->setStage(stage_);
  Control& ref = *child;
  // With two children of one name, child() finds the one added last.
  byName_[ref.name_] = &ref;
  children_.push_back(std::move(child));
  return ref;
}

Control& Control::addBeneath(std::unique_ptr<Control> child) {
  Control& ref = add(std::move(child));
  // Moves the new last child to the front and keeps the order of the rest: a, b, new becomes new,
  // a, b.
  std::rotate(children_.begin(), children_.end() - 1, children_.end());
  return ref;
}

Control& Control::add(const std::string& name, Kind kind) {
  return add(std::make_unique<Control>(name, kind));
}

std::unique_ptr<Control> Control::remove(const std::string& name) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c->name_ == name; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Control> out = std::move(*it);
  children_.erase(it);
  byName_.erase(name);
  for (const auto& c : children_)
    if (c->name_ == name) byName_[name] = c.get();  // an earlier child of the same name
  out->parent_ = nullptr;
  // The whole subtree leaves the list here, because after setStage(nullptr) its destructors no
  // longer know the stage to leave.
  if (stage_) out->forEach([this](Control& c) { std::erase(stage_->playing_, &c); });
  out->setStage(nullptr);
  return out;
}

Control* Control::child(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

namespace {

// The walk of a dotted path below a control, one name at a time; C is Control or const Control.
template <class C>
C* findBelow(C* c, const std::string& dotted) {
  std::size_t start = 0;
  // The <= lets a trailing dot look up an empty name instead of stopping at the parent; a name not
  // found ends the walk with nullptr.
  while (c && start <= dotted.size()) {
    std::size_t dot = dotted.find('.', start);
    std::string part =
        dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    c = c->child(part);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return c;
}

}  // namespace

Control* Control::find(const std::string& dotted) { return findBelow(this, dotted); }
const Control* Control::find(const std::string& dotted) const { return findBelow(this, dotted); }

double Control::stageScaleX() const { return scaleX * (parent_ ? parent_->stageScaleX() : 1.0); }
double Control::stageScaleY() const { return scaleY * (parent_ ? parent_->stageScaleY() : 1.0); }
// The parent's scale shrinks or stretches the offset, while the control's own scale leaves its
// corner in place. A child at x 40 in a root at 100 with scale 0.5 stands at 120.
double Control::stageX() const {
  return parent_ ? parent_->stageX() + x * parent_->stageScaleX() : x;
}
double Control::stageY() const {
  return parent_ ? parent_->stageY() + y * parent_->stageScaleY() : y;
}
// Only "look" followed by nothing but digits counts: "look3" needs look 3, while "look" and
// "look3b" are ordinary names and are not held back.
bool Control::shownByParentLook() const {
  if (!parent_ || name_.size() < 5 || name_.compare(0, 4, "look") != 0) return true;
  int n = 0;
  for (std::size_t i = 4; i < name_.size(); ++i) {
    if (name_[i] < '0' || name_[i] > '9') return true;
    n = n * 10 + (name_[i] - '0');
  }
  return parent_->look() == n;
}

bool Control::visibleOnStage() const {
  return visible && shownByParentLook() && (!parent_ || parent_->visibleOnStage());
}
double Control::stageOpacity() const { return opacity * (parent_ ? parent_->stageOpacity() : 1.0); }

const std::string& Control::tapName(const Tap& tap) { return tap.name; }

void Control::attach(const Tap& tap) { onTap(tap.name, tap.fn); }

void Control::onTap(const std::string& name, TapHandler fn) {
  // The first function under a name stays; to replace it, call offTap first.
  if (hasTap(name)) return;
  taps_.emplace_back(name, std::move(fn));
}
void Control::offTap(const std::string& name) {
  std::erase_if(taps_, [&](const auto& t) { return t.first == name; });
}
bool Control::hasTap(const std::string& name) const {
  return std::any_of(taps_.begin(), taps_.end(), [&](const auto& t) { return t.first == name; });
}
std::vector<std::string> Control::taps() const {
  std::vector<std::string> out;
  for (const auto& t : taps_) out.push_back(t.first);
  return out;
}
bool Control::deliverTap() {
  if (taps_.empty()) return false;
  auto handlers = taps_;  // a handler may detach itself or others
  // The name is checked again before each call, so a handler detached by an earlier one is
  // skipped, and one attached meanwhile waits for the next tap. The control must outlive the loop.
  for (auto& [name, fn] : handlers)
    if (hasTap(name)) fn(*this);
  return true;
}

void Control::setStage(Stage* s) {
  stage_ = s;
  for (auto& c : children_) c->setStage(s);
}

void Control::gotoAndStop(int mark) {
  // The inner max keeps the upper bound at 1 or more, as std::clamp requires; with totalMarks 0
  // the clip goes to mark 1.
  timeline.current = std::clamp(mark, 1, std::max(1, timeline.totalMarks));
  timeline.playing = false;
}

void Control::gotoAndPlay(int mark) {
  timeline.current = std::clamp(mark, 1, std::max(1, timeline.totalMarks));
  timeline.playing = true;
  // Listed once at most, so that restarting a playing clip does not make it advance twice a frame.
  // A clip on no stage is marked as playing but nothing advances it.
  if (stage_ &&
      std::find(stage_->playing_.begin(), stage_->playing_.end(), this) == stage_->playing_.end())
    stage_->playing_.push_back(this);
  // Called last, so that a handler that stops the clip has the final word.
  if (timeline.onMark) timeline.onMark(timeline.current);
}

void Control::advanceClip() {
  if (!timeline.playing) return;
  // Catches a clip that was started on its last mark.
  if (timeline.current >= timeline.totalMarks) {
    timeline.playing = false;  // a clip rests on its last mark
    return;
  }
  ++timeline.current;
  if (timeline.onMark) timeline.onMark(timeline.current);
  // Read after the handler has run, because the handler may have moved the clip: with three marks,
  // a gotoAndPlay(1) on mark 3 leaves current at 1 and the clip keeps looping.
  if (timeline.current >= timeline.totalMarks) timeline.playing = false;
}

// The function must not add or remove siblings of the control it is given, since the parent's list
// is being walked.
void Control::forEach(const std::function<void(Control&)>& fn) {
  fn(*this);
  for (auto& c : children_) c->forEach(fn);
}

void Control::forEach(const std::function<void(const Control&)>& fn) const {
  fn(*this);
  // A unique_ptr gives a non-const control even in a const method; as_const selects this overload.
  for (const auto& c : children_) std::as_const(*c).forEach(fn);
}

// ---- Stage ----

Stage::Stage(double width, double height)
    : width_(width),
      height_(height),
      screenW_(width),
      screenH_(height),
      overlay_(std::make_unique<Control>("overlay")) {
  overlay_->width = width;
  overlay_->height = height;
  // Lets clips on the overlay join the playing list too.
  overlay_->setStage(this);
}

void Stage::setScreen(double cssWidth, double cssHeight) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
  // wantedHeight divides by the width.
  if (!(cssWidth > 0) || !(cssHeight > 0)) return;
  screenW_ = cssWidth;
  screenH_ = cssHeight;
}

// A stage 540 wide on a 400 by 800 screen wants 540 * 800 / 400 = 1080; on 400 by 1000 it would
// want 1350 and gets 1120.
double Stage::wantedHeight() const {
  // Whole units, so that every layout position stays a whole number.
  return std::clamp(std::round(width_ * screenH_ / screenW_), kShortest, kTallest);
}

// The smaller ratio fits the whole stage on the screen, leaving spare room along the other side
// when the height was clamped.
double Stage::pixelsPerUnit() const { return std::min(screenW_ / width_, screenH_ / height_); }

bool Stage::fitScreen() {
  const double h = wantedHeight();
  if (h == height_) return false;
  // Both heights change before the listeners run, so they lay out against the new one.
  height_ = h;
  overlay_->height = h;
  for (auto& fn : refits_) fn(*this);
  return true;
}

Control& Stage::addScreen(std::unique_ptr<Control> root) {
  root->setStage(this);
  Control& ref = *root;
  screens_.push_back(std::move(root));
  return ref;
}

Control* Stage::screen(const std::string& name) const {
  for (const auto& s : screens_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<std::string> Stage::screenNames() const {
  std::vector<std::string> out;
  for (const auto& s : screens_) out.push_back(s->name());
  return out;
}

void Stage::show(const std::string& name) {
  if (!screen(name)) return;
  // Showing the same screen again keeps its handlers. The first show clears the swipes attached
  // while no screen was showing.
  if (name != showing_) detachGroup(showing_);
  showing_ = name;
}

void Stage::detachGroup(const std::string& name) {
  if (Control* root = screen(name)) root->forEach([](Control& c) { c.clearTaps(); });
  std::erase_if(swipes_, [&](const SwipeEntry& s) { return s.group == name; });
}

bool Stage::has(const Swipe& s) const {
  return std::any_of(swipes_.begin(), swipes_.end(),
                     [&](const SwipeEntry& e) { return e.name == s.name; });
}

Control* Stage::find(const std::string& path) const {
  if (Control* s = showingScreen())
    if (Control* c = s->find(path)) return c;
  return overlay_->find(path);
}

namespace {

// Searches children from the last painted to the first, and before the control itself, so the
// topmost wins. No box is checked on the way down: a child outside its parent's box can still be
// hit, as can one in a group that takes no taps.
Control* hit(Control& c, double px, double py) {
  if (!c.visible || !c.shownByParentLook()) return nullptr;
  for (auto it = c.children().rbegin(); it != c.children().rend(); ++it)
    if (Control* h = hit(**it, px, py)) return h;
  if (!c.takesTaps) return nullptr;
  const double ax = c.stageX(), ay = c.stageY();
  const double bx = ax + c.width * c.stageScaleX(), by = ay + c.height * c.stageScaleY();
  // A negative scale puts the far corner before the near one, hence the sorting.
  double x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);
  // A larger tap area grows about the box's centre.
  if (c.hitWidth > c.width) {
    // The extra is in the control's units, so it is scaled and split between the two sides: width
    // 20, hitWidth 44 and scale 0.5 add 6 on each side, making 10 into 22.
    const double grow = (c.hitWidth - c.width) * std::abs(c.stageScaleX()) / 2;
    x0 -= grow;
    x1 += grow;
  }
  if (c.hitHeight > c.height) {
    const double grow = (c.hitHeight - c.height) * std::abs(c.stageScaleY()) / 2;
    y0 -= grow;
    y1 += grow;
  }
  // The far edges are left out, so a point on the border of two adjoining boxes belongs to one of
  // them.
  if (px >= x0 && px < x1 && py >= y0 && py < y1) return &c;
  if (const Control* d = c.tapDisc) {
    const bool home = c.x == c.layoutX && c.y == c.layoutY && d->x == d->layoutX &&
                      d->y == d->layoutY && d->visible;
    const double r = std::min(d->width * d->stageScaleX(), d->height * d->stageScaleY()) / 2;
    const double dx = px - (d->stageX() + d->width * d->stageScaleX() / 2);
    const double dy = py - (d->stageY() + d->height * d->stageScaleY() / 2);
    if (home && dx * dx + dy * dy < r * r) return &c;
  }
  return nullptr;
}

}  // namespace

Control* Stage::hitTest(double x, double y) const {
  // Only the stage can be touched: a control out of view below or above it gets nothing.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  // A hit here ends the search even if the control has no handler, so an overlay panel that takes
  // taps shields the screen.
  if (Control* h = hit(*overlay_, x, y)) return h;
  if (Control* s = showingScreen()) return hit(*s, x, y);
  return nullptr;
}

TapResult Stage::tapAt(double x, double y) {
  TapResult r;
  r.target = hitTest(x, y);
  if (r.target) r.handled = r.target->deliverTap();
  return r;
}

void Stage::onSwipe(const std::string& name, SwipeHandler fn) {
  for (auto& s : swipes_)
    if (s.name == name) return;
  // The group is the screen showing now, so a swipe attached before show() is dropped with the old
  // screen.
  swipes_.push_back(SwipeEntry{name, std::move(fn), showing_});
}
void Stage::offSwipe(const std::string& name) {
  std::erase_if(swipes_, [&](const SwipeEntry& s) { return s.name == name; });
}
std::vector<std::string> Stage::swipes() const {
  std::vector<std::string> out;
  out.reserve(swipes_.size());
  for (const auto& s : swipes_) out.push_back(s.name);
  return out;
}
void Stage::swipe(int dx, int dy) {
  // Looks at the overlay's direct children and no deeper.
  for (const auto& c : overlay_->children())
    if (c->visible && c->takesSwipes) return;
  auto hs = swipes_;  // a handler may detach itself or others
  for (auto& h : hs) {
    bool attached = std::any_of(swipes_.begin(), swipes_.end(),
                                [&](const SwipeEntry& s) { return s.name == h.name; });
    if (attached) h.fn(dx, dy);
  }
}

void Stage::onDeactivate(const std::string& name, std::function<void()> fn) {
  for (auto& d : deactivates_)
    if (d.first == name) return;
  deactivates_.emplace_back(name, std::move(fn));
}
void Stage::offDeactivate(const std::string& name) {
  std::erase_if(deactivates_, [&](const auto& d) { return d.first == name; });
}
void Stage::deactivate() {
  // Runs from a copy, so handlers may change the list; unlike in swipe, one detached during the
  // round still runs.
  auto hs = deactivates_;
  for (auto& [name, fn] : hs) fn();
}

void Stage::attachClock(Scheduler& s) {
  s.addFrameListener([this](std::int64_t) {
    if (playing_.empty()) return;
    // The copied pointers are compared with the live list before being followed, so a clip
    // destroyed during this pass is never touched. A clip started during it waits for the next
    // frame.
    auto clips = playing_;
    // A mark may remove controls: only clips still on the list advance.
    for (Control* c : clips)
      if (std::find(playing_.begin(), playing_.end(), c) != playing_.end()) c->advanceClip();
    // Clips halted by stopClip or gotoAndStop stay listed until this sweep.
    std::erase_if(playing_, [](Control* c) { return !c->timeline.playing; });
  });
}

}  // namespace glintmoss
