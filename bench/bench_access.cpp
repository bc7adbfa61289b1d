// What the screen reader's layer costs a frame: describing the game screen with the wheel
// turning (what the page does at most every few frames while the stage moves), and the check
// of a screen at rest, whose description comes out the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "access/layer.hpp"
#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "headless/headless_device.hpp"

using namespace glintmoss;

namespace {

struct Round {
  Round()
      : dev(std::make_unique<HeadlessDevice>(5)),
        game(std::make_unique<GameController>(dev->bundle())) {
    game->startUp();
    for (const char* caption : {"PLAY", "FREE PLAY", "NORMAL ROUND"}) {
      tapCaption(caption);
      dev->scheduler.advance(2000);
    }
    dev->scheduler.advance(1000);
  }
  void tapCaption(const std::string& caption) {
    Control* found = nullptr;
    dev->stage.showingScreen()->forEach([&](Control& c) {
      const Control* t = c.child("textBox");
      if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == caption) found = &c;
    });
    if (!found) return;
    dev->stage.tapAt(found->stageX() + found->width / 2, found->stageY() + found->height / 2);
    dev->scheduler.runDue();
  }
  const std::vector<std::string>& used() { return GameInside(*game).rs.usedLetters; }
  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<GameController> game;
};

// The game screen with the wheel ready: the description made and written as JSON.
void BM_DescribeGameScreen(benchmark::State& state) {
  Round r;
  for (auto _ : state) {
    AccessDescription d = describeStage(r.dev->stage, r.used());
    std::string json = accessJson(d);
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_DescribeGameScreen);

// A frame of the turning wheel and the layer's check of it (unchanged: no new generation).
void BM_LayerCheckWhileTheWheelTurns(benchmark::State& state) {
  Round r;
  AccessLayer layer;
  Control* hub = r.dev->stage.find("spinBtn");
  r.dev->stage.tapAt(hub->stageX() + hub->width / 2, hub->stageY() + hub->height / 2);
  r.dev->scheduler.runDue();
  for (auto _ : state) {
    r.dev->scheduler.advance(16);
    benchmark::DoNotOptimize(layer.update(r.dev->stage, r.used()));
  }
}
BENCHMARK(BM_LayerCheckWhileTheWheelTurns)->Iterations(600);

}  // namespace
