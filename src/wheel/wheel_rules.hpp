#pragma once
// The wheel's rules as plain functions: what a slot is, what it pays, how fast the wheel ticks.
#include <cstdint>
#include <optional>

#include "model/round_state.hpp"

namespace glintmoss {

// The looks of the wheel and of its slots, one for each kind of slot.
enum class SlotLook : int { Cash = 1, Bankrupt = 2, Respin = 3, Increase = 4, Decrease = 5 };

SlotLook lookOfKind(const Tuning& t, std::int64_t kind);

// The slot under the pointer: its look, and for a cash slot the amount it shows (none on the
// slot a crazy wheel never fills).
struct SlotShown {
  SlotLook look = SlotLook::Cash;
  std::optional<std::int64_t> amount;
};
SlotShown slotAt(const Slivers& s, std::int64_t pos, const Tuning& t);

// Milliseconds until the next tick at a speed.
std::int64_t tickInterval(double speed);

}  // namespace glintmoss
