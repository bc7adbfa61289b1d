/*
 * Decides which controls answer in each phase of the game screen. The constructor fills one step
 * per phase with small functions that attach the facets' handlers on entry or arrival and, where
 * needed, act on exit, pause and resume. The table then pairs each phase with its step for the
 * phase runner to drive. The spin button is the exception: its handler sits in a group shared by
 * the phases, because it has to last across changes of phase.
 */
#include "game/phases.hpp"

#include "bonus/bonus.hpp"
#include "powerups/power_ups.hpp"
#include "round/letters.hpp"
#include "round/quit_dialog.hpp"
#include "round/results.hpp"
#include "round/solve.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

// The steps keep references to the facets and call them long after construction, so the facets
// must outlive this object. Nothing is attached here; that waits until a phase is entered.
RoundPhases::RoundPhases(Context& ctx, Wheel& wheel, Letters& letters, Solve& solve,
                         Results& results, QuitDialog& quitDialog, Bonus& bonus,
                         PowerUps& powerUps)
    : c_(ctx),
      letters_(letters),
      spinButton_(ctx.dev.stage),
      none_(ctx.dev.stage),
      notice_(ctx.dev.stage),
      ready_(ctx.dev.stage),
      spinning_(ctx.dev.stage),
      letterChoice_(ctx.dev.stage),
      vowelChoice_(ctx.dev.stage),
      solveEntry_(ctx.dev.stage),
      powerUps_(ctx.dev.stage),
      returning_(ctx.dev.stage),
      results_(ctx.dev.stage),
      bonusEnvelopes_(ctx.dev.stage),
      bonusConsonants_(ctx.dev.stage),
      bonusVowel_(ctx.dev.stage),
      bonusEntry_(ctx.dev.stage) {
  // A reference to the context's own controls, so the functions below that capture it still reach
  // them after the constructor returns.
  GameScreenUi& ui = c_.ui.game;
  // Off the game screen nothing of the round answers.
  none_.onEnter = [this] { spinButton_.detachAll(); };
  // The crazy wheel's and the respin round's notice waits for a swipe down.
  notice_.onEnter = [this, &wheel] { notice_.group.attach(wheel.onSwipeDownSwipe); };
  // Between spins: the spin row and the stage's swipe.
  ready_.onEnter = [this, &ui, &wheel, &results, &quitDialog, &letters, &solve, &powerUps] {
    // This goes to the shared group, not to ready_.group like the handlers below, so that a normal
    // round can keep it into the spin.
    answerSpinButton(wheel);
    HandlerGroup& g = ready_.group;
    g.attach(results.onSwipeSwipe);
    g.attach(*ui.closeBtn, quitDialog.confirmQuitTap);
    g.attach(*ui.buyVowelBtn, letters.buyVowelTap);
    g.attach(*ui.solveBtn, solve.solveItTap);
    g.attach(*ui.powerUpsBtn, powerUps.gotoPowerUpsTap);
  };
  ready_.onExit = [this] { quietSpinButton(); };
  spinning_.onEnter = [this] { quietSpinButton(); };
  // Outside a normal round the button was silenced for the spin, so it is attached again when the
  // spin ends, whichever phase comes next.
  spinning_.onExit = [this, &wheel] { answerSpinButton(wheel); };
  // A pause during a spin has to hold the wheel's ticker too, and resuming restarts it; the
  // handlers alone would not stop the motion.
  spinning_.onPause = [&wheel] { wheel.pauseTicker(); };
  spinning_.onResume = [&wheel] { wheel.resumeTicker(); };
  letterChoice_.onEnter = [this, &letters] {
    openKeys(letterChoice_, letters.addLetterTap, true, false);
  };
  // A bought vowel can be put off with the back button; a free one cannot.
  vowelChoice_.onEnter = [this, &ui, &letters] {
    openKeys(vowelChoice_, letters.addLetterTap, false, false);
    if (!c_.rs.vowelIsFree) vowelChoice_.group.attach(*ui.backBtn, letters.cancelVowelTap);
  };
  // The keys answer at once; the entry's buttons when the picker has arrived.
  solveEntry_.onEnter = [this, &solve] {
    // The keys are set before the hidden tiles are blanked, leaving the empty cells ready for the
    // player's letters.
    openKeys(solveEntry_, solve.solveLetterTap, true, true);
    solve.blankHiddenTiles();
  };
  solveEntry_.onArrive = [this, &solve] { attachEntryButtons(solveEntry_, solve); };
  // The power-ups answer at once, while they are still on their way in.
  powerUps_.onEnter = [this, &ui, &powerUps] {
    // Button i gets tap i, so there must be at least as many taps as buttons. The envelopes below
    // are paired by index in the same way.
    for (std::size_t i = 0; i < ui.powerUpBtns.size(); ++i)
      powerUps_.group.attach(*ui.powerUpBtns[i], powerUps.usePowerUpTaps[i]);
    powerUps_.group.attach(*ui.closePowerUpsBtn, powerUps.closePowerUpsTap);
  };
  // The wheel on its way back: ready when it arrives.
  returning_.onArrive = [this] { c_.phases.go(RoundPhase::Ready); };
  results_.onEnter = [this, &results] {
    results_.group.attach(results.onSwipeSwipe);
    // After a win or a loss the spin button goes quiet, except in a normal round, where
    // quietSpinButton does nothing. When the time ran out it is left as it was.
    if (results.ended() != RoundEnd::TimedOut) quietSpinButton();
  };
  bonusEnvelopes_.onEnter = [this, &ui, &bonus] {
    for (std::size_t i = 0; i < ui.envelopes.size(); ++i)
      bonusEnvelopes_.group.attach(*ui.envelopes[i], bonus.activateBonusTaps[i]);
  };
  bonusConsonants_.onEnter = [this, &bonus] {
    openKeys(bonusConsonants_, bonus.addBonusLetterTap, true, false);
  };
  bonusVowel_.onEnter = [this, &bonus] {
    openKeys(bonusVowel_, bonus.addBonusLetterTap, false, false);
  };
  // The bonus entry has no way back; its countdown starts when the reset button has arrived.
  bonusEntry_.onEnter = [this, &solve] {
    attachEntryButtons(bonusEntry_, solve);
    openKeys(bonusEntry_, solve.solveLetterTap, true, true);
    solve.blankHiddenTiles();
  };
  // Starting the countdown on arrival rather than on entry means the player loses no time while
  // the controls are still sliding in.
  bonusEntry_.onArrive = [&bonus] { bonus.startBonusTimer(); };
  // The countdown follows the pause, so time spent paused is not taken from the player.
  bonusEntry_.onPause = [&bonus] { bonus.pauseCountdown(); };
  bonusEntry_.onResume = [&bonus] { bonus.resumeCountdown(); };
}

void RoundPhases::answerSpinButton(Wheel& wheel) {
  spinButton_.attach(*c_.ui.game.spinBtn, wheel.spinWheelTap);
}

void RoundPhases::quietSpinButton() {
  // In a normal round the button must stay live, since its tap also stops the wheel. Going from
  // Ready to Spinning calls this twice: a normal round keeps the handler both times, while any
  // other round drops it on the first call.
  if (c_.rs.gameType != RoundType::Normal) spinButton_.detachAll();
}

void RoundPhases::attachEntryButtons(Step& step, Solve& solve) {
  GameScreenUi& ui = c_.ui.game;
  step.group.attach(*ui.resetBtn, solve.clearSolveEntryTap);
  step.group.attach(*ui.deleteBtn, solve.deleteLetterTap);
  step.group.attach(*ui.backBtn, solve.cancelSolveTap);
  step.group.attach(*ui.enterBtn, solve.checkIfSolvedTap);
}

void RoundPhases::openKeys(Step& step, const Tap& tap, bool consonants, bool solving) {
  // Only the keys that setKeys returns get the tap, so the choice of open letters is made there
  // and not here.
  for (Control* key : letters_.setKeys(consonants, solving)) step.group.attach(*key, tap);
}

// The entries point at this object's own members, so it must stay in place for as long as the
// runner uses the table. A new phase needs both a step and a row here.
std::vector<Phases::Entry> RoundPhases::table() {
  return {{RoundPhase::None, &none_},
          {RoundPhase::Notice, &notice_},
          {RoundPhase::Ready, &ready_},
          {RoundPhase::Spinning, &spinning_},
          {RoundPhase::LetterChoice, &letterChoice_},
          {RoundPhase::VowelChoice, &vowelChoice_},
          {RoundPhase::SolveEntry, &solveEntry_},
          {RoundPhase::PowerUps, &powerUps_},
          {RoundPhase::Returning, &returning_},
          {RoundPhase::Results, &results_},
          {RoundPhase::BonusEnvelopes, &bonusEnvelopes_},
          {RoundPhase::BonusConsonants, &bonusConsonants_},
          {RoundPhase::BonusVowel, &bonusVowel_},
          {RoundPhase::BonusEntry, &bonusEntry_}};
}

}  // namespace glintmoss
