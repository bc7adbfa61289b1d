#pragma once
// The phases of the game screen as objects with an entry and an exit, as screens are. Each
// phase owns a handler group: what it attaches on entry, and later while it runs, leaves with
// it. The runner keeps the phase in the round state and tells the running phase of a pause.
#include <functional>
#include <utility>
#include <vector>

#include "model/round_state.hpp"
#include "platform/display.hpp"

namespace glintmoss {

// Tap handlers on controls and swipe handlers on the stage, attached together and detached
// together, in the order they were attached.
class HandlerGroup {
 public:
  explicit HandlerGroup(Stage& stage) : stage_(stage) {}
  void attach(Control& c, const Tap& tap);
  void attach(const Swipe& swipe);
  // The group's handler on one control goes; the rest stay.
  void release(Control& c);
  void detachAll();

 private:
  Stage& stage_;
  std::vector<std::pair<Control*, const Tap*>> taps_;
  std::vector<const Swipe*> swipes_;
};

class Phase {
 public:
  explicit Phase(Stage& stage) : group(stage) {}
  virtual ~Phase() = default;
  virtual void enter() {}
  // Leaving detaches the group; a phase with more to end says so here.
  virtual void exit() {}
  // The pause: what the phase runs stops, and goes on again.
  virtual void pause() {}
  virtual void resume() {}
  // The controls the phase waited for have slid in.
  virtual void arrive() {}

  HandlerGroup group;
};

class Phases {
 public:
  explicit Phases(RoundPhase& phase) : phase_(phase) {}
  struct Entry {
    RoundPhase id;
    Phase* phase;
  };
  void setTable(std::vector<Entry> table) { table_ = std::move(table); }

  // Leaves the running phase (its group goes) and enters the next, even the same one again.
  void go(RoundPhase next);
  // For a slide's completion: enters `next` only while `from` still runs.
  void goFrom(RoundPhase from, RoundPhase next) {
    if (phase_ == from) go(next);
  }
  RoundPhase current() const { return phase_; }
  bool is(RoundPhase p) const { return phase_ == p; }
  // The controls `p` waited for have arrived: told to `p` only while it still runs.
  void arrived(RoundPhase p);
  // The running phase's handler on one control goes (a key already chosen).
  void release(Control& c);

  void pause();
  void resume();
  bool paused() const { return paused_; }

  // Told of every change, from and to, once the next phase is entered (the announcements
  // listen here).
  std::function<void(RoundPhase, RoundPhase)> watcher;

 private:
  Phase* find(RoundPhase id) const;
  RoundPhase& phase_;
  std::vector<Entry> table_;
  bool paused_ = false;
};

}  // namespace glintmoss
