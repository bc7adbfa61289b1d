// The wheel's eighteen slots for each round type, and the slot it shows.
#include <algorithm>
#include <cmath>

#include "game/game_controller.hpp"
#include "wheel/wheel_slots.hpp"

namespace glintmoss {

namespace {
const std::int64_t kBaseAmounts[18] = {60,  80,  100, 120, 140, 160, 180, 200, 220,
                                       240, 260, 280, 300, 320, 340, 400, 440, 500};
}  // namespace

void GameController::arrangeWheel(bool withBankrupt, const std::string& crazySymbol) {
  GlobalFunctions& gf = *gf_;
  // 1. The offset base amounts, ascending.
  const std::int64_t offset = profile.wheelBonus01 + profile.wheelBonus02 + profile.wheelBonus03 +
                              profile.wheelBonus04 + profile.wheelBonus05 +
                              rs.round * tuning.roundIncrease;
  std::vector<std::int64_t> working;
  for (std::int64_t a : kBaseAmounts) working.push_back(a + offset);
  // 2.
  auto& kinds = rs.slivers.kinds;
  auto& amounts = rs.slivers.amounts;
  kinds.clear();
  amounts.clear();
  // 3. Special slots and amounts by round type.
  if (rs.gameType == "normal") {
    if (withBankrupt) kinds.push_back(tuning.bankruptColor);
    amounts = working;
    gf.shuffleList(amounts);
    rs.wheelPos = 0;
  } else if (rs.gameType == "respin") {
    if (withBankrupt) kinds.push_back(tuning.bankruptColor);
    kinds.push_back(tuning.respinColor);
    kinds.push_back(tuning.respinColor);
    if (std::floor(dev_.random.next() * 2) == 0) kinds.push_back(tuning.respinColor);
    amounts = working;
    gf.shuffleList(amounts);
    rs.wheelPos = 0;
  } else if (rs.gameType == "crazyWheel") {
    if (withBankrupt) kinds.push_back(tuning.bankruptColor);
    const int d = std::min(15, static_cast<int>(std::floor(dev_.random.next() * 16)));
    const std::int64_t B = tuning.bankruptColor, I = tuning.increaseColor, D = tuning.decreaseColor;
    struct Row {
      bool needsBankrupt;
      std::vector<std::int64_t> slots;
      bool bigWin;
      bool shortSpin;
    };
    static const std::vector<Row> table = {
        {true, {0}, false, false},        {false, {1}, false, false},
        {false, {2}, false, false},       {false, {}, false, true},
        {false, {}, true, false},         {false, {1, 2}, false, false},
        {true, {0, 1, 2}, false, false},  {false, {1, 2}, true, false},
        {false, {1}, true, false},        {false, {2}, true, false},
        {false, {2, 2}, false, false},    {false, {1, 1}, false, false},
        {false, {2, 2, 2}, false, false}, {false, {1, 1, 1}, false, false},
        {true, {0, 0}, false, false},     {true, {0}, true, false}};
    const Row& row = table[static_cast<std::size_t>(d)];
    if (!row.needsBankrupt || withBankrupt) {
      for (std::int64_t s : row.slots) kinds.push_back(s == 0 ? B : s == 1 ? I : D);
      if (row.bigWin) amounts.push_back(tuning.bigWin);
      if (row.shortSpin) rs.shortSpin = true;
    }
    // The amounts, highest first, drifting with the symbol.
    std::int64_t step = 0;
    if (crazySymbol == "increase" || crazySymbol == "decrease")
      step = static_cast<std::int64_t>(std::ceil(dev_.random.next() * 3)) * 20;
    while (amounts.size() < 17 && !working.empty()) {
      std::int64_t a = working.back();
      working.pop_back();
      if (crazySymbol == "increase") {
        rs.changeValue += step;
        amounts.push_back(a + rs.changeValue);
      } else if (crazySymbol == "decrease") {
        rs.changeValue -= step;
        amounts.push_back(a + rs.changeValue > 0 ? a + rs.changeValue : 20);
      } else {
        amounts.push_back(a);
      }
    }
  }
  // 4. Cash-value slots fill the rest; 5. in random order.
  while (kinds.size() < 18) kinds.push_back(kValueColor);
  gf.shuffleList(kinds);
  // 6.
  paintWheelSlots(*this);
  showWheelSlot();
}

namespace {
int lookOfKind(const Tuning& t, std::int64_t kind) {
  if (kind == t.bankruptColor) return 2;
  if (kind == t.respinColor) return 3;
  if (kind == t.increaseColor) return 4;
  if (kind == t.decreaseColor) return 5;
  return 1;
}
}  // namespace

void paintWheelSlots(GameController& game) {
  static const char* const kSlotNames[18] = {
      "slot01", "slot02", "slot03", "slot04", "slot05", "slot06", "slot07", "slot08", "slot09",
      "slot10", "slot11", "slot12", "slot13", "slot14", "slot15", "slot16", "slot17", "slot18"};
  Control& wheel = game.g("wheel");
  const auto& kinds = game.rs.slivers.kinds;
  const auto& amounts = game.rs.slivers.amounts;
  for (std::size_t i = 0; i < 18; ++i) {
    Control* slot = wheel.child(kSlotNames[i]);
    if (!slot) continue;
    slot->setLook(i < kinds.size() ? lookOfKind(game.tuning, kinds[i]) : 1);
    // The slot a crazy wheel never visits (it has 17 amounts) carries no amount.
    if (i < kinds.size() && slot->look() == 1)
      slot->text = i < amounts.size() ? GlobalFunctions::valueFormat(amounts[i], true, false) : "";
    else
      slot->text = "";
  }
}

void GameController::showWheelSlot() {
  Control& wheel = g("wheel");
  const auto& kinds = rs.slivers.kinds;
  const auto& amounts = rs.slivers.amounts;
  const auto pos = static_cast<std::size_t>(rs.wheelPos);
  wheel.value = static_cast<double>(rs.wheelPos);
  Control& text = *wheel.child("textBox");
  if (pos >= kinds.size()) {
    wheel.setLook(1);
    text.text = "";
    return;
  }
  wheel.setLook(lookOfKind(tuning, kinds[pos]));
  if (wheel.look() == 1) {
    // A crazy wheel has no amount at position 17: the field shows "$" alone.
    if (pos < amounts.size())
      gf_->addCommas({amounts[pos]}, {&text}, true, false);
    else
      gf_->addCommas({std::string()}, {&text}, true, false);
  } else {
    text.text = "";
  }
}

}  // namespace glintmoss
