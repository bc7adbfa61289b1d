#pragma once
// The GameController owns everything for the life of the process and is where the facets meet:
// the state of the game in play, the profile, the tuning values, the catalogue, the bound
// controls, one object for each facet, the game screen's phases and the listeners of the
// outcomes. Each facet is handed at construction the state and the facets below it that it
// uses; none holds a facet that holds it. The layers, from the ground up:
//   platform/ util/ content/ assets/   the device as the game sees it, and the game's data
//   model/     the round state, the profile, the tuning values, the rules and the tables
//   base/      what every facet shares: the context, the bound controls, the screens, the
//              phase runner, the feedback line, the outcomes' signals
//   audio/ effects/   sound and motion
//   wheel/ bonus/ < round/ < powerups/, and shop/ stats/ options/ help/ ads/ links/ profile/
//              the facets, each including only those left of it
//   shell/     start-up, the menus and the pause
//   access/    the announcer: it listens to the phases, the feedback line and the outcomes and
//              reads the state, and nothing of the game hears from it
//   game/      this owner, and the phases that attach the round facets' handlers
#include "access/announcer.hpp"
#include "ads/adverts.hpp"
#include "audio/audio.hpp"
#include "bonus/bonus.hpp"
#include "content/catalogue.hpp"
#include "effects/motion.hpp"
#include "effects/particles.hpp"
#include "base/context.hpp"
#include "base/phases.hpp"
#include "game/phases.hpp"
#include "round/letters.hpp"
#include "round/quit_dialog.hpp"
#include "round/results.hpp"
#include "round/round.hpp"
#include "round/solve.hpp"
#include "help/help.hpp"
#include "links/app_links.hpp"
#include "options/options.hpp"
#include "powerups/power_ups.hpp"
#include "profile/profile_store.hpp"
#include "base/screens.hpp"
#include "shell/shell.hpp"
#include "shop/gift_shop.hpp"
#include "stats/stats.hpp"
#include "wheel/wheel.hpp"

namespace glintmoss {

struct GameInside;

class GameController {
 public:
  explicit GameController(Device device);
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // What a front end and the driver use: the start, the device, and a few read-only facts.
  void startUp() { shell.startUp(); }
  // The advert banner over the opening title card, for a front end that shows one.
  void startBanner() { shell.startBanner(); }
  // Once started: the profile written as the next save would write it, off the front end's
  // frames where the device's store can (a new profile is on disk from the start, and a quit
  // with nothing changed has nothing left to write).
  void saveAhead() { profileStore.saveAhead(); }

  Device& device() { return dev_; }
  Stage& stage() { return dev_.stage; }
  const Stage& stage() const { return dev_.stage; }
  Scheduler& scheduler() { return dev_.scheduler; }
  Random& random() { return dev_.random; }
  RoundPhase phase() const { return rs.phase; }
  // The browser's page hidden (the browser may discard it): an arcade round whose quit dialog
  // could be opened now is kept for CONTINUE as the dialog's YES would keep it, and the game
  // stays where it is. True when a round was kept.
  bool keepRoundForContinue();
  const Catalogue& puzzleCatalogue() const { return catalogue; }
  // What a sighted player sees happen, in words, for a front end to speak or show.
  Announcer& announcer() { return announcer_; }

 private:
  // Everything else is the game's own; the state dump, the tests and the benchmarks reach it
  // through GameInside (game/game_inside.hpp), and nothing else does.
  friend struct GameInside;
  Device dev_;

  // ---- state ----
  RoundState rs;
  Profile profile;
  Tuning tuning;
  Words words;
  Catalogue catalogue;
  Ui ui;
  GlobalFunctions gf;
  Phases phases;
  FeedbackLine feedback;
  Outcomes outcomes;
  Context ctx;

  // ---- facets ----
  Audio audio;
  Motion motion;
  ProfileStore profileStore;
  Screens screens;
  Bonus bonus;
  PowerUps powerUps;
  GlobalFunctions_Particles particles;
  Adverts adverts;
  Shell shell;  // before the facets that are handed its handlers or its pause
  Wheel wheel;
  QuitDialog quitDialog;
  Letters letters;
  Solve solve;
  Results results;
  Round round;
  Options options;
  Help help;
  Stats stats;
  GiftShop giftShop;
  MoreApps appLinks;
  RoundPhases roundPhases;

  // Listens only: made last, it hears the game's events once everything is built.
  Announcer announcer_;
};

}  // namespace glintmoss
