#pragma once
// Start-up, the menus, moving between screens, and the pause.
#include <functional>

#include "content/catalogue.hpp"
#include "base/context.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;
class Motion;
class ProfileStore;
class Round;
class Options;
class Help;
class Stats;
class GiftShop;
class MoreApps;
class Adverts;

// What the buttons of the play menus choose.
enum class PlayChoice { Arcade, FreePlay, NewGame, Continue, Normal, Bonus, CrazyWheel, Respin };

// A screen whose entry is one operation of the shell.
class EntryScreen : public Screen {
 public:
  explicit EntryScreen(std::function<void()> entry) : entry_(std::move(entry)) {}
  void enter() override { entry_(); }

 private:
  std::function<void()> entry_;
};

class Shell {
 public:
  struct Facets {
    Audio& audio;
    Motion& motion;
    ProfileStore& store;
    Round& round;
    Options& options;
    Help& help;
    Stats& stats;
    GiftShop& giftShop;
    MoreApps& appLinks;
    Adverts& adverts;
  };
  Shell(Context& ctx, Screens& screens, Catalogue& catalogue, Facets facets);

  void startUp();
  // The advert banner, shown first of all; a front end with an opening sequence calls it before
  // that sequence plays, and startUp then shows it no second time.
  void startBanner();
  void mainMenuEntry();
  void initialize();
  // A main-menu button: its place in the menu, 0 PLAY to 6 EXIT.
  void goTo(int button);
  void gotoMainMenu();
  void gotoGameMode();
  void gotoPlayMenu();
  void playGame(PlayChoice choice, const Control& tapped);
  void gotoFreePlay();
  void goBack();
  void deactivate();
  void continueGame();
  bool paused() const { return c_.phases.paused(); }
  // The card telling that the saved progress could not be read: shown once, at start-up.
  bool recordNoticeShowing() const;

  const Tap gotoMainMenuTap;
  const Tap dismissRecordNoticeTap;

  EntryScreen mainMenuScreen;
  EntryScreen gameModeScreen;
  EntryScreen playMenuScreen;
  EntryScreen freePlayScreen;

 private:
  void setTuning();
  void showRecordNotice();
  void enterGameMode();
  void enterPlayMenu();
  void enterFreePlay();
  void attachPlayButtons(const MenuUi& menu, const PlayChoice* choices,
                         const char* const* captions);

  Context& c_;
  Screens& screens_;
  Catalogue& catalogue_;
  Facets f_;
  bool bannerStarted_ = false;
};

}  // namespace glintmoss
