/*
 * Turns a wheel position into the look and amount shown there, and a speed into a tick delay; it
 * keeps no state, so callers pass in the composition and tuning.
 */
#include "wheel/wheel_rules.hpp"

namespace glintmoss {

SlotLook lookOfKind(const Tuning& t, std::int64_t kind) {
  if (kind == t.bankruptColor) return SlotLook::Bankrupt;
  if (kind == t.respinColor) return SlotLook::Respin;
  if (kind == t.increaseColor) return SlotLook::Increase;
  if (kind == t.decreaseColor) return SlotLook::Decrease;
  return SlotLook::Cash;
}

SlotShown slotAt(const Slivers& s, std::int64_t pos, const Tuning& t) {
  SlotShown shown;
  // Tested before the cast, which would wrap a negative position to a huge index.
  if (pos < 0) return shown;
  const auto i = static_cast<std::size_t>(pos);
  if (i >= s.kinds.size()) return shown;  // no composition: a bare cash look with no amount
  shown.look = lookOfKind(t, s.kinds[i]);
  if (shown.look == SlotLook::Cash && i < s.amounts.size()) shown.amount = s.amounts[i];
  return shown;
}

// Bounds are inclusive, tested from fastest down: 5 gives 100, 4.9 gives 175.
std::int64_t tickInterval(double speed) {
  if (speed >= 10) return 75;
  if (speed >= 5) return 100;
  if (speed >= 3) return 175;
  if (speed >= 2) return 200;
  if (speed >= 1) return 250;
  return 350;
}

}  // namespace glintmoss
