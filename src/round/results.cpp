// Lives, the results of a round, the swipes of the results panels, and the quit dialog.
#include "round/results.hpp"

#include <cmath>

#include "ads/adverts.hpp"
#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "round/round.hpp"
#include "model/rules.hpp"
#include "powerups/power_ups.hpp"
#include "profile/profile_store.hpp"
#include "shell/shell.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

Results::Results(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Round& round,
                 ProfileStore& store, PowerUps& powerUps, Adverts& adverts, Shell& shell)
    : onSwipeSwipe{"onSwipe", [this](int dx, int dy) { onSwipe(dx, dy); }},
      confirmQuitTap{"confirmQuit", [this](Control&) { confirmQuit(); }},
      confirmTap{"confirm", [this](Control& c) { confirm(c); }},
      c_(ctx),
      audio_(audio),
      motion_(motion),
      wheel_(wheel),
      round_(round),
      store_(store),
      powerUps_(powerUps),
      adverts_(adverts),
      shell_(shell),
      quitDialog_(ctx.dev.stage) {}

void Results::say(const std::string& message) {
  Control& box = *c_.ui.game.feedbackBox;
  box.text = message;
  motion_.fadeIn(box);
}

void Results::closeQuitDialog() {
  quitDialog_.detachAll();
  c_.ui.game.confirmQuitWindow->visible = false;
}

void Results::lostGame() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  c_.profile.continueData.clear();
  wheel_.quietSpinButton();
  closeQuitDialog();
  ui.gameOverBox->setLook(4);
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
  store_.saveGame();
  audio_.playAww();
  motion_.slideIn(*ui.gameOverBox, 0.1);
}

void Results::loseLife() {
  RoundState& rs = c_.rs;
  if (freePlay(rs)) return;
  if (rs.lifeCounter == 1) {
    const auto d = static_cast<std::int64_t>(std::ceil(c_.dev.random.next() * 100));
    if (d <= 10 + c_.profile.extraChance + c_.profile.bonusChance) {
      audio_.playChance();
      c_.ui.game.notifier->gotoAndPlay(2);
      return;
    }
  }
  --rs.lifeCounter;
  round_.setLifeBox();
  if (rs.lifeCounter <= 0) lostGame();
}

void Results::arcadeAccounts() {
  RoundState& rs = c_.rs;
  Profile& p = c_.profile;
  GameScreenUi& ui = c_.ui.game;
  powerUps_.earnPowerUps();
  rs.singleGameCash = satAdd(rs.singleGameCash, rs.cash);
  satIncrement(p.totalArcadeRoundsPlayed);
  p.totalCashWon = satAdd(p.totalCashWon, rs.cash);
  if (!bonusRound(rs, c_.tuning)) {
    ui.currentRoundBox->text = "Round " + std::to_string(rs.round + 1);
    const std::int64_t bonus = lifeBonus(rs, c_.tuning, p);
    rs.singleGameCash = satAdd(rs.singleGameCash, bonus);
    p.totalCashWon = satAdd(p.totalCashWon, bonus);
    ui.lifeBonusBox->text = std::to_string(bonus);
    const std::int64_t roundTotal = satAdd(rs.cash, bonus);
    ui.roundTotalBox->text = std::to_string(roundTotal);
    if (roundTotal > p.bestRoundWin) p.bestRoundWin = roundTotal;
  } else {
    ui.currentRoundBox->text = "Bonus Round";
    if (rs.singleGameCash > p.bestGameWin) p.bestGameWin = rs.singleGameCash;
    ui.lifeBonusBox->text = std::string("0");  // as in lostGame()
    ui.roundTotalBox->text = std::to_string(rs.cash);
    if (rs.cash > p.bestRoundWin) p.bestRoundWin = rs.cash;
  }
  p.continueData.clear();
  rs.usedLetters.clear();
  rs.holder.clear();
}

void Results::freePlayAccounts() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  rs.singleGameCash = satAdd(rs.singleGameCash, rs.cash);
  ui.lifeBonusBox->text = std::string("0");  // as in lostGame()
  ui.roundTotalBox->text = std::to_string(rs.cash);
  ui.currentRoundBox->text = "Free Play";
  ui.earnedBox->text = "";
}

void Results::gameOver() {
  RoundState& rs = c_.rs;
  GameScreenUi& ui = c_.ui.game;
  rs.end = true;
  closeQuitDialog();
  ui.phraseBox->text.clear();
  satIncrement(c_.profile.totalRoundsPlayed);
  if (!freePlay(rs))
    arcadeAccounts();
  else
    freePlayAccounts();
  ui.overRoundBox->text = std::to_string(rs.cash);
  ui.gameTotalBox->text = std::to_string(rs.singleGameCash);
  ui.totalBox->text = std::to_string(c_.profile.totalCash);
  addCommas({ui.lifeBonusBox, ui.overRoundBox, ui.roundTotalBox, ui.gameTotalBox, ui.totalBox},
            true, false);
  c_.phases.go(RoundPhase::Results);
  rs.cash = 0;
  store_.saveGame();
  adverts_.tallyGames();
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
  const int look = ui.gameOverBox->look();
  const bool free = freePlay(rs);
  const bool bonus = bonusRound(rs, c_.tuning);
  if (dy == -1 && rs.end && look != 1 && (free || bonus || look == 4)) {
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
    if (!free && !bonus && rs.lifeCounter > 0 && look == 1) {
      nextRound();
      return;
    }
    shell_.gotoMainMenu();
    rs.round = 0;
    rs.singleGameCash = 0;
    rs.cash = 0;
    rs.end = false;
    return;
  }
  if (dx != 0 && dy == 0 && !rs.end && wheel_.spinHandlersAttached()) wheel_.spinWheel();
}

void Results::confirmQuit() {
  audio_.playBtn();
  GameScreenUi& ui = c_.ui.game;
  quitDialog_.attach(*ui.quitYes, confirmTap);
  quitDialog_.attach(*ui.quitNo, confirmTap);
  ui.quitYes->child("textBox")->text = "YES";
  ui.quitNo->child("textBox")->text = "NO";
  ui.confirmQuitWindow->visible = true;
}

void Results::confirm(Control& button) {
  GameScreenUi& ui = c_.ui.game;
  quitDialog_.detachAll();
  if (&button == ui.quitYes) {
    shell_.gotoMainMenu();
  } else {
    ui.confirmQuitWindow->visible = false;
    audio_.playBtn();
  }
}

}  // namespace glintmoss
