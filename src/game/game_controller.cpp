#include "game/game_controller.hpp"

namespace glintmoss {

GameController::GameController(Device device)
    : dev_(device),
      gf(dev_.scheduler, dev_.random),
      phases(rs.phase),
      ctx{dev_, rs, profile, tuning, words, ui, gf, phases},
      audio(dev_.sound, dev_.random, profile),
      motion(dev_.animator),
      profileStore(dev_.stores, profile, tuning),
      screens(dev_.stage),
      bonus(ctx, audio, motion, letters, solve, results, particles),
      powerUps(ctx, audio, motion, wheel, solve, results),
      particles(ctx),
      adverts(dev_.ads),
      shell(ctx, screens, catalogue,
            Shell::Facets{audio, motion, profileStore, round, bonus, options, help, stats, giftShop,
                          appLinks, adverts}),
      wheel(ctx, audio, motion, letters, solve, results, powerUps),
      letters(ctx, audio, motion, wheel, solve, results, bonus),
      solve(ctx, audio, motion, wheel, letters, results, bonus, particles),
      results(ctx, audio, motion, wheel, round, profileStore, powerUps, adverts, shell),
      round(ctx, screens, audio, motion, wheel, letters, results, bonus, profileStore, catalogue),
      options(ctx, screens, audio, profileStore, shell.gotoMainMenuTap),
      help(ctx, screens, audio, shell.gotoMainMenuTap),
      stats(ctx, screens, shell.gotoMainMenuTap),
      giftShop(ctx, screens, audio, profileStore, shell.gotoMainMenuTap),
      appLinks(ctx, screens, audio, shell.gotoMainMenuTap),
      roundPhases(ctx, wheel, letters, solve, results, bonus, powerUps) {
  phases.setTable(roundPhases.table());
  // The screens, by the layout's names. A new screen is one line here.
  screens.setTable({{ScreenId::MainMenu, "mainMenu", &shell.mainMenuScreen},
                    {ScreenId::GameMode, "gameMode", &shell.gameModeScreen},
                    {ScreenId::PlayMenu, "playMenu", &shell.playMenuScreen},
                    {ScreenId::FreePlay, "freePlay", &shell.freePlayScreen},
                    {ScreenId::Game, "game", &round},
                    {ScreenId::Options, "options", &options},
                    {ScreenId::Reset, "reset", &options.resetScreen},
                    {ScreenId::Help, "help", &help},
                    {ScreenId::Stats, "stats", &stats},
                    {ScreenId::GiftShop, "giftShop", &giftShop},
                    {ScreenId::MoreApps, "moreApps", &appLinks}});
}

// The facets' timers go before the device they were made on: the device is the first member.
GameController::~GameController() = default;

}  // namespace glintmoss
