#pragma once
// Tweens of numeric control properties along named easing curves, on the frame clock.
//
// Takeover: when a tween is started for a property of a control while an earlier tween of that
// control still has the property to animate in an overlapping span of time, the earlier tween
// gives the property up at once and the new one governs it from its own start. An earlier
// tween left with no property is dropped without its completion.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

enum class Prop { X, Y, Opacity, ScaleX, ScaleY };
enum class Ease { Linear, EaseOut, EaseOutCubic, EaseOutBack };

constexpr double kBackOvershoot = 1.70158;
double ease(Ease curve, double t);  // t in [0, 1]; 0 -> 0, 1 -> 1
// "linear", "easeOut", "easeOutCubic", "easeOutBack"; unknown names are linear.
Ease easeByName(const std::string& name);

struct PropTarget {
  Prop prop;
  double to;
};

class Animator {
 public:
  using TweenId = std::uint64_t;
  explicit Animator(Scheduler& s);
  ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // Times in milliseconds. The start values are read when the delay has passed.
  TweenId tween(Control& c, const std::vector<PropTarget>& targets, std::int64_t delayMs,
                std::int64_t durationMs, Ease curve, std::function<void()> done = {});
  // Stops every tween of a control without completions.
  void cancelAll(Control& c);
  bool running(TweenId id) const;
  bool animating(const Control& c, Prop p) const;
  std::size_t active() const { return tweens_.size(); }

  // Brings every started tween to the present instant (the frame clock calls it).
  void frame(std::int64_t now);

 private:
  struct Channel {
    Prop prop;
    double from = 0, to = 0;
    bool live = true;
  };
  struct Tween {
    TweenId id;
    Control* control;
    std::vector<Channel> channels;
    std::int64_t start, end;
    Ease curve;
    bool started = false;
    std::function<void()> done;
    Scheduler::EventId startEvent = 0, endEvent = 0;
  };
  void begin(Tween& t);
  void finish(TweenId id);
  void apply(Tween& t, double progress);
  std::list<Tween>::iterator findTween(TweenId id);

  Scheduler& sched_;
  std::list<Tween> tweens_;
  TweenId next_ = 1;
  int frameListener_ = 0;
};

double& propRef(Control& c, Prop p);

}  // namespace glintmoss
