// Front-end benchmarks. Medians: --benchmark_repetitions=9 --benchmark_report_aggregates_only.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "desktop/app.hpp"
#include "desktop/offscreen.hpp"
#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"
#include "render/skin.hpp"

using namespace glintmoss;

namespace {

void tapCentre(Stage& stage, const std::string& path) {
  if (Control* c = stage.find(path))
    stage.tapAt(c->stageX() + c->width / 2, c->stageY() + c->height / 2);
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

std::unique_ptr<App> openApp(double titleMs) {
  AppOptions opts;
  opts.titleMs = titleMs;
  opts.vsync = false;  // measure the work, not the display's refresh
  std::string error;
  int code = 0;
  auto app = App::create(opts, error, code);
  if (!app) std::fprintf(stderr, "bench: %s\n", error.c_str());
  return app;
}

// The resident memory of the game running: main menu, then a round on the game screen. Each
// measure is taken in a fresh child process, so repetitions do not add up.
void BM_ResidentMemoryOfTheRunningGame(benchmark::State& state) {
  double mb = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      double rss = -1;
      if (auto app = openApp(0)) {
        while (!app->started()) app->frame();
        for (const char* b : {"btn01", "btn01", "btn01"}) {
          tapCentre(app->stage(), b);
          for (int i = 0; i < 20; ++i) app->frame();
        }
        for (int i = 0; i < 30; ++i) app->frame();
        rss = residentMegabytes();
      }
      if (write(fds[1], &rss, sizeof rss) != sizeof rss) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    double rss = -1;
    if (read(fds[0], &rss, sizeof rss) != sizeof rss) rss = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (rss < 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    mb = rss;
  }
  state.counters["resident_MB"] = mb;
}
BENCHMARK(BM_ResidentMemoryOfTheRunningGame)->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to the first frame on the screen (the title card): window, renderer, fonts,
// devices and the game object.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto app = openApp(1000);
    if (!app) {
      state.SkipWithError("no window");
      return;
    }
    app->frame();
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// From nothing to the main menu's first frame when no title card holds it back: adds the sound
// synthesis and the game's start-up.
void BM_StartUpToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto app = openApp(0);
    if (!app) {
      state.SkipWithError("no window");
      return;
    }
    while (!app->started()) app->frame();
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_StartUpToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of the game screen offscreen (software renderer, 480 x 800): a full board face up
// and the wheel turning a slot every few frames.
void BM_RenderGameScreenFullBoardTurningWheel(benchmark::State& state) {
  HeadlessDevice dev(3);
  GameController game(dev.bundle());
  game.startUp();
  for (const char* b : {"btn01", "btn01", "btn01"}) {
    tapCentre(dev.stage, b);
    dev.scheduler.advance(3000);
  }
  dev.stage.swipe(0, -1);  // a round notice, if one is up, goes
  dev.scheduler.advance(3000);
  const char* phrase = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AT DAWN";
  for (int i = 1; i <= 36; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "tile%02d", i);
    if (Control* t = dev.stage.find(name)) {
      t->setLook(2);
      t->text = std::string(1, phrase[(i - 1) % 40] == ' ' ? 'E' : phrase[(i - 1) % 40]);
    }
  }
  std::string error;
  auto r = OffscreenRenderer::create(480, 800, 1.0, error);
  if (!r) {
    state.SkipWithError(error.c_str());
    return;
  }
  r->skin() = Skin(true);
  Control* wheel = dev.stage.find("wheel");
  double now = 0;
  int frame = 0;
  for (auto _ : state) {
    if (wheel && ++frame % 5 == 0) wheel->value = static_cast<double>((frame / 5) % 18);
    r->paint(dev.stage, now);
    now += 1000.0 / 60;
  }
}
BENCHMARK(BM_RenderGameScreenFullBoardTurningWheel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless machines: SDL's dummy drivers. Never touch the player's own profile.
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  char dir[] = "/tmp/glintmoss-bench-XXXXXX";
  if (mkdtemp(dir)) setenv("XDG_DATA_HOME", dir, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
