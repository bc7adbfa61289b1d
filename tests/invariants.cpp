#include <set>
#include <sstream>

#include "game_fixture.hpp"

namespace glintmoss::testing {

std::string invariantProblems(GameController& game) {
  std::ostringstream out;
  const RoundState& rs = game.rs;
  if (rs.cash < 0) out << "round cash is negative (" << rs.cash << "); ";
  if (game.profile.totalCash < 0) out << "the bank is negative; ";
  const Profile& pr = game.profile;
  for (auto [name, n] : {std::pair<const char*, std::int64_t>{"autoSolve", pr.autoSolve},
                         {"letterFill", pr.letterFill},
                         {"freeVowel", pr.freeVowel},
                         {"noLoss", pr.noLoss},
                         {"autoCount", pr.autoCount},
                         {"letterCount", pr.letterCount},
                         {"freeCount", pr.freeCount},
                         {"noCount", pr.noCount}})
    if (n < 0) out << name << " is negative (" << n << "); ";
  if (pr.noLossSpinCount < 0 || pr.noLossSpinCount > 5)
    out << "noLossSpinCount is " << pr.noLossSpinCount << "; ";
  // No number a save writes is negative: nothing wrapped, nothing came from a damaged record.
  for (const auto& [key, value] : game.profileStore.record())
    if (value.isInt() && value.asInt() < 0) out << key << " is negative (" << value.asInt() << "); ";
  if (rs.singleGameCash < 0) out << "the game cash is negative; ";
  if (rs.lifeCounter < 0) out << "the lives are negative; ";
  if (!rs.holder.empty)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c)
        if ((rs.holder.letters[r][c] == "-") != (rs.holder.states[r][c] == kBlank))
          out << "holder grids disagree at " << r << "," << c << "; ";
  // Exactly one screen's handlers: no control of a screen that is not showing has any.
  Stage& st = game.stage();
  for (const std::string& name : st.screenNames()) {
    if (name == st.showing()) continue;
    st.screen(name)->forEach([&](Control& c) {
      if (c.hasAnyTap())
        out << "handler " << c.taps()[0] << " on " << name << "." << c.path() << "; ";
    });
  }
  if (st.showing() == "game") {
    bool pickerUp = false, solveOpen = gameControl(game, "enterBtn").hasTap("checkIfSolved");
    for (const auto& key : gameControl(game, "letterPicker").children()) {
      pickerUp = pickerUp || key->hasTap("addLetter") || key->hasTap("addBonusLetter");
      solveOpen = solveOpen || key->hasTap("solveLetter");
    }
    bool panelUp = rs.end;
    bool noticeUp = st.swipes().size() == 1 && st.swipes()[0] == "onSwipeDown";
    // The power-up panel is up while its buttons answer; the wheel is away then.
    bool powerUpsUp = gameControl(game, "closePowerUpsBtn").hasTap("closePowerUps");
    for (const char* n : {"freeVowelBtn", "autoSolveBtn", "noLossBtn", "letterFillBtn"})
      powerUpsUp = powerUpsUp || gameControl(game, n).hasTap("usePowerUp");
    if (rs.speed > 0 && powerUpsUp) out << "the wheel turns while the power-up panel is up; ";
    if (powerUpsUp && game.wheel.spinHandlersAttached())
      out << "the spin handlers answer under the power-up panel; ";
    if (powerUpsUp && (rs.end || freePlay(rs)))
      out << "the power-up panel is up " << (rs.end ? "after the round" : "in free play") << "; ";
    if (rs.speed > 0 && (pickerUp || solveOpen || panelUp || noticeUp))
      out << "the wheel turns while "
          << (pickerUp    ? "the letter picker"
              : solveOpen ? "solve entry"
              : panelUp   ? "a panel"
                          : "a notice")
          << " is up; ";
    // The bonus countdown runs only in the bonus round's solve entry, never behind a panel or
    // the pause window.
    const Timer* countdown = game.bonus.bonusTimer();
    if (countdown && countdown->running()) {
      if (!bonusRound(rs, game.tuning) || rs.end || rs.bonusTimerLength <= 0)
        out << "the countdown runs outside its round (" << rs.bonusTimerLength << " s); ";
      if (game.shell.paused()) out << "the countdown runs behind the pause window; ";
    }
  }
  // Bursts take no taps, nor do their pieces, and none has a handler.
  if (Control* bursts = st.overlay().child("particles"))
    bursts->forEach([&](Control& c) {
      if (c.takesTaps || c.hasAnyTap()) out << "a burst piece takes taps: " << c.name() << "; ";
    });
  return out.str();
}

}  // namespace glintmoss::testing
