#include "game/game_controller.hpp"

namespace glintmoss {

GameController::GameController(Device device)
    : dev_(device),
      gf(dev_.scheduler, dev_.random),
      phases(rs.phase),
      feedback(ui, dev_.animator),
      ctx{dev_, rs, profile, tuning, words, ui, gf, phases, feedback, outcomes},
      audio(dev_.sound, dev_.random, profile),
      motion(dev_.animator),
      profileStore(dev_.stores, profile, tuning),
      screens(dev_.stage),
      bonus(ctx, audio, motion, particles),
      powerUps(ctx, audio, motion, wheel, solve),
      particles(ctx),
      adverts(dev_.ads),
      shell(ctx, screens, catalogue,
            Shell::Facets{audio, motion, profileStore, round, options, help, stats, giftShop, appLinks,
                          adverts}),
      wheel(ctx, audio, motion),
      quitDialog(ctx, audio, [this] { shell.gotoMainMenu(); }),
      letters(ctx, audio, motion, wheel, solve),
      solve(ctx, audio, motion, results, bonus, particles),
      results(ctx, audio, motion, wheel, round, quitDialog, [this] { shell.gotoMainMenu(); }),
      round(ctx, screens, audio, motion, wheel, letters, quitDialog, bonus, catalogue),
      options(ctx, screens, audio, shell.gotoMainMenuTap),
      help(ctx, screens, audio, shell.gotoMainMenuTap),
      stats(ctx, screens, shell.gotoMainMenuTap),
      giftShop(ctx, screens, audio, shell.gotoMainMenuTap),
      appLinks(ctx, screens, audio, shell.gotoMainMenuTap),
      roundPhases(ctx, wheel, letters, solve, results, quitDialog, bonus, powerUps),
      announcer_(rs, tuning, ui, dev_.scheduler) {
  phases.setTable(roundPhases.table());
  // The announcements hear of a life lost before the results do, so a last life's loss is told
  // before the card it brings.
  outcomes.lifeLost.connect([this](LifeLoss loss) { announcer_.lifeLost(loss); });
  // When the game saves, all in one place: at the results of a round and when the last life is
  // gone, when an unfinished arcade round is kept for CONTINUE, when the game is put aside, when
  // an item is bought and when the progress is reset.
  const auto save = [this] { profileStore.saveGame(); };
  outcomes.roundOver.connect([save](RoundEnd) { save(); });
  outcomes.gameLost.connect(save);
  outcomes.roundKept.connect(save);
  outcomes.pausing.connect(save);
  outcomes.itemBought.connect([save](std::size_t) { save(); });
  outcomes.progressReset.connect(save);
  // The other listeners, each after the save where both hear of an outcome.
  outcomes.lifeLost.connect([this](LifeLoss loss) { results.showLifeLost(loss); });
  outcomes.timeUp.connect([this] { solve.checkIfSolved(false); });
  outcomes.roundOver.connect([this](RoundEnd) { adverts.tallyGames(); });
  outcomes.wheelStopped.connect([this] { announcer_.wheelStopped(); });
  phases.watcher = [this](RoundPhase from, RoundPhase to) { announcer_.phaseChanged(from, to); };
  feedback.watcher = [this](const std::string& text) { announcer_.feedbackSaid(text); };
  adverts.adMob.watcher = [this](const AdService::AdEvent& e) {
    if (!e.interstitial) return;
    if (e.type == AdService::Event::Presented) {
      const Control* name = dev_.stage.overlay().find("interstitial.card.name");
      announcer_.advertShown(name ? name->text : std::string());
    }
    if (e.type == AdService::Event::Dismissed) announcer_.advertClosed();
  };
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
// The announcer, made last, goes first: nothing tells it of anything after that.
GameController::~GameController() {
  phases.watcher = nullptr;
  feedback.watcher = nullptr;
  adverts.adMob.watcher = nullptr;
}

bool GameController::keepRoundForContinue() {
  // The close control answers with the quit dialog only between spins of a round on screen.
  if (!ui.game.closeBtn || !ui.game.closeBtn->has(quitDialog.confirmQuitTap) || !round.keepable())
    return false;
  round.keepForContinue();
  return true;
}

}  // namespace glintmoss
