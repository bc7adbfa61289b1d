#include <set>
#include <sstream>

#include "game_fixture.hpp"

namespace glintmoss::testing {

std::string invariantProblems(GameController& game) {
  std::ostringstream out;
  const RoundState& rs = game.rs;
  if (rs.cash < 0) out << "round cash is negative (" << rs.cash << "); ";
  if (game.profile.totalCash < 0) out << "the bank is negative; ";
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
    if (rs.speed > 0 && (pickerUp || solveOpen || panelUp || noticeUp))
      out << "the wheel turns while "
          << (pickerUp    ? "the letter picker"
              : solveOpen ? "solve entry"
              : panelUp   ? "a panel"
                          : "a notice")
          << " is up; ";
  }
  return out.str();
}

}  // namespace glintmoss::testing
