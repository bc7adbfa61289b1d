/*
 * Moves control properties to target values along easing curves in scheduler time. tween() stores
 * an entry and schedules its start and its exact end; the frame listener fills in the values
 * between, and finish() writes the last one, removes the entry and calls the completion. The
 * scheduled events carry a tween's id and look it up again, because the entry may be gone by then.
 * Controls are held by plain pointer, so a control's tweens must be cancelled before it is
 * destroyed.
 */
#include "platform/animator.hpp"

#include <algorithm>
#include <cmath>

namespace glintmoss {

double ease(Ease curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::EaseOut:
      return t * (2 - t);  // quadratic ease-out
    case Ease::EaseOutCubic: {
      double u = t - 1;
      return u * u * u + 1;
    }
    case Ease::EaseOutBack: {
      double u = t - 1;
      // Runs past 1 before settling: at t = 0.5, u is -0.5 and the result is 0.25 * 0.35079 + 1,
      // about 1.088.
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
  }
  return t;
}

Ease easeByName(const std::string& name) {
  if (name == "easeOut") return Ease::EaseOut;
  if (name == "easeOutCubic") return Ease::EaseOutCubic;
  if (name == "easeOutBack") return Ease::EaseOutBack;
  return Ease::Linear;
}

double& propRef(Control& c, Prop p) {
  switch (p) {
    case Prop::X:
      return c.x;
    case Prop::Y:
      return c.y;
    case Prop::Opacity:
      return c.opacity;
    case Prop::ScaleX:
      return c.scaleX;
    case Prop::ScaleY:
      return c.scaleY;
  }
  return c.y;
}

Animator::Animator(Scheduler& s) : sched_(s) {
  frameListener_ = sched_.addFrameListener([this](std::int64_t now) { frame(now); });
}

// The listener and the pending events capture this, so they must go before the animator does.
Animator::~Animator() {
  sched_.removeFrameListener(frameListener_);
  for (auto& t : tweens_) {
    sched_.cancel(t.startEvent);
    sched_.cancel(t.endEvent);
  }
}

std::list<Animator::Tween>::iterator Animator::findTween(TweenId id) {
  return std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

Animator::TweenId Animator::tween(Control& c, const std::vector<PropTarget>& targets,
                                  std::int64_t delayMs, std::int64_t durationMs, Ease curve,
                                  std::function<void()> done) {
  delayMs = std::max<std::int64_t>(0, delayMs);
  durationMs = std::max<std::int64_t>(0, durationMs);
  const std::int64_t start = sched_.now() + delayMs;
  const std::int64_t end = start + durationMs;

  // Earlier tweens of this control give up the properties the new one overlaps.
  std::vector<TweenId> emptied;
  for (auto& t : tweens_) {
    // A tween that ends before the new one starts is left alone: one ending at 300 survives a
    // start at 400. An end equal to the new start counts as an overlap.
    if (t.control != &c || t.end < start) continue;
    bool any = false;
    for (auto& ch : t.channels) {
      for (const auto& pt : targets)
        if (ch.live && ch.prop == pt.prop) ch.live = false;
      any = any || ch.live;
    }
    if (!any) emptied.push_back(t.id);
  }
  // Erased in a second pass, since erasing inside the loop above would break its iteration.
  for (TweenId id : emptied) {
    auto it = findTween(id);
    sched_.cancel(it->startEvent);
    sched_.cancel(it->endEvent);
    tweens_.erase(it);
  }

  Tween t;
  t.id = next_++;
  t.control = &c;
  for (const auto& pt : targets) t.channels.push_back(Channel{pt.prop, 0, pt.to, true});
  t.start = start;
  t.end = end;
  t.curve = curve;
  t.done = std::move(done);
  tweens_.push_back(std::move(t));
  Tween& ref = tweens_.back();
  TweenId id = ref.id;
  if (delayMs == 0) {
    begin(ref);
  } else {
    ref.startEvent = sched_.after(delayMs, [this, id] {
      auto it = findTween(id);
      if (it != tweens_.end()) begin(*it);
    });
  }
  // The end is an exact event, so completions land at delay + duration to the millisecond.
  ref.endEvent = sched_.after(delayMs + durationMs, [this, id] { finish(id); });
  return id;
}

void Animator::begin(Tween& t) {
  t.started = true;
  t.startEvent = 0;
  for (auto& ch : t.channels) ch.from = propRef(*t.control, ch.prop);
}

void Animator::apply(Tween& t, double progress) {
  double e = ease(t.curve, progress);
  for (auto& ch : t.channels)
    if (ch.live)
      propRef(*t.control, ch.prop) = progress >= 1 ? ch.to : ch.from + (ch.to - ch.from) * e;
}

void Animator::finish(TweenId id) {
  auto it = findTween(id);
  if (it == tweens_.end()) return;
  // Covers an end that arrives before the start event has run; that event then finds no tween and
  // does nothing.
  if (!it->started) begin(*it);
  apply(*it, 1.0);
  // The entry is gone before the completion runs, so the completion may start or cancel tweens
  // freely and sees this one as no longer running.
  auto done = std::move(it->done);
  tweens_.erase(it);
  if (done) done();
}

void Animator::frame(std::int64_t now) {
  for (auto& t : tweens_) {
    // Skips tweens still waiting out their delay, and those of zero length, which would divide by
    // zero below.
    if (!t.started || t.end <= t.start) continue;
    double p = static_cast<double>(now - t.start) / static_cast<double>(t.end - t.start);
    // From 1000 to 1400, an instant of 1100 gives 0.25. At 1 or beyond nothing is written here:
    // finish sets the target and calls the completion together.
    if (p < 1.0) apply(t, std::max(0.0, p));
  }
}

void Animator::cancelAll(Control& c) {
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->control == &c) {
      sched_.cancel(it->startEvent);
      sched_.cancel(it->endEvent);
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Animator::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

bool Animator::animating(const Control& c, Prop p) const {
  for (const auto& t : tweens_)
    if (t.control == &c)
      for (const auto& ch : t.channels)
        if (ch.live && ch.prop == p) return true;
  return false;
}

}  // namespace glintmoss
