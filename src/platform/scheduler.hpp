#pragma once
// Virtual time. Every timer tick, delay, animation frame and sound end is an event here, run in
// time order, ties in the order they were scheduled, on the one thread. Nothing in the core
// reads the real clock: the desktop advances this to the wall clock, tests advance it by hand.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glintmoss {

class Scheduler {
 public:
  using EventId = std::uint64_t;
  static constexpr int kFrameRate = 60;

  Scheduler();

  std::int64_t now() const { return now_; }

  // A one-shot event `delayMs` from now (0: after the events already due now).
  EventId after(std::int64_t delayMs, std::function<void()> fn);
  // Cancelling an event that has run or was cancelled does nothing.
  void cancel(EventId id);
  bool pending(EventId id) const { return events_.count(id) != 0; }

  // Runs every event due up to now + ms, in order, and leaves the clock there.
  void advance(std::int64_t ms);
  void advanceTo(std::int64_t t);
  // Runs what is due at the present instant without moving the clock.
  void runDue() { advanceTo(now_); }

  // The frame clock: listeners run on every frame (60 a second), in the order they were added.
  int addFrameListener(std::function<void(std::int64_t)> fn);
  void removeFrameListener(int id);
  std::uint64_t framesRun() const { return frames_; }
  std::size_t pendingCount() const { return events_.size(); }

 private:
  struct Key {
    std::int64_t at;
    std::uint64_t seq;
    bool operator<(const Key& o) const { return at != o.at ? at < o.at : seq < o.seq; }
  };
  void runFrame();
  std::int64_t frameTime(std::uint64_t k) const;
  void scheduleNextFrame();

  std::int64_t now_ = 0;
  std::uint64_t seq_ = 0;
  std::map<Key, std::pair<EventId, std::function<void()>>> queue_;
  std::map<EventId, Key> events_;
  std::vector<std::pair<int, std::function<void(std::int64_t)>>> frameListeners_;
  int nextListener_ = 1;
  std::uint64_t frames_ = 0;
  std::uint64_t nextFrame_ = 1;
};

// A repeating timer. start() schedules the first tick a full interval away; stop() cancels
// the pending tick, so a stopped timer that is started again waits a full interval. Tick
// handlers are attached by name, like tap handlers.
class Timer {
 public:
  Timer(Scheduler& s, std::int64_t intervalMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void start();  // does nothing while running
  void stop();
  void reset() {
    stop();
    count_ = 0;
  }
  bool running() const { return running_; }
  std::int64_t interval() const { return interval_; }
  void setInterval(std::int64_t ms) { interval_ = ms < 0 ? 0 : ms; }
  int currentCount() const { return count_; }

  void onTick(const std::string& name, std::function<void()> fn);
  void offTick(const std::string& name);
  std::vector<std::string> tickHandlers() const;

 private:
  void schedule();
  void fire();

  Scheduler& sched_;
  std::int64_t interval_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  Scheduler::EventId pending_ = 0;
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glintmoss
