// Start-up, the menus, moving between screens, and the pause.
#include <cmath>
#include <cstdio>

#include "ads/adverts.hpp"
#include "assets/layouts.hpp"
#include "audio/audio.hpp"
#include "effects/motion.hpp"
#include "round/round.hpp"
#include "model/rules.hpp"
#include "model/shop_items.hpp"
#include "help/help.hpp"
#include "links/app_links.hpp"
#include "options/options.hpp"
#include "profile/profile_store.hpp"
#include "shell/shell.hpp"
#include "shop/gift_shop.hpp"
#include "stats/stats.hpp"

namespace glintmoss {

// The taps and screens are initialised before c_ and f_, which is fine because their lambdas only
// capture `this` and use those members when run later. The two taps are members so that the same
// object can be attached and, for the notice, detached again.
Shell::Shell(Context& ctx, Screens& screens, Catalogue& catalogue, Facets facets)
    : gotoMainMenuTap{"gotoMainMenu", [this](Control&) { gotoMainMenu(); }},
      dismissRecordNoticeTap{"dismissRecordNotice",
                             [this](Control&) {
                               f_.audio.playBtn();
                               c_.ui.recordNotice->visible = false;
                               c_.ui.recordNoticeOk->detach(dismissRecordNoticeTap);
                             }},
      mainMenuScreen([this] { mainMenuEntry(); }),
      gameModeScreen([this] { enterGameMode(); }),
      playMenuScreen([this] { enterPlayMenu(); }),
      freePlayScreen([this] { enterFreePlay(); }),
      c_(ctx),
      screens_(screens),
      catalogue_(catalogue),
      f_(facets) {}

// Puts tuning, round state and word lists back to their defaults. It also empties the profile's
// gift shop items and continue data, so startUp calls it before loadGame; run afterwards, it would
// wipe whatever had been loaded there.
void Shell::setTuning() {
  RoundState& rs = c_.rs;
  c_.tuning = Tuning{};
  c_.tuning.giftShopCosts = shopItemCosts();
  c_.profile.giftShopItems.clear();
  rs.vowelIsFree = false;
  rs.multiplier = 1;
  rs.changeValue = 0;
  rs.gameFlow.clear();
  c_.profile.continueData.clear();
  rs.end = false;
  rs.cash = 0;
  rs.singleGameCash = 0;
  rs.wheelPos = 0;
  c_.words.alphabet = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F",
                       "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M", " "};
  c_.words.vowels = {"A", "E", "I", "O", "U"};
  c_.words.feedback = {{"GREAT JOB! ", "EXCELLENT! ", "AWESOME! ", "CORRECT! ", "FANTASTIC! "},
                       {"NICE TRY! ", "INCORRECT! ", "NOPE! ", "GUESS AGAIN! ", "WRONG ANSWER! "}};
}

// The order matters: the stage is fitted before the screens are built on it, and c_.ui is bound
// before its controls are touched. The store is opened, defaults are set and the save is loaded
// before the main menu is entered.
void Shell::startUp() {
  Stage& stage = c_.dev.stage;
  startBanner();
  // (The opening sequence is the front end's: it plays before this call, after the banner.)
  // The screens are laid out for the screen's shape as it is now.
  stage.fitScreen();
  buildScreens(stage);
  c_.ui.bind(stage);
  catalogue_ = Catalogue::builtIn();
  // The loop walks a copy of the pack list, so a change to the catalogue's own list by addPuzzles
  // could not invalidate the iteration.
  for (const std::string& pack : std::vector<std::string>(catalogue_.puzzlePacks))
    catalogue_.addPuzzles(pack);
  f_.store.open();
  setTuning();
  f_.audio.reset();
  // The name "deactivate" is the key by which deactivate() later removes this handler, so the two
  // must match.
  stage.onDeactivate("deactivate", [this] { deactivate(); });
  c_.ui.pauseWindow->visible = false;
  if (Control* b = c_.ui.pauseBtn->child("textBox")) b->text = "CONTINUE";
  f_.store.loadGame();
  f_.giftShop.checkGiftShopPurchases();
  screens_.go(ScreenId::MainMenu);
  if (f_.store.damage().damaged) showRecordNotice();
}

// The flag is raised before the adverts start, so a second call, such as the one from startUp
// after a front end's own, returns at once.
void Shell::startBanner() {
  if (bannerStarted_) return;
  bannerStarted_ = true;
  f_.adverts.startUp();
}

void Shell::showRecordNotice() {
  // On the overlay, so the main menu keeps its own handlers beneath it.
  const LoadDamage& d = f_.store.damage();
  c_.ui.recordNoticeText->text = d.notice();  // what was lost, and whether a copy was kept
  // Where the copy lies: its folder, then its name on a line of its own.
  // (Built by appending: an insert here trips GCC 12's -Wrestrict at -O3, falsely.)
  std::string where;
  // A path "saves/old/copy.dat" becomes "saves/old/" and "copy.dat" on two lines. With no slash,
  // or with the only one at the very start, the path stays whole.
  const std::size_t slash = d.keptAt.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    where.append(d.keptAt, 0, slash + 1);
    where += '\n';
    where.append(d.keptAt, slash + 1, std::string::npos);
  } else {
    where = d.keptAt;
  }
  c_.ui.recordNoticeWhere->text = where;
  c_.ui.recordNotice->visible = true;
  c_.ui.recordNoticeOk->attach(dismissRecordNoticeTap);
}

// A null recordNotice counts as not showing.
bool Shell::recordNoticeShowing() const {
  return c_.ui.recordNotice && c_.ui.recordNotice->visible;
}

// Runs at every entry to the main menu, not just the first, so it clears what a finished or
// abandoned round left behind. The continue data is not touched, which keeps CONTINUE on offer in
// the play menu.
void Shell::mainMenuEntry() {
  // Touch input is in gesture mode on every screen: swipes reach the stage.
  RoundState& rs = c_.rs;
  Tuning& t = c_.tuning;
  // The one moment the stage takes the screen's shape, just before its height is measured: a
  // screen turned or resized during play leaves the stage as it is until the menu shows again.
  c_.dev.stage.fitScreen();
  fitTapAreas(c_.dev.stage);
  f_.motion.w = c_.dev.random.next() * 25.0 + kStageWidth / 2;
  f_.motion.h = c_.ui.menuBackground->height;
  t.explosionH = 600;
  t.explosionW = 350;
  initialize();
  f_.motion.mcPos.clear();
  rs.usedLetters.clear();
  rs.gamePuzzles.clear();
  rs.holder.clear();
  t.respinColor = 0xFF3366;
  t.bankruptColor = 0x000000;
  t.increaseColor = 0x006600;
  t.decreaseColor = 0x990000;
  t.bigWin = 1000;
  rs.slivers.clear();
  f_.appLinks.appBtns.clear();
}

// Position in kOrder is the number goTo() switches on: index 4 shows GIFT SHOP and must open the
// shop in case 4. Reordering the captions means reordering the cases too.
void Shell::initialize() {
  f_.audio.playMusic();
  static const char* const kOrder[7] = {"PLAY",      "OPTIONS",   "STATISTICS", "HELP",
                                        "GIFT SHOP", "MORE APPS", "EXIT"};
  for (std::size_t i = 0; i < 7; ++i) {
    Control& b = *c_.ui.mainMenu.buttons[i];
    b.child("textBox")->text = kOrder[i];
    b.opacity = 1;
    // The index is captured by value, since the tap runs long after the loop has ended.
    b.attach(Tap{"goTo", [this, i](Control&) { goTo(static_cast<int>(i)); }});
  }
  c_.ui.fbBtn->attach(f_.appLinks.gotoFBTap);
  for (std::size_t i = 0; i < 17; ++i) {
    Control& t = *c_.ui.titleTiles[i];
    t.setLook(2);
    t.text = std::string(1, kTitleLetters[i]);
  }
}

void Shell::goTo(int button) {
  f_.audio.playBtn();
  switch (button) {
    case 0:
      gotoGameMode();
      break;
    case 1:
      f_.options.gotoOptions();
      break;
    case 2:
      f_.stats.gotoStats();
      break;
    case 3:
      f_.help.gotoHelp();
      break;
    case 4:
      f_.giftShop.gotoGiftShop();
      break;
    case 5:
      f_.appLinks.gotoMoreApps();
      break;
    case 6:
      // A switch turned since the last save point would be lost with the application.
      f_.store.saveGame();
      c_.dev.launcher.quit();
      break;
    default:
      break;
  }
}

void Shell::gotoMainMenu() {
  f_.audio.playBtn();
  screens_.go(ScreenId::MainMenu);
}

// Neither array carries a length: the loop runs over the menu's buttons, so both must hold at
// least that many entries, in button order. Opacity is left to the callers, and it matters,
// because playGame() reads it as the enabled state.
void Shell::attachPlayButtons(const MenuUi& menu, const PlayChoice* choices,
                              const char* const* captions) {
  for (std::size_t i = 0; i < menu.buttons.size(); ++i) {
    Control& b = *menu.buttons[i];
    b.child("textBox")->text = captions[i];
    const PlayChoice choice = choices[i];
    b.attach(Tap{"playGame", [this, choice](Control& c) { playGame(choice, c); }});
  }
}

// Makes no click of its own, as goTo() and goBack() have already played it.
void Shell::gotoGameMode() { screens_.go(ScreenId::GameMode); }

void Shell::enterGameMode() {
  const MenuUi& menu = c_.ui.gameMode;
  menu.closeBtn->attach(gotoMainMenuTap);
  static const PlayChoice kChoices[2] = {PlayChoice::Arcade, PlayChoice::FreePlay};
  static const char* const kCaptions[2] = {"ARCADE", "FREE PLAY"};
  for (Control* b : menu.buttons) b->opacity = 1;
  attachPlayButtons(menu, kChoices, kCaptions);
}

void Shell::gotoPlayMenu() { screens_.go(ScreenId::PlayMenu); }

void Shell::enterPlayMenu() {
  const MenuUi& menu = c_.ui.playMenu;
  static const PlayChoice kChoices[2] = {PlayChoice::NewGame, PlayChoice::Continue};
  static const char* const kCaptions[2] = {"NEW GAME", "CONTINUE"};
  attachPlayButtons(menu, kChoices, kCaptions);
  menu.backBtn->attach(Tap{"goBack", [this](Control&) { goBack(); }});
  Control& summary = *c_.ui.playSummary;
  Control& cont = *menu.buttons[1];
  const ContinueData& cd = c_.profile.continueData;
  // Without a saved run, CONTINUE is dimmed to 0.2, and playGame() refuses a tap on it for that
  // reason. The early return leaves the summary blank.
  if (cd.empty()) {
    summary.text = "";
    cont.opacity = 0.2;
    return;
  }
  cont.opacity = 1;
  // Each sum is written into the field, formatted there and read back.
  showMoney(summary, cd.cash);
  const std::string roundCash = summary.text;
  showMoney(summary, cd.singleGameCash);
  const std::string gameCash = summary.text;
  // Rounds are stored from zero, so a stored 2 reads "Round 3".
  summary.text = "Round " + std::to_string(cd.round + 1) +
                 "\n Lives: " + std::to_string(cd.lifeCounter) + "\n Round: " + roundCash +
                 "\n Game: " + gameCash;
}

void Shell::gotoFreePlay() { screens_.go(ScreenId::FreePlay); }

void Shell::enterFreePlay() {
  const MenuUi& menu = c_.ui.freePlay;
  static const PlayChoice kChoices[4] = {PlayChoice::Normal, PlayChoice::Bonus,
                                         PlayChoice::CrazyWheel, PlayChoice::Respin};
  static const char* const kCaptions[4] = {"NORMAL ROUND", "BONUS ROUND", "CRAZY WHEEL", "RESPIN"};
  attachPlayButtons(menu, kChoices, kCaptions);
  menu.buttons[0]->opacity = 1;
  menu.buttons[1]->opacity = 1;
  // The dimmed value is the lock itself as well as its look: anything below 1 makes playGame()
  // ignore these two buttons.
  menu.buttons[2]->opacity = c_.profile.crazyWheelUnlock ? 1 : 0.2;
  menu.buttons[3]->opacity = c_.profile.respinUnlock ? 1 : 0.2;
  menu.backBtn->attach(Tap{"goBack", [this](Control&) { goBack(); }});
}

// Arcade and FreePlay only set the mode and open the next menu; the other choices start a round.
// `tapped` is needed just for its opacity, where 1 or more means enabled.
void Shell::playGame(PlayChoice choice, const Control& tapped) {
  RoundState& rs = c_.rs;
  const bool enabled = tapped.opacity >= 1;
  switch (choice) {
    case PlayChoice::NewGame:
      f_.audio.playBtn();
      rs.gameMode = GameMode::Arcade;
      rs.gameType = RoundType::None;
      // A new game discards the saved run before the level starts; Continue below keeps it and
      // passes false as startLevel's first argument.
      c_.profile.continueData.clear();
      rs.usedLetters.clear();
      rs.holder.clear();
      f_.round.startLevel(true, true);
      return;
    case PlayChoice::Continue:
      if (!enabled) return;
      f_.audio.playBtn();
      rs.gameMode = GameMode::Arcade;
      rs.gameType = RoundType::None;
      f_.round.startLevel(false, true);
      return;
    case PlayChoice::Arcade:
      f_.audio.playBtn();
      rs.gameMode = GameMode::Arcade;
      gotoPlayMenu();
      return;
    case PlayChoice::FreePlay:
      f_.audio.playBtn();
      rs.gameMode = GameMode::FreePlay;
      gotoFreePlay();
      return;
    case PlayChoice::Normal:
    case PlayChoice::Bonus:
    case PlayChoice::CrazyWheel:
    case PlayChoice::Respin:
      break;
  }
  // A free-play round; the crazy wheel and respin rounds only when unlocked.
  const bool locked = choice == PlayChoice::CrazyWheel || choice == PlayChoice::Respin;
  // Tested before the click sound, so a locked button stays silent. Normal and Bonus start
  // whatever their opacity.
  if (locked && !enabled) return;
  f_.audio.playBtn();
  // gameMode is not set here; the FreePlay case above sets it on the way to this menu.
  rs.gameType = choice == PlayChoice::Normal       ? RoundType::Normal
                : choice == PlayChoice::Bonus      ? RoundType::Bonus
                : choice == PlayChoice::CrazyWheel ? RoundType::CrazyWheel
                                                   : RoundType::Respin;
  f_.round.startLevel(true, true);
}

// Serves both the play menu and the free-play menu, which each return to the mode choice.
void Shell::goBack() {
  f_.audio.playBtn();
  gotoGameMode();
}

// Announces the pause before the phases stop, then shows the pause window. Its own stage handler
// is taken off, so leaving the foreground again while paused does not pause twice; continueGame()
// puts it back.
void Shell::deactivate() {
  c_.outcomes.pausing.emit();
  c_.ui.pauseWindow->visible = true;
  c_.ui.pauseBtn->attach(Tap{"continueGame", [this](Control&) { continueGame(); }});
  c_.dev.stage.offDeactivate("deactivate");
  // Off the game screen the music stops; on it, the running phase stops what it runs.
  c_.phases.pause();
  if (!screens_.showing(ScreenId::Game)) f_.audio.stopMusic();
}

// Undoes deactivate() step by step. The tap is removed by the name it was attached under, and the
// stage handler is registered again so that the next departure pauses the game. Music restarts
// here only off the game screen, matching where deactivate() stopped it.
void Shell::continueGame() {
  c_.ui.pauseBtn->offTap("continueGame");
  c_.ui.pauseWindow->visible = false;
  c_.dev.stage.onDeactivate("deactivate", [this] { deactivate(); });
  c_.phases.resume();
  if (!screens_.showing(ScreenId::Game)) f_.audio.playMusic();
}

}  // namespace glintmoss
