// Starting a round: the deal, the draw, the header, the placements and the first message; and
// the continue record kept when the player leaves an unfinished arcade round.
#include <cmath>

#include "assets/layouts.hpp"
#include "audio/audio.hpp"
#include "bonus/bonus.hpp"
#include "effects/motion.hpp"
#include "round/letters.hpp"
#include "round/quit_dialog.hpp"
#include "round/round.hpp"
#include "model/rules.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

Round::Round(Context& ctx, Screens& screens, Audio& audio, Motion& motion, Wheel& wheel,
             Letters& letters, QuitDialog& quitDialog, Bonus& bonus, const Catalogue& catalogue)
    : c_(ctx),
      screens_(screens),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      letters_(letters),
      quitDialog_(quitDialog),
      bonus_(bonus),
      catalogue_(catalogue) {}

void Round::enter() {
  audio_.stopMusic();
  bonus_.bindReveal();
}

void Round::setLifeBox() {
  Control& box = *c_.ui.game.lifeBox;
  box.text = "LIVES: " + std::to_string(c_.rs.lifeCounter);
  // Free play has no power-ups to use: the button still answers, with a refusal, and is drawn
  // idle there (styles are for the picture alone).
  c_.ui.game.powerUpsBtn->style = freePlay(c_.rs) ? "idle" : "blue";
  // Nor lives to lose: the count is drawn muted there, without its pips.
  box.style = freePlay(c_.rs) ? "livesIdle" : "lives";
  motion_.fadeIn(box);
}

void Round::dealNewGame() {
  dealGame(c_.rs, c_.profile, c_.tuning, catalogue_, c_.dev.random);
  setLifeBox();
}

void Round::showHeader() {
  const RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  motion_.fadeIn(*ui.levelBox);
  motion_.fadeIn(*ui.roundBox);
  ui.levelBox->text = roundPuzzle(rs).first;
  ui.roundBox->text = roundCaption(rs);
}

void Round::placeHomePositions() {
  Motion& m = motion_;
  GameScreenUi& ui = c_.ui.game;
  m.mcPos.clear();
  const auto pu = [&ui](PowerUp id) { return ui.powerUpBtn(id); };
  for (Control* c : {ui.letterPicker,
                     ui.letterPicker,
                     ui.wheel,
                     ui.powerUpsBtn,
                     ui.closeBtn,
                     ui.buyVowelBtn,
                     ui.solveBtn,
                     ui.deleteBtn,
                     ui.enterBtn,
                     ui.resetBtn,
                     ui.backBtn,
                     pu(PowerUp::FreeVowel),
                     pu(PowerUp::AutoSolve),
                     pu(PowerUp::LetterFill),
                     ui.closePowerUpsBtn,
                     ui.gameOverBox,
                     pu(PowerUp::NoLoss),
                     ui.gameNotice,
                     ui.envelopes[0],
                     ui.envelopes[1],
                     ui.envelopes[2],
                     ui.envelopes[3],
                     ui.envelopes[4],
                     ui.spinBtn})
    m.mcPos.emplace_back(c, c->y);
  // A power-up button the list above does not name comes last.
  for (Control* b : ui.powerUpBtns)
    if (m.mcPosIndex(*b) < 0) m.mcPos.emplace_back(b, b->y);
}

void Round::startBonusRound(const std::vector<Control*>& envelopes) {
  GameScreenUi& ui = c_.ui.game;
  for (Control* c : ui.spinControls()) {
    motion_.animator().cancelAll(*c);
    motion_.placeOutOfView(*c);
  }
  for (Control* c : {ui.wheel, ui.letterPicker}) {
    motion_.animator().cancelAll(*c);
    motion_.placeOutOfView(*c);
  }
  ui.gameNotice->setLook(1);
  for (std::size_t i = 0; i < 5; ++i) {
    envelopes[i]->child("textBox")->text = Bonus::kEnvelopeLetters[i];
    envelopes[i]->opacity = 1;
  }
  c_.phases.go(RoundPhase::BonusEnvelopes);
  motion_.slideInBtns(envelopes);
}

void Round::startByType() {
  const RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  // The envelopes wait out of view.
  std::vector<Control*> envelopes(ui.envelopes.begin(), ui.envelopes.end());
  for (Control* e : envelopes) motion_.placeOutOfView(*e);
  // A normal round is ready at once; the others show their notice first.
  Control& notice = *ui.gameNotice;
  if (rs.gameType == RoundType::Normal) {
    notice.y = -motion_.h;
    c_.phases.go(RoundPhase::Ready);
    return;
  }
  audio_.playWhoosh();
  if (rs.gameType == RoundType::Bonus) {
    startBonusRound(envelopes);
  } else {
    notice.setLook(rs.gameType == RoundType::CrazyWheel ? 2 : 3);
    c_.phases.go(RoundPhase::Notice);
  }
  motion_.slideIn(notice, 0.05);
}

void Round::resetPlacements() {
  GameScreenUi& ui = c_.ui.game;
  // Out of view below, at once.
  std::vector<Control*> away = {ui.gameOverBox, ui.closePowerUpsBtn, ui.deleteBtn, ui.enterBtn,
                                ui.resetBtn,    ui.backBtn,           ui.letterPicker};
  away.insert(away.end(), ui.powerUpBtns.begin(), ui.powerUpBtns.end());
  for (Control* c : away) {
    motion_.animator().cancelAll(*c);
    motion_.placeOutOfView(*c);
  }
  // The picker's captions.
  for (std::size_t i = 0; i < 26; ++i) {
    ui.keys[i]->child("textBox")->text = c_.words.alphabet[i];
    ui.keys[i]->shortcut = c_.words.alphabet[i];  // typed on the keyboard, it taps the key
  }
  // The header's amounts, with nothing spun yet and the quit dialog closed.
  ui.spinBox->text = "";
  ui.confirmQuitWindow->visible = false;
  showMoney(*ui.currentCashBox, c_.rs.cash);
  showMoney(*ui.totalCashBox, c_.profile.totalCash);
}

void Round::startLevel(bool newGame, bool firstEntry) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  // The game screen, its music stopped, its spin button ready.
  if (!screens_.showing(ScreenId::Game)) screens_.go(ScreenId::Game);
  if (firstEntry) {
    // Entered from a menu: every control stands where the layout puts it.
    ui.root->forEach([this](Control& c) { motion_.animator().cancelAll(c); });
    restoreLayout(*ui.root);
  }
  wheel_.setSpinButton(SpinButton::Ready);
  const bool continuing = !newGame && !c_.profile.continueData.empty() && !freePlay(rs);
  if (newGame) {
    // A new game: the deal of round types and the draw of puzzles.
    dealNewGame();
  } else if (continuing) {
    // A continued game, from the record (which stays as it is).
    c_.profile.continueData.restoreInto(rs);
    setLifeBox();
  }
  // Otherwise the next round of an arcade game: the caller advanced the round.
  if (!freePlay(rs)) rs.gameType = rs.gameFlow[static_cast<std::size_t>(rs.round)];
  // An arcade round takes its type from the deal; the wheel has its bankrupt slot unless an
  // arcade game is in a no-loss period.
  wheel_.arrangeWheel(freePlay(rs) || c_.profile.noLossSpinCount <= 0, WheelSymbol::None);
  // The first message.
  Control& feedbackBox = *ui.feedbackBox;
  if (newGame && rs.gameType != RoundType::Bonus) {
    feedbackBox.text = "TAP THE WHEEL, OR SWIPE LEFT OR RIGHT TO SPIN";
    motion_.animator().cancelAll(feedbackBox);
    feedbackBox.opacity = 1;
  } else {
    motion_.fadeOut(feedbackBox);
  }
  // The header; the home positions, when entering from a menu.
  showHeader();
  if (firstEntry) placeHomePositions();
  ui.spinBtn->opacity = 1;
  rs.end = false;
  startByType();
  resetPlacements();
  // The vowel button, the crazy wheel's drift reset, and the board.
  letters_.checkVowelBtn();
  rs.crazyWheelSymbol = WheelSymbol::None;
  rs.changeValue = 0;
  divvyPuzzle();
  // A continued game whose consonants are all called comes back as the live round left it, the
  // spin button dimmed: a spin could only open a picker with no key to tap.
  if (!consonantHidden(rs.holder, c_.words)) ui.spinBtn->opacity = 0.2;
}

bool Round::keepable() const {
  const RoundState& rs = c_.rs;
  return !freePlay(rs) && !bonusRound(rs, c_.tuning) && rs.lifeCounter > 0;
}

void Round::keepForContinue() {
  ContinueData& cd = c_.profile.continueData;
  cd = ContinueData::of(c_.rs);
  // Letters typed in an open solve entry are not part of the game.
  for (auto& row : cd.holder.states)
    for (int& s : row)
      if (s == kEntered) s = kHidden;
  c_.outcomes.roundKept.emit();
}

void Round::leaveGameScreen() {
  RoundState& rs = c_.rs;
  if (keepable()) {
    keepForContinue();
  } else if (!freePlay(rs) && bonusRound(rs, c_.tuning)) {
    c_.profile.continueData.clear();
  }
  rs.holder.clear();
  rs.usedLetters.clear();
  // A free vowel not taken yet goes with the game left; it never makes another game's vowel free.
  rs.vowelIsFree = false;
  // Whatever the round had running goes with the screen: a spin still turning, the bonus
  // countdown, the quit dialog. Its handlers go with the screen's group.
  wheel_.removeGameListeners();
  bonus_.stopTimer();
  quitDialog_.close();
  c_.phases.go(RoundPhase::None);
}

}  // namespace glintmoss
