// The wheel's eighteen slots for each round type, and the slot it shows.
#include <algorithm>
#include <cmath>

#include "wheel/wheel.hpp"
#include "model/rules.hpp"
#include "wheel/wheel_rules.hpp"

namespace glintmoss {

namespace {

// Kept ascending: driftAmounts takes from the back and relies on the highest being there.
const std::int64_t kBaseAmounts[18] = {60,  80,  100, 120, 140, 160, 180, 200, 220,
                                       240, 260, 280, 300, 320, 340, 400, 440, 500};

// The crazy wheel's sixteen compositions, by a draw: special slots (0 bankrupt, 1 increase,
// 2 decrease), whether a big-win amount joins, whether the next spin is short.
struct CrazyRow {
  // When set, the whole row is dropped if bankrupts are barred, including its other slots and its
  // big win.
  bool needsBankrupt;
  std::vector<std::int64_t> slots;
  bool bigWin;
  bool shortSpin;
};
// The draw in composeCrazy indexes 0 to 15, so the table must keep exactly sixteen rows; adding
// one means changing that draw too.
const std::vector<CrazyRow>& crazyTable() {
  static const std::vector<CrazyRow> table = {
      {true, {0}, false, false},        {false, {1}, false, false},
      {false, {2}, false, false},       {false, {}, false, true},
      {false, {}, true, false},         {false, {1, 2}, false, false},
      {true, {0, 1, 2}, false, false},  {false, {1, 2}, true, false},
      {false, {1}, true, false},        {false, {2}, true, false},
      {false, {2, 2}, false, false},    {false, {1, 1}, false, false},
      {false, {2, 2, 2}, false, false}, {false, {1, 1, 1}, false, false},
      {true, {0, 0}, false, false},     {true, {0}, true, false}};
  return table;
}

}  // namespace

// Expects kinds and amounts already cleared by arrangeWheel. The bankrupt slot added here comes on
// top of the row's own, so the row {0, 0} gives three. Without bankrupts, draws 0, 6, 14 and 15
// add nothing and leave a plain wheel.
void Wheel::composeCrazy(std::vector<std::int64_t>& working, bool withBankrupt,
                         WheelSymbol symbol) {
  RoundState& rs = c_.rs;
  const Tuning& t = c_.tuning;
  auto& kinds = rs.slivers.kinds;
  auto& amounts = rs.slivers.amounts;
  if (withBankrupt) kinds.push_back(t.bankruptColor);
  // A draw of 0.5 gives row 8; the cap keeps a draw of exactly 1 from reaching row 16.
  const int d = std::min(15, static_cast<int>(std::floor(c_.dev.random.next() * 16)));
  const CrazyRow& row = crazyTable()[static_cast<std::size_t>(d)];
  if (!row.needsBankrupt || withBankrupt) {
    for (std::int64_t s : row.slots)
      kinds.push_back(s == 0 ? t.bankruptColor : s == 1 ? t.increaseColor : t.decreaseColor);
    // Added before the drift, so the big win takes one of the 17 places and does not drift itself.
    // The two lowest base amounts are then left out instead of one.
    if (row.bigWin) amounts.push_back(t.bigWin);
    if (row.shortSpin) rs.shortSpin = true;
  }
  driftAmounts(working, symbol);
}

// The change builds up from slot to slot, and it starts from the value left in the round state, so
// a chain of the same symbol drifts further each time. With Increase, a step of 40 and no earlier
// change or offset, 500, 440 and 400 become 540, 520 and 520.
void Wheel::driftAmounts(std::vector<std::int64_t>& working, WheelSymbol symbol) {
  RoundState& rs = c_.rs;
  auto& amounts = rs.slivers.amounts;
  // The amounts, highest first, drifting with the symbol.
  const bool drifts = symbol == WheelSymbol::Increase || symbol == WheelSymbol::Decrease;
  // The step is 20, 40 or 60: a draw of 0.5 gives 2 * 20 = 40. Without a drifting symbol no random
  // number is drawn.
  const std::int64_t step =
      drifts ? static_cast<std::int64_t>(std::ceil(c_.dev.random.next() * 3)) * 20 : 0;
  while (amounts.size() < 17 && !working.empty()) {
    const std::int64_t a = working.back();
    working.pop_back();
    if (symbol == WheelSymbol::Increase) {
      rs.changeValue = satAdd(rs.changeValue, step);
      amounts.push_back(satAdd(a, rs.changeValue));
    } else if (symbol == WheelSymbol::Decrease) {
      rs.changeValue = satAdd(rs.changeValue, -step);
      const std::int64_t drifted = satAdd(a, rs.changeValue);
      // A cash slot never falls to 0 or below. With a step of 60 from no earlier change, the sixth
      // amount is 300 - 360 = -60, so it becomes 20.
      amounts.push_back(drifted > 0 ? drifted : 20);
    } else {
      amounts.push_back(a);
    }
  }
}

// Rebuilds both lists from scratch, then paints. Kinds and amounts are separate lists matched by
// position, so an amount that shares its position with a special slot stays hidden. Special kinds
// go in first because the cash fill only tops the list up to eighteen.
void Wheel::arrangeWheel(bool withBankrupt, WheelSymbol crazySymbol) {
  RoundState& rs = c_.rs;
  const Profile& p = c_.profile;
  const Tuning& t = c_.tuning;
  // The base amounts, ascending, raised by the round and the wheel bonuses owned.
  std::int64_t offset = satMul(rs.round, t.roundIncrease);
  for (std::int64_t b : {p.wheelBonus01, p.wheelBonus02, p.wheelBonus03, p.wheelBonus04,
                         p.wheelBonus05})
    offset = satAdd(offset, b);
  std::vector<std::int64_t> working;
  working.reserve(18);
  for (std::int64_t a : kBaseAmounts) working.push_back(satAdd(a, offset));
  auto& kinds = rs.slivers.kinds;
  auto& amounts = rs.slivers.amounts;
  kinds.clear();
  amounts.clear();
  // Special slots and amounts by round type.
  if (rs.gameType == RoundType::Normal || rs.gameType == RoundType::Respin) {
    if (withBankrupt) kinds.push_back(t.bankruptColor);
    if (rs.gameType == RoundType::Respin) {
      kinds.push_back(t.respinColor);
      kinds.push_back(t.respinColor);
      // Half the draws add a third respin slot: 0.3 floors to 0 and adds it, 0.7 floors to 1 and
      // does not.
      if (std::floor(c_.dev.random.next() * 2) == 0) kinds.push_back(t.respinColor);
    }
    amounts = working;
    c_.gf.shuffleList(amounts);
    rs.wheelPos = 0;
  } else if (rs.gameType == RoundType::CrazyWheel) {
    composeCrazy(working, withBankrupt, crazySymbol);
  }
  // Cash-value slots fill the rest, in random order.
  while (kinds.size() < 18) kinds.push_back(kValueColor);
  c_.gf.shuffleList(kinds);
  paintWheelSlots();
  showWheelSlot();
}

// Must run after each change to the lists or their order; moveOn calls it when it reshuffles at
// the end of a turn.
void Wheel::paintWheelSlots() {
  const auto& kinds = c_.rs.slivers.kinds;
  const auto& amounts = c_.rs.slivers.amounts;
  for (std::size_t i = 0; i < 18; ++i) {
    Control& slot = *c_.ui.game.slots[i];
    const SlotLook look = i < kinds.size() ? lookOfKind(c_.tuning, kinds[i]) : SlotLook::Cash;
    slot.setLook(static_cast<int>(look));
    // The slot a crazy wheel never visits (it has 17 amounts) carries no amount.
    if (i < kinds.size() && look == SlotLook::Cash)
      slot.text = i < amounts.size() ? GlobalFunctions::valueFormat(amounts[i], true, false) : "";
    else
      slot.text = "";
  }
}

// Draws the slot at wheelPos and changes no round state. The look comes from slotAt, which
// stopOnSlot also uses, so the slot shown is the one that pays.
void Wheel::showWheelSlot() {
  Control& wheel = *c_.ui.game.wheel;
  Control& text = *c_.ui.game.wheelText;
  const RoundState& rs = c_.rs;
  wheel.value = static_cast<double>(rs.wheelPos);
  const SlotShown shown = slotAt(rs.slivers, rs.wheelPos, c_.tuning);
  wheel.setLook(static_cast<int>(shown.look));
  // A position outside the composition, as when kinds is still empty, shows no text.
  if (static_cast<std::size_t>(rs.wheelPos) >= rs.slivers.kinds.size() ||
      shown.look != SlotLook::Cash) {
    text.text = "";
  } else if (shown.amount) {
    c_.gf.addCommas({*shown.amount}, {&text}, true, false);
  } else {
    // A crazy wheel has no amount at position 17: the field shows "$" alone.
    c_.gf.addCommas({std::string()}, {&text}, true, false);
  }
}

}  // namespace glintmoss
