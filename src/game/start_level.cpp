// Starting a round: the deal, the draw, the header, the placements and the first message; and
// the continue record kept when the player leaves an unfinished arcade round.
#include <cmath>

#include "assets/layouts.hpp"
#include "game/game_controller.hpp"

namespace glintmoss {

namespace {
std::size_t pick(Random& r, std::size_t n) {
  auto k = static_cast<std::size_t>(std::floor(r.next() * static_cast<double>(n)));
  return k < n ? k : n - 1;
}
}  // namespace

void GameController::setLifeBox() {
  Control& box = g("lifeBox");
  box.text = "LIVES: " + std::to_string(rs.lifeCounter);
  fadeIn(box);
}

void GameController::startLevel(bool newGame, bool firstEntry) {
  Stage& st = dev_.stage;
  // 1. The game screen, its music stopped, its spin button ready.
  if (st.showing() != "game") stopMusic();
  st.show("game");
  if (firstEntry) {
    // Entered from a menu: every control stands where the layout puts it.
    Control& root = *st.screen("game");
    root.forEach([this](Control& c) { dev_.animator.cancelAll(c); });
    restoreLayout(root);
  }
  g("spinBtn").setLook(1);
  const bool continuing = !newGame && !profile.continueData.empty() && !freePlay();
  if (newGame) {
    // 2. A new game: the deal of round types and the draw of puzzles.
    rs.usedLetters.clear();
    rs.singleGameCash = 0;
    rs.lifeCounter = livesPerRound();
    setLifeBox();
    std::vector<std::string> pool;
    if (profile.respinUnlock) pool.push_back("respin");
    if (profile.crazyWheelUnlock) pool.push_back("crazyWheel");
    while (static_cast<std::int64_t>(pool.size()) < tuning.totalRounds) pool.push_back("normal");
    rs.gameFlow.clear();
    for (std::int64_t i = 0; i < tuning.totalRounds; ++i) {
      std::size_t k = pick(dev_.random, pool.size());
      rs.gameFlow.push_back(pool[k]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    rs.gameFlow.push_back("bonus");
    rs.cash = 0;
    rs.round = 0;
    std::vector<std::size_t> categories;
    for (std::size_t c = 1; c <= catalogue.puzzles[0].size(); ++c) categories.push_back(c);
    rs.gamePuzzles.clear();
    for (std::int64_t i = 0; i < tuning.totalRounds; ++i) {
      // A pool of fewer categories than rounds (never the built-in one) starts over.
      if (categories.empty())
        for (std::size_t c = 1; c <= catalogue.puzzles[0].size(); ++c) categories.push_back(c);
      std::size_t k = pick(dev_.random, categories.size());
      std::size_t c = categories[k];
      const auto& phrases = catalogue.puzzles[c];
      rs.gamePuzzles.emplace_back(catalogue.puzzles[0][c - 1],
                                  phrases[pick(dev_.random, phrases.size())]);
      categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(k));
    }
    rs.gamePuzzles.push_back(
        catalogue.bonusPuzzles[pick(dev_.random, catalogue.bonusPuzzles.size())]);
    if (freePlay()) rs.round = rs.gameType == "bonus" ? tuning.totalRounds : 0;
  } else if (continuing) {
    // 3. A continued game, from the record (which stays as it is).
    profile.continueData.restoreInto(rs);
    setLifeBox();
  }
  // 4. Otherwise the next round of an arcade game: the caller advanced the round.
  // 5.
  if (!freePlay()) rs.gameType = rs.gameFlow[static_cast<std::size_t>(rs.round)];
  // 6. The wheel.
  arrangeWheel(freePlay() || profile.noLossSpinCount <= 0, "");
  // 7. The first message.
  Control& feedbackBox = g("feedbackBox");
  if (newGame && rs.gameType != "bonus") {
    feedbackBox.text = "TAP THE WHEEL, OR SWIPE LEFT OR RIGHT TO SPIN";
    dev_.animator.cancelAll(feedbackBox);
    feedbackBox.opacity = 1;
  } else {
    fadeOut(feedbackBox);
  }
  // 8. The header.
  Control& levelBox = g("levelBox");
  Control& roundBox = g("roundBox");
  fadeIn(levelBox);
  fadeIn(roundBox);
  levelBox.text = rs.gamePuzzles[static_cast<std::size_t>(rs.round)].first;
  std::string type = rs.gameType == "normal"       ? " : NORMAL"
                     : rs.gameType == "bonus"      ? " : BONUS"
                     : rs.gameType == "crazyWheel" ? " : CRAZY WHEEL"
                                                   : " : RESPIN";
  roundBox.text = "ROUND " + std::to_string(rs.round + 1) + type;
  // 9. The home positions, when entering from a menu.
  if (firstEntry) {
    mcPos.clear();
    for (const char* name :
         {"letterPicker", "letterPicker", "wheel",        "powerUpsBtn",   "closeBtn",
          "buyVowelBtn",  "solveBtn",     "deleteBtn",    "enterBtn",      "resetBtn",
          "backBtn",      "freeVowelBtn", "autoSolveBtn", "letterFillBtn", "closePowerUpsBtn",
          "gameOverBox",  "noLossBtn",    "gameNotice",   "bonus01",       "bonus02",
          "bonus03",      "bonus04",      "bonus05",      "spinBtn"}) {
      Control& c = g(name);
      mcPos.emplace_back(&c, c.y);
    }
  }
  // 10.
  g("spinBtn").opacity = 1;
  rs.end = false;
  // 11.
  std::vector<Control*> envelopes;
  for (int i = 1; i <= 5; ++i) {
    Control& e = g("bonus0" + std::to_string(i));
    placeOutOfView(e);
    envelopes.push_back(&e);
  }
  // 12. By round type.
  Control& notice = g("gameNotice");
  if (rs.gameType == "normal") {
    notice.y = -h;
    addListenersOnSpin();
  } else {
    playWhoosh();
    if (rs.gameType == "bonus") {
      for (Control* c : spinControls()) {
        dev_.animator.cancelAll(*c);
        placeOutOfView(*c);
      }
      for (const char* name : {"wheel", "letterPicker"}) {
        dev_.animator.cancelAll(g(name));
        placeOutOfView(g(name));
      }
      notice.setLook(1);
      const char* captions[5] = {"B", "O", "N", "U", "S"};
      for (int i = 0; i < 5; ++i) {
        envelopes[i]->child("textBox")->text = captions[i];
        envelopes[i]->opacity = 1;
        envelopes[i]->onTap("activateBonus", [this](Control& c) { activateBonus(c); });
      }
      slideInBtns(envelopes);
    } else {
      notice.setLook(rs.gameType == "crazyWheel" ? 2 : 3);
      st.onSwipe("onSwipeDown", [this](int dx, int dy) { onSwipeDown(dx, dy); });
    }
    slideIn(notice, 0.05);
  }
  // 13. Out of view below, at once.
  for (const char* name :
       {"gameOverBox", "closePowerUpsBtn", "noLossBtn", "letterFillBtn", "autoSolveBtn",
        "freeVowelBtn", "deleteBtn", "enterBtn", "resetBtn", "backBtn", "letterPicker"}) {
    Control& c = g(name);
    dev_.animator.cancelAll(c);
    placeOutOfView(c);
  }
  // 14. The picker's captions.
  Control& picker = g("letterPicker");
  for (int i = 0; i < 26; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "btn%02d", i + 1);
    picker.child(name)->child("textBox")->text = alphabet[static_cast<std::size_t>(i)];
  }
  // 15.
  g("spinBox").text = "";
  g("confirmQuitWindow").visible = false;
  showMoney(g("currentCashBox"), rs.cash);
  showMoney(g("totalCashBox"), profile.totalCash);
  // 16-18.
  checkVowelBtn();
  rs.crazyWheelSymbol = "";
  rs.changeValue = 0;
  divvyPuzzle();
}

void GameController::leaveGameScreen() {
  if (!freePlay() && !bonusRound() && rs.lifeCounter > 0) {
    ContinueData& cd = profile.continueData;
    cd = ContinueData::of(rs);
    // Letters typed in an open solve entry are not part of the game.
    for (auto& row : cd.holder.states)
      for (int& s : row)
        if (s == kEntered) s = kHidden;
    saveGame();
  } else if (!freePlay() && bonusRound()) {
    profile.continueData.clear();
  }
  rs.holder.clear();
  rs.usedLetters.clear();
  removeGameListeners();
}

}  // namespace glintmoss
