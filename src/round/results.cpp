// Lives, the results of a round, the swipes of the results panels, and the quit dialog.
#include "round/results.hpp"

#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "round/quit_dialog.hpp"
#include "round/round.hpp"
#include "model/rules.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

Results::Results(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Round& round,
                 QuitDialog& quitDialog, std::function<void()> toMainMenu)
    : onSwipeSwipe{"onSwipe", [this](int dx, int dy) { onSwipe(dx, dy); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      round_(round),
      quitDialog_(quitDialog),
      toMainMenu_(std::move(toMainMenu)) {}

void Results::lostGame() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  c_.profile.continueData.clear();
  quitDialog_.close();
  end_ = RoundEnd::OutOfLives;
  ui.gameOverBox->setLook(static_cast<int>(end_));
  ui.bonusEnvelope->visible = false;
  rs.end = true;
  ui.currentRoundBox->text = "Round " + std::to_string(rs.round + 1);
  for (Control* f : {ui.overRoundBox, ui.lifeBonusBox, ui.roundTotalBox})
    f->text = std::string("0");  // not = "0": GCC 12 -Wrestrict misfires
  ui.gameTotalBox->text = std::to_string(rs.singleGameCash);
  ui.totalBox->text = std::to_string(c_.profile.totalCash);
  ui.earnedBox->text = "";
  // The card names the phrase that beat the player; the board keeps its tiles covered.
  if (!rs.holder.empty) ui.phraseBox->text = "THE PHRASE WAS\n" + roundPuzzle(rs).second;
  addCommas({ui.overRoundBox, ui.lifeBonusBox, ui.roundTotalBox, ui.gameTotalBox, ui.totalBox},
            true, false);
  c_.phases.go(RoundPhase::Results);
  c_.outcomes.gameLost.emit();
  audio_.playAww();
  motion_.slideIn(*ui.gameOverBox, 0.1);
}

void Results::loseLife() { c_.outcomes.lifeLost.emit(glintmoss::loseLife(c_.rs, c_.profile, c_.dev.random)); }

void Results::showLifeLost(LifeLoss loss) {
  switch (loss) {
    case LifeLoss::None:
      return;
    case LifeLoss::Spared:
      audio_.playChance();
      c_.ui.game.notifier->gotoAndPlay(2);
      return;
    case LifeLoss::Lost:
      round_.setLifeBox();
      return;
    case LifeLoss::OutOfLives:
      round_.setLifeBox();
      lostGame();
      return;
  }
}

void Results::gameOver(RoundEnd end) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  rs.end = true;
  end_ = end;
  quitDialog_.close();
  ui.phraseBox->text.clear();
  const bool free = freePlay(rs);
  const bool bonus = bonusRound(rs, c_.tuning);
  const RoundAccounts a = settleRound(rs, c_.profile, c_.tuning);
  ui.earnedBox->text = a.earned;
  ui.currentRoundBox->text = free    ? "Free Play"
                             : bonus ? "Bonus Round"
                                     : "Round " + std::to_string(rs.round + 1);
  ui.lifeBonusBox->text = std::to_string(a.lifeBonus);
  ui.roundTotalBox->text = std::to_string(a.roundTotal);
  ui.overRoundBox->text = std::to_string(rs.cash);
  ui.gameTotalBox->text = std::to_string(rs.singleGameCash);
  ui.totalBox->text = std::to_string(c_.profile.totalCash);
  addCommas({ui.lifeBonusBox, ui.overRoundBox, ui.roundTotalBox, ui.gameTotalBox, ui.totalBox},
            true, false);
  c_.phases.go(RoundPhase::Results);
  rs.cash = 0;
  c_.outcomes.roundOver.emit(end);
}

void Results::nextRound() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  // The next round, with the lives refilled.
  rs.end = false;
  ++rs.round;
  rs.lifeCounter = livesPerRound(c_.tuning, c_.profile);
  round_.setLifeBox();
  round_.startLevel(false, false);
  motion_.slideOut(*ui.gameOverBox);
  if (!bonusRound(rs, c_.tuning)) {
    audio_.playWhoosh();
    // A normal round's handlers are already attached by the round start. Attaching them
    // again when the wheel arrives would reopen them under a spin, a solve entry or a
    // vowel purchase begun while the wheel was still on its way.
    motion_.slideIn(*ui.wheel, 0.8);
    motion_.slideInBtns(ui.spinControls());
  }
}

void Results::onSwipe(int dx, int dy) {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  const bool free = freePlay(rs);
  const bool bonus = bonusRound(rs, c_.tuning);
  const bool won = end_ == RoundEnd::Won;
  if (dy == -1 && rs.end && !won && (free || bonus || end_ == RoundEnd::OutOfLives)) {
    // A new game of the same kind.
    rs.end = false;
    rs.singleGameCash = 0;
    audio_.playWhoosh();
    motion_.slideOut(*ui.gameOverBox);
    if (!(free && rs.gameType == RoundType::Bonus)) {
      motion_.slideIn(*ui.wheel, 0.8);
      motion_.slideInBtns(ui.spinControls());
    }
    round_.startLevel(true, false);
    return;
  }
  if (dy == 1 && rs.end) {
    if (!free && !bonus && rs.lifeCounter > 0 && won) {
      nextRound();
      return;
    }
    toMainMenu_();
    rs.round = 0;
    rs.singleGameCash = 0;
    rs.cash = 0;
    rs.end = false;
    return;
  }
  if (dx != 0 && dy == 0 && !rs.end && wheel_.spinHandlersAttached()) wheel_.spinWheel();
}

}  // namespace glintmoss
