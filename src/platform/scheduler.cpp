/*
 * Runs virtual time from one queue ordered by due time and then by sequence number, with a second
 * map from event id to queue key so that cancelling needs no search. Frames are ordinary entries,
 * each one queuing its successor. The clock moves only in advanceTo, which takes events off one by
 * one and calls them. Timers sit on top and re-arm through after() one tick at a time.
 */
#include "platform/scheduler.hpp"

#include <algorithm>

namespace glintmoss {

Scheduler::Scheduler() { scheduleNextFrame(); }

std::int64_t Scheduler::frameTime(std::uint64_t k) const {
  // Multiplying before dividing keeps rounding from adding up: frames 1, 2 and 3 fall at 16, 33
  // and 50 ms, and frame 60 at exactly 1000.
  return static_cast<std::int64_t>(k * 1000 / kFrameRate);
}

void Scheduler::scheduleNextFrame() {
  // Frames are ordinary events, so they interleave with timers by time and scheduling order.
  std::int64_t at = frameTime(nextFrame_);
  Key key{at, seq_++};
  // The top bit keeps frame ids apart from the small counting ids of after().
  EventId id = (1ull << 63) | nextFrame_;
  queue_.emplace(key, std::make_pair(id, [this] { runFrame(); }));
  events_.emplace(id, key);
}

void Scheduler::runFrame() {
  ++frames_;
  ++nextFrame_;
  scheduleNextFrame();
  auto listeners = frameListeners_;  // listeners may add or remove listeners
  for (auto& [id, fn] : listeners) {
    bool stillThere = std::any_of(frameListeners_.begin(), frameListeners_.end(),
                                  [id = id](const auto& l) { return l.first == id; });
    if (stillThere) fn(now_);
  }
}

Scheduler::EventId Scheduler::after(std::int64_t delayMs, std::function<void()> fn) {
  if (delayMs < 0) delayMs = 0;
  Key key{now_ + delayMs, seq_++};
  // Read after the increment, so no id is 0, which Timer uses for no pending tick.
  EventId id = seq_;
  queue_.emplace(key, std::make_pair(id, std::move(fn)));
  events_.emplace(id, key);
  return id;
}

void Scheduler::cancel(EventId id) {
  auto it = events_.find(id);
  if (it == events_.end()) return;
  queue_.erase(it->second);
  events_.erase(it);
}

void Scheduler::advance(std::int64_t ms) { advanceTo(now_ + (ms < 0 ? 0 : ms)); }

void Scheduler::advanceTo(std::int64_t t) {
  while (!queue_.empty()) {
    auto it = queue_.begin();
    if (it->first.at > t) break;
    now_ = std::max(now_, it->first.at);
    // The event leaves both maps before it runs, so its callback may schedule, cancel or advance
    // without upsetting this loop.
    auto fn = std::move(it->second.second);
    events_.erase(it->second.first);
    queue_.erase(it);
    fn();
  }
  // A callback may itself have advanced past t; the clock never goes back.
  now_ = std::max(now_, t);
}

int Scheduler::addFrameListener(std::function<void(std::int64_t)> fn) {
  int id = nextListener_++;
  frameListeners_.emplace_back(id, std::move(fn));
  return id;
}

void Scheduler::removeFrameListener(int id) {
  std::erase_if(frameListeners_, [id](const auto& l) { return l.first == id; });
}

// ---- Timer ----

Timer::Timer(Scheduler& s, std::int64_t intervalMs, int repeatCount)
    : sched_(s), interval_(intervalMs < 0 ? 0 : intervalMs), repeat_(repeatCount) {}

Timer::~Timer() {
  *alive_ = false;
  sched_.cancel(pending_);
}

void Timer::start() {
  if (running_) return;
  // A used-up count starts over, while a timer of 3 stopped after 2 ticks has one left.
  if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
  running_ = true;
  schedule();
}

void Timer::stop() {
  running_ = false;
  sched_.cancel(pending_);
  pending_ = 0;
}

void Timer::schedule() {
  pending_ = sched_.after(interval_, [this, alive = alive_] {
    if (*alive) fire();
  });
}

void Timer::fire() {
  pending_ = 0;
  ++count_;
  bool last = repeat_ > 0 && count_ >= repeat_;
  // Settled before the handlers run, so that a handler's stop() cancels the next tick and its
  // start() works on the last one.
  if (last)
    running_ = false;
  else
    schedule();
  auto hs = handlers_;  // a handler may stop, restart or detach
  auto alive = alive_;
  for (auto& [name, fn] : hs) {
    // A handler may destroy the timer; the copied flag outlives it.
    if (!*alive) return;
    bool attached = std::any_of(handlers_.begin(), handlers_.end(),
                                [&n = name](const auto& h) { return h.first == n; });
    if (attached) fn();
  }
}

void Timer::onTick(const std::string& name, std::function<void()> fn) {
  for (auto& h : handlers_)
    if (h.first == name) return;
  handlers_.emplace_back(name, std::move(fn));
}

void Timer::offTick(const std::string& name) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == name; });
}

std::vector<std::string> Timer::tickHandlers() const {
  std::vector<std::string> out;
  for (auto& h : handlers_) out.push_back(h.first);
  return out;
}

}  // namespace glintmoss
