#pragma once
// The GameController owns everything for the life of the process and is where the facets meet:
// the state of the game in play, the profile, the tuning values, the catalogue, the bound
// controls, and one object for each facet of the game, each handed at construction the state
// and the other facets it uses:
//   shell/    start-up, menus, pause                  game/     round start, letters, solve,
//   results wheel/    composition and spin                    bonus/    the bonus round powerups/
//   the power-ups                           shop/     the gift shop stats/ options/ help/  their
//   screens              ads/ links/  adverts, more apps, links audio/    music and effects
//   effects/  slides, fades, particles profile/  the profile store                       content/
//   the catalogue
#include "ads/adverts.hpp"
#include "audio/audio.hpp"
#include "bonus/bonus.hpp"
#include "content/catalogue.hpp"
#include "effects/motion.hpp"
#include "effects/particles.hpp"
#include "game/context.hpp"
#include "game/letters.hpp"
#include "game/results.hpp"
#include "game/round.hpp"
#include "game/solve.hpp"
#include "help/help.hpp"
#include "links/app_links.hpp"
#include "options/options.hpp"
#include "powerups/power_ups.hpp"
#include "profile/profile_store.hpp"
#include "shell/screens.hpp"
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
};

}  // namespace glintmoss
