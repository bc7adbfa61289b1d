#pragma once
// The one way into the owner's own state and facets, for the driver's state dump, the tests and
// the benchmarks: the game itself, the front ends and the driver's commands use GameController's
// public operations only.
#include "game/game_controller.hpp"

namespace glintmoss {

struct GameInside {
  explicit GameInside(GameController& g)
      : rs(g.rs),
        profile(g.profile),
        tuning(g.tuning),
        words(g.words),
        catalogue(g.catalogue),
        ui(g.ui),
        gf(g.gf),
        phases(g.phases),
        feedback(g.feedback),
        outcomes(g.outcomes),
        ctx(g.ctx),
        audio(g.audio),
        motion(g.motion),
        profileStore(g.profileStore),
        screens(g.screens),
        bonus(g.bonus),
        powerUps(g.powerUps),
        particles(g.particles),
        adverts(g.adverts),
        shell(g.shell),
        wheel(g.wheel),
        quitDialog(g.quitDialog),
        letters(g.letters),
        solve(g.solve),
        results(g.results),
        round(g.round),
        options(g.options),
        help(g.help),
        stats(g.stats),
        giftShop(g.giftShop),
        appLinks(g.appLinks),
        roundPhases(g.roundPhases) {}

  RoundState& rs;
  Profile& profile;
  Tuning& tuning;
  Words& words;
  Catalogue& catalogue;
  Ui& ui;
  GlobalFunctions& gf;
  Phases& phases;
  FeedbackLine& feedback;
  Outcomes& outcomes;
  Context& ctx;
  Audio& audio;
  Motion& motion;
  ProfileStore& profileStore;
  Screens& screens;
  Bonus& bonus;
  PowerUps& powerUps;
  GlobalFunctions_Particles& particles;
  Adverts& adverts;
  Shell& shell;
  Wheel& wheel;
  QuitDialog& quitDialog;
  Letters& letters;
  Solve& solve;
  Results& results;
  Round& round;
  Options& options;
  Help& help;
  Stats& stats;
  GiftShop& giftShop;
  MoreApps& appLinks;
  RoundPhases& roundPhases;
};

inline GameInside inside(GameController& g) { return GameInside(g); }
// For the state dump, which only reads.
inline GameInside inside(const GameController& g) {
  return GameInside(const_cast<GameController&>(g));
}

}  // namespace glintmoss
