// Lives, the results of a round, the swipes of the results panels, and the quit dialog.
#include <cmath>

#include "game/game_controller.hpp"

namespace glintmoss {

namespace {
// The quit dialog does not block play, so a round can end under it; it goes with the round,
// for a "YES" on a finished round would keep that round for CONTINUE and bank it twice.
void closeQuitDialog(Control& quit) {
  quit.child("btn01")->offTap("confirm");
  quit.child("btn02")->offTap("confirm");
  quit.visible = false;
}
}  // namespace

void GameController::loseLife() {
  if (freePlay()) return;
  if (rs.lifeCounter == 1) {
    const auto d = static_cast<std::int64_t>(std::ceil(dev_.random.next() * 100));
    if (d <= 10 + profile.extraChance + profile.bonusChance) {
      playChance();
      g("notifier").gotoAndPlay(2);
      return;
    }
  }
  --rs.lifeCounter;
  setLifeBox();
  if (rs.lifeCounter > 0) return;
  // The game is lost.
  profile.continueData.clear();
  removeListenersOnSpin();
  closeQuitDialog(g("confirmQuitWindow"));
  Control& over = g("gameOverBox");
  over.setLook(4);
  over.child("bonusEnvelope")->visible = false;
  rs.end = true;
  Control& roundName = *over.child("currentRoundBox");
  roundName.text = "Round " + std::to_string(rs.round + 1);
  for (const char* f : {"roundBox", "lifeBonusBox", "roundTotalBox"})
    over.child(f)->text = std::string("0");  // not = "0": GCC 12 -Wrestrict misfires
  over.child("gameTotalBox")->text = std::to_string(rs.singleGameCash);
  over.child("totalBox")->text = std::to_string(profile.totalCash);
  over.child("earnedBox")->text = "";
  addCommas({over.child("roundBox"), over.child("lifeBonusBox"), over.child("roundTotalBox"),
             over.child("gameTotalBox"), over.child("totalBox")},
            true, false);
  dev_.stage.onSwipe("onSwipe", [this](int dx, int dy) { onSwipe(dx, dy); });
  saveGame();
  playAww();
  slideIn(over, 0.1);
}

void GameController::gameOver() {
  Control& over = g("gameOverBox");
  auto field = [&](const char* name) -> Control& { return *over.child(name); };
  rs.end = true;
  closeQuitDialog(g("confirmQuitWindow"));
  ++profile.totalRoundsPlayed;
  if (!freePlay()) {
    earnPowerUps();
    rs.singleGameCash += rs.cash;
    ++profile.totalArcadeRoundsPlayed;
    profile.totalCashWon += rs.cash;
    if (!bonusRound()) {
      field("currentRoundBox").text = "Round " + std::to_string(rs.round + 1);
      const std::int64_t lifeBonus = rs.lifeCounter * (tuning.lifeBonus + profile.extraLifeBonus);
      rs.singleGameCash += lifeBonus;
      profile.totalCashWon += lifeBonus;
      field("lifeBonusBox").text = std::to_string(lifeBonus);
      field("roundTotalBox").text = std::to_string(rs.cash + lifeBonus);
      if (rs.cash + lifeBonus > profile.bestRoundWin) profile.bestRoundWin = rs.cash + lifeBonus;
    } else {
      field("currentRoundBox").text = "Bonus Round";
      if (rs.singleGameCash > profile.bestGameWin) profile.bestGameWin = rs.singleGameCash;
      field("lifeBonusBox").text = "0";
      field("roundTotalBox").text = std::to_string(rs.cash);
      if (rs.cash > profile.bestRoundWin) profile.bestRoundWin = rs.cash;
    }
    profile.continueData.clear();
    rs.usedLetters.clear();
    rs.holder.clear();
  } else {
    rs.singleGameCash += rs.cash;
    field("lifeBonusBox").text = std::string("0");  // as in loseLife()
    field("roundTotalBox").text = std::to_string(rs.cash);
    field("currentRoundBox").text = "Free Play";
    field("earnedBox").text = "";
  }
  field("roundBox").text = std::to_string(rs.cash);
  field("gameTotalBox").text = std::to_string(rs.singleGameCash);
  field("totalBox").text = std::to_string(profile.totalCash);
  addCommas({&field("lifeBonusBox"), &field("roundBox"), &field("roundTotalBox"),
             &field("gameTotalBox"), &field("totalBox")},
            true, false);
  dev_.stage.onSwipe("onSwipe", [this](int dx, int dy) { onSwipe(dx, dy); });
  rs.cash = 0;
  saveGame();
  tallyGames();
}

void GameController::onSwipe(int dx, int dy) {
  Control& over = g("gameOverBox");
  const int look = over.look();
  if (dy == -1 && rs.end && look != 1 && (freePlay() || bonusRound() || look == 4)) {
    // A new game of the same kind.
    rs.end = false;
    rs.singleGameCash = 0;
    playWhoosh();
    slideOut(over);
    if (!(freePlay() && rs.gameType == "bonus")) {
      slideIn(g("wheel"), 0.8);
      slideInBtns(spinControls());
    }
    startLevel(true, false);
    return;
  }
  if (dy == 1 && rs.end) {
    if (!freePlay() && !bonusRound() && rs.lifeCounter > 0 && look == 1) {
      // The next round, with the lives refilled.
      rs.end = false;
      ++rs.round;
      rs.lifeCounter = livesPerRound();
      setLifeBox();
      startLevel(false, false);
      slideOut(over);
      if (!bonusRound()) {
        playWhoosh();
        // A normal round's handlers are already attached by the round start. Attaching them
        // again when the wheel arrives would reopen them under a spin, a solve entry or a
        // vowel purchase begun while the wheel was still on its way.
        slideIn(g("wheel"), 0.8);
        slideInBtns(spinControls());
      }
      return;
    }
    gotoMainMenu();
    rs.round = 0;
    rs.singleGameCash = 0;
    rs.cash = 0;
    rs.end = false;
    return;
  }
  if (dx != 0 && dy == 0 && !rs.end && spinHandlersAttached()) spinWheel();
}

void GameController::confirmQuit() {
  playBtn();
  Control& quit = g("confirmQuitWindow");
  Control& yes = *quit.child("btn01");
  Control& no = *quit.child("btn02");
  yes.onTap("confirm", [this](Control& c) { confirm(c); });
  no.onTap("confirm", [this](Control& c) { confirm(c); });
  yes.child("textBox")->text = "YES";
  no.child("textBox")->text = "NO";
  quit.visible = true;
}

void GameController::confirm(Control& button) {
  Control& quit = g("confirmQuitWindow");
  quit.child("btn01")->offTap("confirm");
  quit.child("btn02")->offTap("confirm");
  if (button.child("textBox")->text == "YES") {
    gotoMainMenu();
  } else {
    quit.visible = false;
    playBtn();
  }
}

// ---- the facets that come later: their call points ----

void GameController::gotoPowerUps() {}
void GameController::activateBonus(Control&) {}
void GameController::addBonusLetter(Control&) {}
void GameController::earnPowerUps() { g("gameOverBox").child("earnedBox")->text = ""; }
void GameController::addFlurryParticles(const std::vector<std::string>&, int, double, double) {}
void GameController::tallyGames() {}

}  // namespace glintmoss
