#pragma once
// Plays the game on the headless device the way a player does: taps on the centres of
// controls (the topmost control there receives them), swipes, waits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "headless/inspect.hpp"
#include "model/rules.hpp"
#include "headless/headless_device.hpp"

namespace glintmoss::testing {

// A control of the game screen (or the overlay) by its dotted path, for checks.
inline Control& gameControl(GameController& game, const std::string& path) {
  Control* root = game.stage().screen("game");
  Control* c = root ? root->find(path) : nullptr;
  if (!c) c = game.stage().overlay().find(path);
  if (!c) {
    ADD_FAILURE() << "no control game." << path;
    return game.stage().overlay();
  }
  return *c;
}

// The names the driver shows for round types, game modes and wheel symbols.
inline std::string typeName(RoundType t) { return roundTypeName(t); }
inline std::string modeName(GameMode m) { return gameModeName(m); }
inline std::string symbolName(WheelSymbol s) { return wheelSymbolName(s); }
inline WheelSymbol symbolByName(const std::string& name) {
  for (WheelSymbol s : {WheelSymbol::Respin, WheelSymbol::Increase, WheelSymbol::Decrease})
    if (name == wheelSymbolName(s)) return s;
  return WheelSymbol::None;
}
inline std::vector<std::string> flowNames(const std::vector<RoundType>& flow) {
  std::vector<std::string> out;
  for (RoundType t : flow) out.emplace_back(roundTypeName(t));
  return out;
}

// A small catalogue whose phrases show the cases a test needs.
inline Catalogue fixtureCatalogue() {
  Catalogue c;
  c.puzzles = {{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"},
               {"LANTERN"},
               {"SILVER MOON"},
               {"A QUIET HARBOR AT DAWN"},
               {"BLUEBERRY PANCAKES"},
               {"TWO OLD OWLS SAT ON A BRANCH"}};
  c.bonusPuzzles = {{"THING", "MOSS GLOW"}};
  return c;
}

class Player {
 public:
  explicit Player(std::uint64_t seed = 7, std::shared_ptr<HeadlessStores> stores = nullptr,
                  bool fixture = true)
      : dev(std::make_unique<HeadlessDevice>(seed, std::move(stores))),
        game(std::make_unique<GameController>(dev->bundle())) {
    game->startUp();
    if (fixture) in().catalogue = fixtureCatalogue();
  }

  // Ends this "process" without a save and starts a new one on the same store.
  void restart(bool fixture = true) {
    auto stores = dev->stores;
    game.reset();
    dev = std::make_unique<HeadlessDevice>(++seed_, stores);
    game = std::make_unique<GameController>(dev->bundle());
    game->startUp();
    if (fixture) in().catalogue = fixtureCatalogue();
  }

  Control& control(const std::string& path) {
    Control* c = dev->stage.find(path);
    if (!c) ADD_FAILURE() << "no control " << path;
    return c ? *c : dev->stage.overlay();
  }
  // Taps the centre of a control; true when a handler took it.
  bool tap(const std::string& path) {
    Control& c = control(path);
    TapResult r = dev->stage.tapAt(c.stageX() + c.width * c.stageScaleX() / 2,
                                   c.stageY() + c.height * c.stageScaleY() / 2);
    dev->scheduler.runDue();
    return r.handled;
  }
  // Taps the showing control whose caption is the text.
  bool tapCaption(const std::string& caption) {
    Control* found = nullptr;
    dev->stage.showingScreen()->forEach([&](Control& c) {
      const Control* t = c.child("textBox");
      if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == caption) found = &c;
    });
    if (!found) {
      ADD_FAILURE() << "no button " << caption;
      return false;
    }
    return tap(found->path());
  }
  void swipe(int dx, int dy) {
    dev->stage.swipe(dx, dy);
    dev->scheduler.runDue();
  }
  void wait(std::int64_t ms) { dev->scheduler.advance(ms); }
  void draws(std::initializer_list<double> vs) {
    for (double v : vs) dev->random.queue(v);
  }
  std::vector<std::string> sounds() { return dev->sound.takeStarted(); }
  RoundState& rs() { return in().rs; }
  Profile& profile() { return in().profile; }
  std::string screen() const { return dev->stage.showing(); }
  std::string feedback() { return gameControl(*game, "feedbackBox").text; }

  // From the main menu to the first round of a new arcade game, the wheel ready.
  void newArcadeGame() {
    tapCaption("PLAY");
    tapCaption("ARCADE");
    tapCaption("NEW GAME");
  }
  // Swipes a round's notice away when there is one and waits until the wheel is ready.
  void dismissNotice() {
    if (typeName(rs().gameType) == "crazyWheel" || typeName(rs().gameType) == "respin")
      swipe(0, -1);
    wait(2500);
  }
  // Leaves the round through the quit dialog.
  void quitRound() {
    dismissNotice();
    tap("closeBtn");
    tapCaption("YES");
  }
  // Every fifth round result of a run may bring the full-screen advert, which takes every tap
  // and swipe: closes it by its X when it is up; true when it was.
  bool closeAdvert() {
    if (!dev->ads.interstitialShowing()) return false;
    return tap("interstitial.card.closeBtn");
  }
  void freePlayRound(const std::string& caption) {
    tapCaption("PLAY");
    tapCaption("FREE PLAY");
    tapCaption(caption);
  }

  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<GameController> game;
  // The game's own state and facets, for checks and set-ups.
  GameInside in() { return inside(*game); }

 private:
  std::uint64_t seed_ = 100;
};

// Invariants any test can check after any event: returns "" or what is wrong.
std::string invariantProblems(GameController& game);

}  // namespace glintmoss::testing
