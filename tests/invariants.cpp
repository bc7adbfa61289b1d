#include <algorithm>
#include <set>
#include <sstream>

#include "game_fixture.hpp"
#include "game/game_inside.hpp"

namespace glintmoss::testing {

std::string invariantProblems(GameController& game) {
  std::ostringstream out;
  const RoundState& rs = inside(game).rs;
  if (rs.cash < 0) out << "round cash is negative (" << rs.cash << "); ";
  if (inside(game).profile.totalCash < 0) out << "the bank is negative; ";
  const Profile& pr = inside(game).profile;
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
  for (const auto& [key, value] : inside(game).profileStore.record())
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
  // The game screen's phase, checked one at a time: what answers in it and what runs.
  const RoundPhase phase = rs.phase;
  const std::string phaseName = roundPhaseName(phase);
  if ((st.showing() == "game") == (phase == RoundPhase::None))
    out << "the phase is " << phaseName << " on the " << st.showing() << " screen; ";
  if (st.showing() == "game") {
    auto answers = [&](const char* path) { return gameControl(game, path).hasAnyTap(); };
    std::set<std::string> keyTaps;
    for (const auto& key : gameControl(game, "letterPicker").children())
      for (const std::string& t : key->taps()) keyTaps.insert(t);
    const std::set<std::string> keysWanted =
        phase == RoundPhase::LetterChoice || phase == RoundPhase::VowelChoice
            ? std::set<std::string>{"addLetter"}
        : phase == RoundPhase::SolveEntry || phase == RoundPhase::BonusEntry
            ? std::set<std::string>{"solveLetter"}
        : phase == RoundPhase::BonusConsonants || phase == RoundPhase::BonusVowel
            ? std::set<std::string>{"addBonusLetter"}
            : std::set<std::string>{};
    // A picker phase may have every key taken; any other phase has no key answering.
    for (const std::string& t : keyTaps)
      if (!keysWanted.count(t)) out << "a key answers " << t << " in " << phaseName << "; ";
    const bool spinRow = answers("buyVowelBtn") || answers("solveBtn") || answers("powerUpsBtn");
    if (spinRow != (phase == RoundPhase::Ready))
      out << "the spin row " << (spinRow ? "answers" : "is dead") << " in " << phaseName << "; ";
    bool panel = answers("closePowerUpsBtn");
    for (const char* n : {"freeVowelBtn", "autoSolveBtn", "noLossBtn", "letterFillBtn"})
      panel = panel || answers(n);
    if (panel != (phase == RoundPhase::PowerUps))
      out << "the power-up panel " << (panel ? "answers" : "is dead") << " in " << phaseName
          << "; ";
    if (phase == RoundPhase::PowerUps && (rs.end || freePlay(rs)))
      out << "the power-up panel is up " << (rs.end ? "after the round" : "in free play") << "; ";
    // The wheel turns only in its spin; the results panel is up exactly when the round is over.
    if ((rs.speed > 0) != (phase == RoundPhase::Spinning))
      out << "the wheel's speed is " << rs.speed << " in " << phaseName << "; ";
    if (rs.end != (phase == RoundPhase::Results))
      out << "the round " << (rs.end ? "is over" : "goes on") << " in " << phaseName << "; ";
    const std::vector<std::string> swipes = st.swipes();
    const bool noticeSwipe = std::count(swipes.begin(), swipes.end(), "onSwipeDown") > 0;
    if (noticeSwipe != (phase == RoundPhase::Notice))
      out << "the notice's swipe " << (noticeSwipe ? "answers" : "is gone") << " in " << phaseName
          << "; ";
    bool envelopes = false;
    for (int e = 1; e <= 5; ++e) envelopes = envelopes || answers(("bonus0" + std::to_string(e)).c_str());
    if (envelopes != (phase == RoundPhase::BonusEnvelopes))
      out << "the envelopes " << (envelopes ? "answer" : "are dead") << " in " << phaseName << "; ";
    // The bonus countdown runs only in the bonus round's entry, never behind the pause window.
    const Timer* countdown = inside(game).bonus.bonusTimer();
    if (countdown && countdown->running()) {
      if (phase != RoundPhase::BonusEntry || rs.bonusTimerLength <= 0)
        out << "the countdown runs in " << phaseName << " (" << rs.bonusTimerLength << " s); ";
      if (inside(game).shell.paused()) out << "the countdown runs behind the pause window; ";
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
