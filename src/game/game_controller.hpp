#pragma once
// The GameController owns everything for the life of the process and is where the facets meet:
// the state of the game in play, the profile, the tuning values, the catalogue, the bound
// controls, and one object for each facet of the game, each handed at construction the state
// and the other facets it uses. The layers, from the ground up:
//   platform/ util/ content/ assets/   the device as the game sees it, and the game's data
//   model/     the round state, the profile, the tuning values, the rules
//   base/      what every facet shares: the context, the bound controls, the screens
//   round/ wheel/ bonus/ powerups/ shop/ stats/ options/ help/ ads/ links/ audio/ effects/
//   profile/ shell/   the facets
//   game/      this owner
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

class GameController {
 public:
  explicit GameController(Device device);
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  void startUp() { shell.startUp(); }

  Device& device() { return dev_; }
  Stage& stage() { return dev_.stage; }
  const Stage& stage() const { return dev_.stage; }
  Scheduler& scheduler() { return dev_.scheduler; }
  Random& random() { return dev_.random; }

 private:
  Device dev_;

 public:
  // ---- state ----
  RoundState rs;
  Profile profile;
  Tuning tuning;
  Words words;
  Catalogue catalogue;
  Ui ui;
  GlobalFunctions gf;
  Phases phases;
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
};

}  // namespace glintmoss
