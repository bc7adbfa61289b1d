/*
 * Moves the game screen from phase to phase and takes away the handlers the old phase attached.
 * Phases::go runs the old phase's exit, detaches its group, stores the new phase, enters it and
 * then tells the watcher; arrivals, releases and pauses go to the phase that is running.
 */
#include "base/phases.hpp"

namespace glintmoss {

void HandlerGroup::attach(Control& c, const Tap& tap) {
  c.attach(tap);
  // Only the address is kept, so the Tap must outlive its place in the group.
  taps_.emplace_back(&c, &tap);
}

void HandlerGroup::attach(const Swipe& swipe) {
  stage_.attach(swipe);
  swipes_.push_back(&swipe);
}

void HandlerGroup::release(Control& c) {
  std::erase_if(taps_, [&](const std::pair<Control*, const Tap*>& t) {
    if (t.first != &c) return false;
    c.detach(*t.second);
    return true;
  });
}

void HandlerGroup::detachAll() {
  for (const auto& [c, tap] : taps_) c->detach(*tap);
  for (const Swipe* s : swipes_) stage_.detach(*s);
  taps_.clear();
  swipes_.clear();
}

Phase* Phases::find(RoundPhase id) const {
  for (const Entry& e : table_)
    if (e.id == id) return e.phase;
  return nullptr;
}

void Phases::go(RoundPhase next) {
  if (Phase* current = find(phase_)) {
    current->exit();
    current->group.detachAll();
  }
  const RoundPhase from = phase_;
  // Stored before enter, so code that enter runs already sees the new phase as current.
  phase_ = next;
  if (Phase* p = find(next)) p->enter();
  if (watcher) watcher(from, next);
}

void Phases::arrived(RoundPhase p) {
  if (phase_ != p) return;
  if (Phase* current = find(p)) current->arrive();
}

void Phases::release(Control& c) {
  if (Phase* current = find(phase_)) current->group.release(c);
}

void Phases::pause() {
  paused_ = true;
  if (Phase* current = find(phase_)) current->pause();
}

void Phases::resume() {
  paused_ = false;
  if (Phase* current = find(phase_)) current->resume();
}

}  // namespace glintmoss
