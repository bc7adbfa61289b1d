// Whole arcade games played by a bot in virtual time (menus, spins, calls, solves, swipes, to
// the start of the bonus round), and the cost of one tick of the turning wheel.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "model/rules.hpp"
#include "headless/headless_device.hpp"

using namespace glintmoss;

namespace {

// A player on the headless device: taps the centres of controls, swipes, waits.
struct Bot {
  explicit Bot(std::uint64_t seed)
      : dev(std::make_unique<HeadlessDevice>(seed)),
        game(std::make_unique<GameController>(dev->bundle())) {
    game->startUp();
  }

  void tap(Control& c) {
    dev->stage.tapAt(c.stageX() + c.width * c.stageScaleX() / 2,
                     c.stageY() + c.height * c.stageScaleY() / 2);
    dev->scheduler.runDue();
  }
  void tapCaption(const std::string& caption) {
    Control* found = nullptr;
    dev->stage.showingScreen()->forEach([&](Control& c) {
      const Control* t = c.child("textBox");
      if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == caption) found = &c;
    });
    if (found) tap(*found);
  }
  void swipe(int dx, int dy) {
    dev->stage.swipe(dx, dy);
    dev->scheduler.runDue();
  }
  void wait(std::int64_t ms) { dev->scheduler.advance(ms); }
  Control& g(const char* name) { return *in().ui.game.root->find(name); }
  RoundState& rs() { return in().rs; }

  Control& key(const std::string& letter) {
    for (std::size_t i = 0; i < 26; ++i)
      if (in().words.alphabet[i] == letter) {
        char name[32];
        std::snprintf(name, sizeof name, "letterPicker.btn%02zu", i + 1);
        return *dev->stage.find(name);
      }
    return *dev->stage.find("letterPicker.btn01");
  }

  // One spin and, after a cash value, a call of a hidden consonant (or any offered one).
  void spinOnce() {
    tap(g("spinBtn"));
    for (int i = 0; i < 2000 && rs().speed > 0; ++i) wait(50);
    if (g("wheel").look() == 1 && !rs().end) {
      wait(2300);
      std::string pick;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c)
          if (rs().holder.states[r][c] == kHidden &&
              !isVowel(in().words, rs().holder.letters[r][c]))
            pick = rs().holder.letters[r][c];
      if (pick.empty())
        for (const auto& l : in().words.alphabet)
          if (l != " " && !isVowel(in().words, l) && key(l).opacity >= 1) pick = l;
      if (!pick.empty()) tap(key(pick));
    }
    wait(2600);
  }

  // A full-screen advert over the menus is closed with its X, as a player closes it (the X
  // may take a moment to be offered).
  void closeAdvert() {
    Control* card = dev->stage.overlay().find("interstitial");
    for (int i = 0; i < 200 && card && card->visibleOnStage(); ++i) {
      Control* close = card->find("card.closeBtn");
      if (close && close->visibleOnStage() && close->takesTaps) tap(*close);
      wait(50);
    }
  }

  void solve() {
    tapCaption("SOLVE");
    wait(2000);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c)
        if (rs().holder.states[r][c] == kHidden) tap(key(rs().holder.letters[r][c]));
    tapCaption("ENTER");
    wait(1200);
  }

  // From the main menu through four rounds to the start of the bonus round, then back to the
  // main menu. A game lost by lives starts again with a swipe up. False when the game did not
  // get there: a bot that lost its way must stop, not play on forever.
  bool playGame() {
    closeAdvert();
    tapCaption("PLAY");
    tapCaption("ARCADE");
    tapCaption("NEW GAME");
    // The first round is dealt after its intro; until then the round count is the last game's.
    wait(1500);
    if (dev->stage.showing() != "game" || rs().round >= in().tuning.totalRounds) return false;
    for (int tries = 0; rs().round < in().tuning.totalRounds; ++tries) {
      if (tries == kMostRounds) return false;
      if (rs().gameType != RoundType::Normal) {
        wait(1200);
        swipe(0, -1);
        wait(2100);
      }
      for (int spin = 0; spin < 3 && !rs().end; ++spin) spinOnce();
      if (rs().end) {  // out of lives
        wait(1200);
        swipe(0, -1);
        wait(2200);
        continue;
      }
      solve();
      swipe(0, 1);
      wait(2000);
    }
    in().shell.gotoMainMenu();
    return true;
  }
  // Rounds played, lost ones included, before a game is given up as lost its way.
  static constexpr int kMostRounds = 64;

  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<GameController> game;
  // The game's own state and facets, for checks and set-ups.
  GameInside in() { return inside(*game); }
};

void BM_FourRoundGame(benchmark::State& state) {
  Bot bot(42);
  std::int64_t games = 0;
  for (auto _ : state) {
    if (!bot.playGame()) {
      state.SkipWithError("the bot's game did not reach the bonus round");
      break;
    }
    bot.dev->sound.takeStarted();
    ++games;
  }
  if (games == 0) return;
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["virtual s/game"] =
      static_cast<double>(bot.dev->scheduler.now()) / 1000.0 / static_cast<double>(games);
}
BENCHMARK(BM_FourRoundGame)->Unit(benchmark::kMillisecond);

// One tick of a turning wheel: the speed is kept in the fastest band, so each 75 ms of virtual
// time runs exactly one tick (a move, a click, a new timer, the slot shown, a reshuffle every
// eighteenth tick).
void BM_WheelTick(benchmark::State& state) {
  Bot bot(7);
  bot.tapCaption("PLAY");
  bot.tapCaption("FREE PLAY");
  bot.tapCaption("NORMAL ROUND");
  bot.tap(bot.g("spinBtn"));
  bot.wait(50);
  for (auto _ : state) {
    bot.rs().speed = 15;
    bot.wait(75);
  }
  benchmark::DoNotOptimize(bot.rs().wheelPos);
  if (bot.rs().speed <= 0) state.SkipWithError("the wheel stopped");
}
BENCHMARK(BM_WheelTick);

}  // namespace
