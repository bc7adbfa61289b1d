/*
 * Maps wall time to scheduler time through one offset, origin_, which follow() shifts so the
 * scheduler never runs backwards or jumps by more than kLongestStep.
 */
#include "runtime/game_clock.hpp"

namespace glintmoss {

void GameClock::start(const Scheduler& scheduler, double wallMs) {
  started_ = true;
  origin_ = wallMs - static_cast<double>(scheduler.now());
}

void GameClock::follow(Scheduler& scheduler, double wallMs) {
  if (!started_) start(scheduler, wallMs);
  const std::int64_t now = scheduler.now();
  auto target = static_cast<std::int64_t>(wallMs - origin_);
  if (target < now) {
    origin_ -= static_cast<double>(now - target);
    target = now;
  }
  // After a 1000 ms gap the origin moves by 750, leaving a 250 ms step.
  if (target - now > kLongestStep) {
    origin_ += static_cast<double>(target - now - kLongestStep);
    target = static_cast<std::int64_t>(wallMs - origin_);
  }
  if (target > now) scheduler.advanceTo(target);
}

}  // namespace glintmoss
