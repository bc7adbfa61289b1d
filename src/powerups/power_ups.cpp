// Power-ups: the panel, the four powers, and earning them back.
#include "powerups/power_ups.hpp"

#include <algorithm>

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "model/rules.hpp"
#include "round/solve.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

// useTaps runs while the members are still being initialised, before the references below are
// bound, so it may only capture `this` and must not use c_ or the others.
PowerUps::PowerUps(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Solve& solve)
    : gotoPowerUpsTap{"gotoPowerUps", [this](Control&) { gotoPowerUps(); }},
      usePowerUpTaps(useTaps()),
      closePowerUpsTap{"closePowerUps", [this](Control&) { closePowerUps(); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      solve_(solve) {}

std::vector<Tap> PowerUps::useTaps() {
  std::vector<Tap> taps;
  // Each handler keeps its own copy of the row's id, since all the taps share the name
  // "usePowerUp".
  for (const PowerUpKind& k : powerUpTable())
    taps.push_back(Tap{"usePowerUp", [this, id = k.id](Control& c) { usePowerUp(id, c); }});
  return taps;
}

Control& PowerUps::button(PowerUp id) const { return *c_.ui.game.powerUpBtn(id); }

bool PowerUps::panelOpen() const { return c_.phases.is(RoundPhase::PowerUps); }

// Pairs buttons with table rows by index, so powerUpBtns must keep the table's order. Each row's
// `count` is a pointer to the profile field that holds its number.
void PowerUps::showCounts() {
  const auto& table = powerUpTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    Control& count = *c_.ui.game.powerUpBtns[i]->child("textBox");
    count.text = std::to_string(c_.profile.*table[i].count);
    count.value = static_cast<double>(c_.profile.*table[i].count);  // the skin greys a badge at 0
  }
}

void PowerUps::announce(PowerUp id) {
  const PowerUpKind& k = powerUpKind(id);
  audio_.playEffect(k.sound);
  c_.feedback.say(k.used);
}

void PowerUps::gotoPowerUps() {
  GameScreenUi& ui = c_.ui.game;
  // Refused before the phase changes, so the wheel and the spin controls stay where they are.
  if (freePlay(c_.rs)) {
    audio_.playThump();
    c_.feedback.say("CANNOT USE POWER UPS IN FREE PLAY");
    return;
  }
  c_.phases.go(RoundPhase::PowerUps);
  c_.feedback.say("TAP A POWER UP TO USE IT");
  audio_.playWhoosh();
  motion_.slideOut(*ui.wheel, 0.2);
  motion_.slideOutBtns(ui.spinControls());
  // The cards come in in their order on the panel, the close button last.
  std::vector<Control*> panel;
  for (const PowerUpKind* k : powerUpsByPlace()) panel.push_back(&button(k->id));
  panel.push_back(ui.closePowerUpsBtn);
  motion_.slideInBtns(panel);
  showCounts();
  // The faded opacity is more than a look: freeVowel reads it from the pressed button to refuse
  // the power. An empty vowel list also counts as all called.
  const bool allVowelsCalled = std::all_of(c_.words.vowels.begin(), c_.words.vowels.end(),
                                           [&](const std::string& v) { return used(c_.rs, v); });
  button(PowerUp::FreeVowel).opacity = allVowelsCalled ? 0.2 : 1;
  button(PowerUp::AutoSolve).opacity = 1;
}

void PowerUps::leavePanel() {
  GameScreenUi& ui = c_.ui.game;
  // The close button goes first, then the cards, the bottom row first.
  std::vector<const PowerUpKind*> cards = powerUpsByPlace();
  // Halving the place gives the row: places 2 and 3 both give 1 and sort ahead of place 1, which
  // gives 0. The sort is stable, so cards within a row keep their order.
  std::stable_sort(cards.begin(), cards.end(), [](const PowerUpKind* a, const PowerUpKind* b) {
    return a->place / 2 > b->place / 2;
  });
  std::vector<Control*> panel = {ui.closePowerUpsBtn};
  for (const PowerUpKind* k : cards) panel.push_back(&button(k->id));
  motion_.slideOutBtns(panel);
}

// The phase stays Returning while the wheel slides in, and the slide's callback reports the
// arrival. Both closing the panel and the no-loss power end here.
void PowerUps::wheelBack() {
  GameScreenUi& ui = c_.ui.game;
  c_.phases.go(RoundPhase::Returning);
  motion_.slideIn(*ui.wheel, 0.8, [this] { c_.phases.arrived(RoundPhase::Returning); });
  motion_.slideInBtns(ui.spinControls());
}

void PowerUps::closePowerUps() {
  audio_.playWhoosh();
  leavePanel();
  wheelBack();
}

void PowerUps::usePowerUp(PowerUp id, Control& pressed) {
  switch (id) {
    case PowerUp::AutoSolve:
      autoSolve();
      break;
    case PowerUp::FreeVowel:
      freeVowel(pressed);
      break;
    case PowerUp::NoLoss:
      noLoss();
      break;
    case PowerUp::LetterFill:
      letterFill();
      break;
  }
  // Runs after refused presses as well, which changes nothing then, so the powers need not refresh
  // the badges themselves.
  showCounts();
}

// Spends one charge and turns up every tile that is not blank, whatever its state was. Unlike
// closePowerUps, it does not bring the wheel back itself.
void PowerUps::autoSolve() {
  RoundState& rs = c_.rs;
  if (c_.profile.autoSolve <= 0) return;
  announce(PowerUp::AutoSolve);
  --c_.profile.autoSolve;
  leavePanel();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] != kBlank) {
        Control& t = c_.ui.game.tile(r, c);
        t.text = rs.holder.letters[r][c];
        rs.holder.states[r][c] = kRevealed;
        t.setLook("show");
      }
  // The board reads the phrase: the round is won with the cash it holds.
  solve_.checkIfSolved();
  if (!rs.end) c_.phases.go(RoundPhase::Returning);
}

// Both refusals come before the charge is taken, so a press on a faded button costs nothing.
// Otherwise the letter picker replaces the panel, and the wheel stays away while the vowel is
// chosen.
void PowerUps::freeVowel(Control& pressed) {
  GameScreenUi& ui = c_.ui.game;
  if (c_.profile.freeVowel <= 0) return;
  if (pressed.opacity < 1) {
    audio_.playThump();
    c_.feedback.say("ALREADY BOUGHT ALL AVAILABLE VOWELS");
    return;
  }
  announce(PowerUp::FreeVowel);
  --c_.profile.freeVowel;
  c_.rs.vowelIsFree = true;
  leavePanel();
  // The free vowel cannot be put off: no back button comes with the picker.
  c_.phases.go(RoundPhase::VowelChoice);
  motion_.slideIn(*ui.letterPicker, 1.2);
}

// Spends one charge, has the wheel rearranged and returns to it at once. The protection itself is
// kept in the profile as a count of spins, so it is saved with the record.
void PowerUps::noLoss() {
  Profile& p = c_.profile;
  if (p.noLoss <= 0) return;
  --p.noLoss;
  announce(PowerUp::NoLoss);
  wheel_.arrangeWheel(false, WheelSymbol::None);
  // Set, not added: a second use within a period starts the five spins over.
  p.noLossSpinCount = 5;
  p.wheelLock = false;
  leavePanel();
  wheelBack();
}

// Spends one charge to reveal random tiles that are still in the hidden state; blank, entered and
// revealed cells are passed over. The panel stays up unless this ends the round, so another power
// can follow directly.
void PowerUps::letterFill() {
  RoundState& rs = c_.rs;
  if (c_.profile.letterFill <= 0) return;
  --c_.profile.letterFill;
  announce(PowerUp::LetterFill);
  std::vector<std::pair<int, int>> hidden;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kHidden) hidden.emplace_back(r, c);
  // Up to two tiles; their letters are not called, and no cash changes hands.
  for (int n = 0; n < 2 && !hidden.empty(); ++n) {
    const std::size_t k = pick(c_.dev.random, hidden.size());
    const auto [r, c] = hidden[k];
    // Taking the chosen cell out keeps the second draw from hitting it again: with 5 hidden tiles
    // the draws are from 5 and then 4. With a single hidden tile the loop stops after one.
    hidden.erase(hidden.begin() + static_cast<std::ptrdiff_t>(k));
    rs.holder.states[r][c] = kRevealed;
    Control& t = c_.ui.game.tile(r, c);
    t.text = rs.holder.letters[r][c];
    t.setLook("show");
  }
  // Must follow the reveals, since the last hidden letters may have just been filled in; rs.end is
  // read only after this check.
  solve_.checkIfSolved();
  if (rs.end) leavePanel();
}

}  // namespace glintmoss
