#pragma once
// The GameController owns everything for the life of the process: the profile, the state of
// the game in play, the tuning values, the catalogue, the sounds and the utility objects. It is
// one class whose operations are defined in the folders of their facets:
//   shell/    start-up, menus, screen changes, pause        audio/    music and effects
//   game/     round start, board, letters, solving, lives   wheel/    composition and spin
//   profile/  profile store (and later its screens)         effects/  slides and fades
//   content/  the catalogue                                  util/     money formatting
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/catalogue.hpp"
#include "game/round_state.hpp"
#include "platform/device_bundle.hpp"
#include "util/global_functions.hpp"

namespace glintmoss {

using Completion = std::function<void()>;

class GameController {
 public:
  explicit GameController(Device device);
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  Device& device() { return dev_; }
  Stage& stage() { return dev_.stage; }
  Scheduler& scheduler() { return dev_.scheduler; }
  Random& random() { return dev_.random; }

  // ---- state ----
  RoundState rs;
  Profile profile;
  Tuning tuning;
  std::vector<std::string> alphabet;
  std::vector<std::string> vowels;
  std::vector<std::vector<std::string>> feedback;

  // What the driver and tests read: every field under the game's own names.
  nlohmann::json stateJson() const;
  // The catalogue as held after start-up; null while there is none.
  nlohmann::json catalogueJson() const;

  // ---- start-up and screen flow (shell/) ----
  void startUp();
  void mainMenuEntry();
  void initialize();
  void removeMainMenuListeners();
  void goTo(Control& tapped);
  void addCloseBtnListener();
  void gotoMainMenu();
  void gotoGameMode();
  void removeGameModeListeners();
  void gotoPlayMenu();
  void removePlayMenuListeners();
  void playGame(Control& tapped);
  void gotoFreePlay();
  void removeFreePlayMenuListeners();
  void goBack(Control& tapped);
  void deactivate();
  void continueGame(Control& tapped);
  // Screens whose contents come with their own facets: entry shows the screen with its close
  // button, exit detaches what the entry attached.
  void gotoOptions();
  void removeOptionsListeners();
  void gotoHelp();
  void removeHelpListeners();
  void gotoStats();
  void removeStatsListeners();
  void gotoGiftShop();
  void removeGiftShopListeners();
  void gotoMoreApps();
  void removeMoreAppsListeners();
  void gotoFB();
  bool paused() const { return paused_; }

  // ---- round start, board (game/) ----
  void startLevel(bool newGame, bool firstEntry);
  void divvyPuzzle();
  // The quit-with-save step when the game screen is left for the main menu.
  void leaveGameScreen();
  Control& tile(int row, int column);
  std::int64_t vowelPrice() const { return tuning.vowelFee - profile.vowelDiscount; }
  std::int64_t livesPerRound() const {
    return tuning.lives + profile.extraLives + profile.bonusLife01 + profile.bonusLife02;
  }
  bool isVowel(const std::string& letter) const;
  bool freePlay() const { return rs.gameMode == "freePlay"; }
  bool bonusRound() const { return rs.round == tuning.totalRounds; }

  // ---- wheel (wheel/) ----
  void arrangeWheel(bool withBankrupt, const std::string& crazySymbol);
  void showWheelSlot();
  void spinWheel();
  void spin();
  void triggerRespin();
  void addListenersOnSpin();
  void removeListenersOnSpin();
  void removeGameListeners();
  void onSwipeDown(int dx, int dy);
  bool spinHandlersAttached() const;

  // ---- letter calls and vowels (game/letters.cpp) ----
  void toggleLetterAlpha(bool consonants, bool solving);
  void addLetter(Control& button);
  void checkVowelBtn();
  void buyVowel();
  void cancelVowel();

  // ---- solve entry and the check (game/solve.cpp) ----
  void solveIt();
  void solveLetter(Control& button);
  void deleteLetter();
  void clearSolveEntry();
  void cancelSolve();
  void addSolveListeners();
  void removeSolveListeners();
  // fromEnter: the call came from the "ENTER" button.
  void checkIfSolved(bool fromEnter = false);

  // ---- lives, results, quit dialog (game/results.cpp) ----
  void loseLife();
  void gameOver();
  void onSwipe(int dx, int dy);
  void confirmQuit();
  void confirm(Control& button);

  // ---- facets that come later; their call points are here ----
  void gotoPowerUps();
  void activateBonus(Control& envelope);
  void addBonusLetter(Control& button);
  void earnPowerUps();
  void addFlurryParticles(const std::vector<std::string>& colours, int bursts, double width,
                          double height);
  void tallyGames();

  // ---- profile store (profile/) ----
  void loadGame();
  void saveGame();
  void checkGiftShopPurchases();
  KeyValueStore* store() { return store_; }

  // ---- audio (audio/) ----
  void playMusic();
  void stopMusic();
  void onMusicEnd();
  void playPressure();
  void stopPressure();
  void playBtn();
  void playWheelClick();
  void playBankrupt();
  void playAww();
  void playChance();
  void playZing();
  void playTick();
  void playPowerUp01();
  void playPowerUp02();
  void playPowerUp03();
  void playPowerUp04();
  void playPowerDown();
  void playApplause();
  void playBuzzard();
  void playThump();
  void playCorrect();
  void playEraserShort();
  void playEraserLong();
  void playRegister();
  void playWhoosh();
  void playType();
  struct AudioState {
    std::shared_ptr<SoundChannel> musicChannel;
    bool musicPlaying = false;
    double resumePosition = 0;
    std::shared_ptr<SoundChannel> pressureChannel;
    bool pressurePlaying = false;
    double resumePressure = 0;
  } sound;

  // ---- control motion (effects/motion.cpp) ----
  // Home positions of the game screen's controls; the last matching entry wins.
  std::vector<std::pair<Control*, double>> mcPos;
  double h = 0;  // the background's height, measured at every main-menu entry
  double w = 0;  // the width of the bonus envelope's flurry
  void slideOut(Control& c, double delaySeconds = 0, Completion done = {});
  void slideIn(Control& c, double delaySeconds = 0, Completion done = {});
  void slideOutBtns(const std::vector<Control*>& controls);
  void slideInBtns(const std::vector<Control*>& controls);
  void fadeIn(Control& item);
  void fadeOut(Control& item);
  double outOfViewY(const Control& c) const { return h + 2 * c.height * c.scaleY; }
  void placeOutOfView(Control& c) { c.y = outOfViewY(c); }
  // The index of the last entry of mcPos for the control, or -1.
  int mcPosIndex(const Control& c) const;

  // ---- puzzle catalogue (content/) ----
  Catalogue catalogue;
  void addPuzzles(const std::string& name) { catalogue.addPuzzles(name); }

  // ---- money formatting (util/) ----
  // Field form: rewrites each field's text in place.
  void addCommas(const std::vector<Control*>& fields, bool dollar, bool cents);
  GlobalFunctions& globalFunctions() { return *gf_; }
  // Sets a field's text to a whole amount as money ("$1,250").
  void showMoney(Control& field, std::int64_t amount);
  // Fades a new message into the feedback line.
  void say(const std::string& message);

  // ---- controls by name ----
  Control& screenControl(const std::string& screen, const std::string& path);
  Control& g(const std::string& path) { return screenControl("game", path); }
  std::vector<Control*> spinControls();
  std::vector<Control*> solveControls();

  Timer* bonusTimer() { return bonusTimer_.get(); }

 private:
  void setTuning();
  void setLifeBox();

  Device dev_;
  std::unique_ptr<GlobalFunctions> gf_;
  std::unique_ptr<Timer> bonusTimer_;
  KeyValueStore* store_ = nullptr;
  bool paused_ = false;
};

}  // namespace glintmoss
