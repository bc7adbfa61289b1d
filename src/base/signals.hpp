#pragma once
// Outcomes several facets care about, as signals: the facet where a thing happens tells it,
// and whoever cares listens, in the order they subscribed. A listener runs at once, inside the
// move that caused it, so what it does falls where a direct call would have.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "model/round_rules.hpp"

namespace glintmoss {

template <typename... Args>
class Signal {
 public:
  void connect(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void emit(Args... args) const {
    for (const auto& l : listeners_) l(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

struct Outcomes {
  Signal<LifeLoss> lifeLost;   // a wrong letter or a bankrupt slot cost a life, or nearly
  Signal<> timeUp;             // the bonus countdown has run out
  Signal<RoundEnd> roundOver;  // a round has reached its results, won or on time
  Signal<> gameLost;           // the last life is gone
  Signal<> roundKept;          // an unfinished arcade round was kept for CONTINUE
  Signal<> pausing;            // the game is put aside (the pause window comes up)
  Signal<std::size_t> itemBought;  // an item of the gift shop, by its place in the table
  Signal<> progressReset;      // the player's progress was reset from the options
  Signal<> wheelStopped;       // the wheel has stopped on a slot, before its outcome
};

}  // namespace glintmoss
