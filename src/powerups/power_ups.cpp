// Power-ups: the panel, the four powers, and earning them back.
#include "powerups/power_ups.hpp"

#include <algorithm>

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "round/letters.hpp"
#include "round/results.hpp"
#include "model/rules.hpp"
#include "round/solve.hpp"
#include "powerups/power_up_rules.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

PowerUps::PowerUps(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Letters& letters,
                   Solve& solve, Results& results)
    : gotoPowerUpsTap{"gotoPowerUps", [this](Control&) { gotoPowerUps(); }},
      usePowerUpTap{"usePowerUp", [this](Control& c) { usePowerUp(c); }},
      closePowerUpsTap{"closePowerUps", [this](Control&) { closePowerUps(); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      letters_(letters),
      solve_(solve),
      results_(results) {}

std::vector<Control*> PowerUps::powerButtons() const {
  const GameScreenUi& ui = c_.ui.game;
  return {ui.freeVowelBtn, ui.autoSolveBtn, ui.noLossBtn, ui.letterFillBtn};
}

bool PowerUps::panelOpen() const { return c_.phases.is(RoundPhase::PowerUps); }

void PowerUps::showCounts() {
  const GameScreenUi& ui = c_.ui.game;
  const Profile& p = c_.profile;
  ui.autoSolveBtn->child("textBox")->text = std::to_string(p.autoSolve);
  ui.letterFillBtn->child("textBox")->text = std::to_string(p.letterFill);
  ui.freeVowelBtn->child("textBox")->text = std::to_string(p.freeVowel);
  ui.noLossBtn->child("textBox")->text = std::to_string(p.noLoss);
}

void PowerUps::gotoPowerUps() {
  GameScreenUi& ui = c_.ui.game;
  if (freePlay(c_.rs)) {
    audio_.playThump();
    results_.say("CANNOT USE POWER UPS IN FREE PLAY");
    return;
  }
  c_.phases.go(RoundPhase::PowerUps);
  results_.say("TAP A POWER UP TO USE IT");
  audio_.playWhoosh();
  motion_.slideOut(*ui.wheel, 0.2);
  motion_.slideOutBtns(ui.spinControls());
  std::vector<Control*> panel = powerButtons();
  panel.push_back(ui.closePowerUpsBtn);
  motion_.slideInBtns(panel);
  showCounts();
  const bool allVowelsCalled = std::all_of(c_.words.vowels.begin(), c_.words.vowels.end(),
                                           [&](const std::string& v) { return used(c_.rs, v); });
  ui.freeVowelBtn->opacity = allVowelsCalled ? 0.2 : 1;
  ui.autoSolveBtn->opacity = 1;
}

void PowerUps::leavePanel() {
  GameScreenUi& ui = c_.ui.game;
  motion_.slideOutBtns(
      {ui.closePowerUpsBtn, ui.noLossBtn, ui.letterFillBtn, ui.freeVowelBtn, ui.autoSolveBtn});
}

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

void PowerUps::usePowerUp(Control& button) {
  const GameScreenUi& ui = c_.ui.game;
  if (&button == ui.autoSolveBtn)
    autoSolve();
  else if (&button == ui.freeVowelBtn)
    freeVowel(button);
  else if (&button == ui.noLossBtn)
    noLoss();
  else if (&button == ui.letterFillBtn)
    letterFill();
  showCounts();
}

void PowerUps::autoSolve() {
  RoundState& rs = c_.rs;
  if (c_.profile.autoSolve <= 0) return;
  audio_.playPowerUp01();
  results_.say("AUTO-SOLVE USED!");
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

void PowerUps::freeVowel(Control& button) {
  GameScreenUi& ui = c_.ui.game;
  if (c_.profile.freeVowel <= 0) return;
  if (button.opacity < 1) {
    audio_.playThump();
    results_.say("ALREADY BOUGHT ALL AVAILABLE VOWELS");
    return;
  }
  audio_.playPowerUp02();
  results_.say("PLEASE CHOOSE YOUR FREE VOWEL!");
  --c_.profile.freeVowel;
  c_.rs.vowelIsFree = true;
  leavePanel();
  // The free vowel cannot be put off: no back button comes with the picker.
  c_.phases.go(RoundPhase::VowelChoice);
  motion_.slideIn(*ui.letterPicker, 1.2);
}

void PowerUps::noLoss() {
  Profile& p = c_.profile;
  if (p.noLoss <= 0) return;
  --p.noLoss;
  audio_.playPowerUp03();
  results_.say("BANKRUPT SYMBOL REMOVED FOR NEXT 5 SPINS!");
  wheel_.arrangeWheel(false, WheelSymbol::None);
  // Set, not added: a second use within a period starts the five spins over.
  p.noLossSpinCount = 5;
  p.wheelLock = false;
  leavePanel();
  wheelBack();
}

void PowerUps::letterFill() {
  RoundState& rs = c_.rs;
  if (c_.profile.letterFill <= 0) return;
  --c_.profile.letterFill;
  audio_.playPowerUp04();
  results_.say("LET'S GO LETTER FILL!");
  std::vector<std::pair<int, int>> hidden;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (rs.holder.states[r][c] == kHidden) hidden.emplace_back(r, c);
  // Up to two tiles; their letters are not called, and no cash changes hands.
  for (int n = 0; n < 2 && !hidden.empty(); ++n) {
    const std::size_t k = pick(c_.dev.random, hidden.size());
    const auto [r, c] = hidden[k];
    hidden.erase(hidden.begin() + static_cast<std::ptrdiff_t>(k));
    rs.holder.states[r][c] = kRevealed;
    Control& t = c_.ui.game.tile(r, c);
    t.text = rs.holder.letters[r][c];
    t.setLook("show");
  }
  solve_.checkIfSolved();
  if (rs.end) leavePanel();
}

void PowerUps::earnPowerUps() {
  c_.ui.game.earnedBox->text = glintmoss::earnPowerUps(c_.profile, c_.tuning);
}

}  // namespace glintmoss
