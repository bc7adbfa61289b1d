// Start-up, the menus, moving between screens, and the pause.
#include <cmath>

#include "assets/layouts.hpp"
#include "game/game_controller.hpp"

namespace glintmoss {

namespace {
// The advert unit the banner and interstitials are requested for; a build setting.
#ifndef GLINTMOSS_AD_UNIT
#define GLINTMOSS_AD_UNIT "glintmoss-house-ads"
#endif
constexpr const char* kAdUnit = GLINTMOSS_AD_UNIT;

const char* const kMenuButtons[7] = {"btn01", "btn02", "btn03", "btn04", "btn05", "btn06", "btn07"};
}  // namespace

void GameController::setTuning() {
  tuning = Tuning{};
  tuning.giftShopCosts = {275000, 500000, 1250000, 2500000, 300000,  500000, 300000,
                          400000, 500000, 1000000, 1500000, 1500000, 200000, 300000,
                          450000, 600000, 125000,  250000,  125000,  250000, 200000,
                          300000, 250000, 350000,  300000,  500000,  300000, 1000000};
  profile.giftShopItems.clear();
  rs.vowelIsFree = false;
  rs.multiplier = 1;
  rs.changeValue = 0;
  rs.gameFlow.clear();
  profile.continueData.clear();
  bonusTimer_ = std::make_unique<Timer>(dev_.scheduler, 1000);
  rs.end = false;
  rs.cash = 0;
  rs.singleGameCash = 0;
  rs.wheelPos = 0;
  alphabet = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F",
              "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M", " "};
  vowels = {"A", "E", "I", "O", "U"};
  feedback = {{"GREAT JOB! ", "EXCELLENT! ", "AWESOME! ", "CORRECT! ", "FANTASTIC! "},
              {"NICE TRY! ", "INCORRECT! ", "NOPE! ", "GUESS AGAIN! ", "WRONG ANSWER! "}};
}

void GameController::startUp() {
  // Advertising: the banner at the top centre for the whole run.
  dev_.ads.initialize(kAdUnit);
  dev_.ads.showBanner("banner", "center", "top");
  // (The opening sequence is the front end's: it plays before this call.)
  buildScreens(dev_.stage);
  catalogue = Catalogue::builtIn();
  for (const std::string& pack : std::vector<std::string>(catalogue.puzzlePacks)) addPuzzles(pack);
  gf_ = std::make_unique<GlobalFunctions>(dev_.scheduler, dev_.random);
  store_ = &dev_.stores.open("Lanternfold");
  setTuning();
  sound = AudioState{};
  dev_.stage.onDeactivate("deactivate", [this] { deactivate(); });
  Control& pause = dev_.stage.overlay().find("pauseWindow")
                       ? *dev_.stage.overlay().find("pauseWindow")
                       : dev_.stage.overlay();
  pause.visible = false;
  if (Control* b = pause.find("btn01.textBox")) b->text = "CONTINUE";
  loadGame();
  checkGiftShopPurchases();
  dev_.stage.show("mainMenu");
  mainMenuEntry();
}

void GameController::mainMenuEntry() {
  // Touch input is in gesture mode on every screen: swipes reach the stage.
  w = dev_.random.next() * 25.0 + kStageWidth / 2;
  h = screenControl("mainMenu", "bg").height;
  tuning.explosionH = 600;
  tuning.explosionW = 350;
  initialize();
  mcPos.clear();
  rs.usedLetters.clear();
  rs.gamePuzzles.clear();
  rs.holder.clear();
  tuning.respinColor = 0xFF3366;
  tuning.bankruptColor = 0x000000;
  tuning.increaseColor = 0x006600;
  tuning.decreaseColor = 0x990000;
  tuning.bigWin = 1000;
  rs.slivers.clear();
}

void GameController::initialize() {
  playMusic();
  const char* order[7] = {"PLAY",      "OPTIONS",   "STATISTICS", "HELP",
                          "GIFT SHOP", "MORE APPS", "EXIT"};
  for (int i = 0; i < 7; ++i) {
    Control& b = screenControl("mainMenu", kMenuButtons[i]);
    b.child("textBox")->text = order[i];
    b.opacity = 1;
    b.onTap("goTo", [this](Control& c) { goTo(c); });
  }
  screenControl("mainMenu", "fbBtn").onTap("gotoFB", [this](Control&) { gotoFB(); });
  for (int i = 0; i < 17; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "tile%02d", i + 1);
    Control& t = screenControl("mainMenu", name);
    t.setLook(2);
    t.text = std::string(1, kTitleLetters[i]);
  }
}

void GameController::removeMainMenuListeners() {
  for (const char* b : kMenuButtons) screenControl("mainMenu", b).offTap("goTo");
  screenControl("mainMenu", "fbBtn").offTap("gotoFB");
}

void GameController::goTo(Control& tapped) {
  playBtn();
  const std::string caption = tapped.child("textBox") ? tapped.child("textBox")->text : tapped.text;
  if (caption == "PLAY") {
    gotoGameMode();
  } else if (caption == "OPTIONS") {
    gotoOptions();
  } else if (caption == "STATISTICS") {
    removeMainMenuListeners();
    gotoStats();
  } else if (caption == "HELP") {
    removeMainMenuListeners();
    gotoHelp();
  } else if (caption == "GIFT SHOP") {
    removeMainMenuListeners();
    gotoGiftShop();
  } else if (caption == "MORE APPS") {
    removeMainMenuListeners();
    gotoMoreApps();
  } else if (caption == "EXIT") {
    dev_.launcher.quit();
  }
}

void GameController::addCloseBtnListener() {
  Control* screen = dev_.stage.showingScreen();
  if (Control* close = screen ? screen->child("closeBtn") : nullptr)
    close->onTap("gotoMainMenu", [this](Control&) { gotoMainMenu(); });
}

void GameController::gotoMainMenu() {
  playBtn();
  const std::string showing = dev_.stage.showing();
  if (Control* screen = dev_.stage.showingScreen())
    if (Control* close = screen->child("closeBtn")) close->offTap("gotoMainMenu");
  if (showing == "options")
    removeOptionsListeners();
  else if (showing == "help")
    removeHelpListeners();
  else if (showing == "stats")
    removeStatsListeners();
  else if (showing == "giftShop")
    removeGiftShopListeners();
  else if (showing == "gameMode")
    removeGameModeListeners();
  else if (showing == "moreApps")
    removeMoreAppsListeners();
  else if (showing == "game")
    leaveGameScreen();
  dev_.stage.show("mainMenu");
  mainMenuEntry();
}

void GameController::gotoGameMode() {
  if (dev_.stage.showing() == "mainMenu") removeMainMenuListeners();
  dev_.stage.show("gameMode");
  addCloseBtnListener();
  const char* captions[2] = {"ARCADE", "FREE PLAY"};
  for (int i = 0; i < 2; ++i) {
    Control& b = screenControl("gameMode", kMenuButtons[i]);
    b.opacity = 1;
    b.child("textBox")->text = captions[i];
    b.onTap("playGame", [this](Control& c) { playGame(c); });
  }
}

void GameController::removeGameModeListeners() {
  for (int i = 0; i < 2; ++i) screenControl("gameMode", kMenuButtons[i]).offTap("playGame");
  screenControl("gameMode", "closeBtn").offTap("gotoMainMenu");
}

void GameController::gotoPlayMenu() {
  removeGameModeListeners();
  dev_.stage.show("playMenu");
  const char* captions[2] = {"NEW GAME", "CONTINUE"};
  for (int i = 0; i < 2; ++i) {
    Control& b = screenControl("playMenu", kMenuButtons[i]);
    b.child("textBox")->text = captions[i];
    b.onTap("playGame", [this](Control& c) { playGame(c); });
  }
  screenControl("playMenu", "backBtn").onTap("goBack", [this](Control& c) { goBack(c); });
  Control& summary = screenControl("playMenu", "textBox");
  Control& cont = screenControl("playMenu", "btn02");
  const ContinueData& cd = profile.continueData;
  if (cd.empty()) {
    summary.text = "";
    cont.opacity = 0.2;
    return;
  }
  cont.opacity = 1;
  // Each sum is written into the field, formatted there and read back.
  summary.text = std::to_string(cd.cash);
  addCommas({&summary}, true, false);
  const std::string roundCash = summary.text;
  summary.text = std::to_string(cd.singleGameCash);
  addCommas({&summary}, true, false);
  const std::string gameCash = summary.text;
  summary.text = "Round " + std::to_string(cd.round + 1) +
                 "\n Lives: " + std::to_string(cd.lifeCounter) + "\n Round: " + roundCash +
                 "\n Game: " + gameCash;
}

void GameController::removePlayMenuListeners() {
  for (int i = 0; i < 2; ++i) screenControl("playMenu", kMenuButtons[i]).offTap("playGame");
  screenControl("playMenu", "backBtn").offTap("goBack");
}

void GameController::playGame(Control& tapped) {
  const std::string caption = tapped.child("textBox") ? tapped.child("textBox")->text : tapped.text;
  const bool enabled = tapped.opacity >= 1;
  if (caption == "NEW GAME") {
    playBtn();
    rs.gameMode = "";
    rs.gameType = "";
    removePlayMenuListeners();
    profile.continueData.clear();
    rs.usedLetters.clear();
    rs.holder.clear();
    startLevel(true, true);
  } else if (caption == "CONTINUE") {
    if (!enabled) return;
    playBtn();
    rs.gameMode = "";
    rs.gameType = "";
    removePlayMenuListeners();
    startLevel(false, true);
  } else if (caption == "ARCADE") {
    playBtn();
    rs.gameMode = "";
    gotoPlayMenu();
  } else if (caption == "FREE PLAY") {
    playBtn();
    rs.gameMode = "freePlay";
    gotoFreePlay();
  } else {
    static const std::pair<const char*, const char*> kTypes[4] = {{"NORMAL ROUND", "normal"},
                                                                  {"BONUS ROUND", "bonus"},
                                                                  {"CRAZY WHEEL", "crazyWheel"},
                                                                  {"RESPIN", "respin"}};
    for (int i = 0; i < 4; ++i) {
      if (caption != kTypes[i].first) continue;
      if (i >= 2 && !enabled) return;
      playBtn();
      rs.gameType = kTypes[i].second;
      removeFreePlayMenuListeners();
      startLevel(true, true);
      return;
    }
  }
}

void GameController::gotoFreePlay() {
  removeGameModeListeners();
  dev_.stage.show("freePlay");
  const char* captions[4] = {"NORMAL ROUND", "BONUS ROUND", "CRAZY WHEEL", "RESPIN"};
  for (int i = 0; i < 4; ++i) {
    Control& b = screenControl("freePlay", kMenuButtons[i]);
    b.child("textBox")->text = captions[i];
    b.onTap("playGame", [this](Control& c) { playGame(c); });
  }
  screenControl("freePlay", "btn01").opacity = 1;
  screenControl("freePlay", "btn02").opacity = 1;
  screenControl("freePlay", "btn03").opacity = profile.crazyWheelUnlock ? 1 : 0.2;
  screenControl("freePlay", "btn04").opacity = profile.respinUnlock ? 1 : 0.2;
  screenControl("freePlay", "backBtn").onTap("goBack", [this](Control& c) { goBack(c); });
}

void GameController::removeFreePlayMenuListeners() {
  screenControl("freePlay", "backBtn").offTap("goBack");
  for (int i = 0; i < 4; ++i) screenControl("freePlay", kMenuButtons[i]).offTap("playGame");
}

void GameController::goBack(Control&) {
  playBtn();
  if (dev_.stage.showing() == "playMenu")
    removePlayMenuListeners();
  else if (dev_.stage.showing() == "freePlay")
    removeFreePlayMenuListeners();
  gotoGameMode();
}

void GameController::deactivate() {
  saveGame();
  Control& pause = *dev_.stage.overlay().find("pauseWindow");
  pause.visible = true;
  pause.find("btn01")->onTap("continueGame", [this](Control& c) { continueGame(c); });
  dev_.stage.offDeactivate("deactivate");
  paused_ = true;
  if (dev_.stage.showing() != "game") {
    stopMusic();
  } else if (rs.speed > 0) {
    if (rs.wheelTimer) rs.wheelTimer->stop();
  } else if (bonusRound() && rs.bonusTimerLength > 0) {
    bonusTimer_->stop();
    if (rs.bonusTimerLength <= 10) stopPressure();
  }
}

void GameController::continueGame(Control&) {
  Control& pause = *dev_.stage.overlay().find("pauseWindow");
  pause.find("btn01")->offTap("continueGame");
  pause.visible = false;
  dev_.stage.onDeactivate("deactivate", [this] { deactivate(); });
  paused_ = false;
  if (dev_.stage.showing() != "game") {
    playMusic();
  } else if (rs.speed > 0) {
    if (rs.wheelTimer) rs.wheelTimer->start();
  } else if (bonusRound() && rs.bonusTimerLength > 0) {
    bonusTimer_->start();
    if (rs.bonusTimerLength <= 10) playPressure();
  }
}

// ---- screens whose contents come with their own facets ----

void GameController::gotoOptions() {
  if (dev_.stage.showing() == "mainMenu") removeMainMenuListeners();
  dev_.stage.show("options");
  addCloseBtnListener();
}
void GameController::removeOptionsListeners() {}
void GameController::gotoHelp() {
  dev_.stage.show("help");
  addCloseBtnListener();
}
void GameController::removeHelpListeners() {}
void GameController::gotoStats() {
  dev_.stage.show("stats");
  addCloseBtnListener();
}
void GameController::removeStatsListeners() {}
void GameController::gotoGiftShop() {
  dev_.stage.show("giftShop");
  addCloseBtnListener();
}
void GameController::removeGiftShopListeners() {}
void GameController::gotoMoreApps() {
  dev_.stage.show("moreApps");
  addCloseBtnListener();
}
void GameController::removeMoreAppsListeners() {}
void GameController::gotoFB() {}

}  // namespace glintmoss
