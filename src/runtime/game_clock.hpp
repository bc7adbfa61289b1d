#pragma once
// The game's time following the wall clock, frame by frame. Each frame the scheduler advances to
// the wall's time; a stalled frame gives the game at most kLongestStep, so it resumes without a
// rush, and a game moved ahead of the wall by other means (a driver's `wait`) goes on from
// where it is. The clock belongs to the front end, not to one game: a game started again on it
// (the driver's `restart`) follows the same wall.
#include <cstdint>

#include "platform/scheduler.hpp"

namespace glintmoss {

class GameClock {
 public:
  static constexpr std::int64_t kLongestStep = 250;  // milliseconds

  // From here on, wall time `wallMs` is the game's time now.
  void start(const Scheduler& scheduler, double wallMs);
  bool started() const { return started_; }
  // Advances the scheduler to wall time `wallMs` (starting the clock there first, if it is not).
  void follow(Scheduler& scheduler, double wallMs);

 private:
  bool started_ = false;
  double origin_ = 0;  // the wall time of the game's time 0, moved on by stalls
};

}  // namespace glintmoss
