// The front end measured side by side with its floor in one run, each figure a ratio against
// a floor measured in the same run, with min / median / max over the runs:
//   - start-up: a bare SDL window's first frame against the game's main menu taking taps, and
//     the exit after one frame of each (bare_window, built with the project, is the floor);
//   - the main thread's frame time and the memory after some seconds of a turning wheel, per
//     renderer (the GL one where there is one, SDL's software one), against the bare window's;
//   - the CPU canvas's frame times (p50, p99, max) over 600 frames of the busiest screens: the
//     game screen from its first frame with the wheel spinning, the bonus countdown with a
//     flurry, a solved round's celebration, the gift shop; the floor is writing every pixel of
//     a frame once;
//   - a durable save of the profile against a plain crash-safe replace (temporary file, write,
//     fsync, rename, directory fsync) of the same bytes in the same directory.
// Usage: bench_side_by_side [--runs N] [--spin-seconds S] [--only start|window|cpu|save]
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/app.hpp"
#include "desktop/offscreen.hpp"
#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"
#include "posix/file_store.hpp"
#include "render/skin.hpp"
#include "game/game_inside.hpp"

using namespace glintmoss;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string f = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, f.size(), f) == 0) return std::atol(line.c_str() + f.size());
  return -1;
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::min<double>(
      static_cast<double>(v.size() - 1), std::floor(q * static_cast<double>(v.size() - 1) + 0.5)));
  return v[i];
}

void say(int fd, const std::string& s) {
  if (::write(fd, s.data(), s.size()) < 0) std::perror("write");
}

// "key value key value ..." into a map.
std::map<std::string, double> fields(const std::string& line) {
  std::map<std::string, double> out;
  std::istringstream in(line);
  std::string k;
  double v = 0;
  while (in >> k >> v) out[k] = v;
  return out;
}

// ---- children ----------------------------------------------------------------------------

struct ChildResult {
  double readyMs = -1;  // from the spawn to its first line
  double exitMs = -1;   // from its first line to its end
  std::string text;     // everything it wrote
  bool ok = false;
};

// Runs `args` (argv[0] a path) with a pipe whose write end's number is substituted for "FD".
ChildResult runChild(std::vector<std::string> args, const std::map<std::string, std::string>& env) {
  ChildResult r;
  int fds[2];
  if (::pipe(fds) != 0) return r;
  for (auto& a : args)
    if (a == "FD") a = std::to_string(fds[1]);
  const auto t0 = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  char buf[4096];
  bool first = true;
  Clock::time_point ready{};
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    if (first) {
      ready = Clock::now();
      r.readyMs = std::chrono::duration<double, std::milli>(ready - t0).count();
      first = false;
    }
    r.text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!first) r.exitMs = msSince(ready);
  r.ok = !first && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

void tapCentre(Stage& stage, const char* path) {
  if (Control* c = stage.find(path))
    stage.tapAt(c->stageX() + c->width * c->stageScaleX() / 2,
                c->stageY() + c->height * c->stageScaleY() / 2);
}

std::unique_ptr<App> openApp() {
  AppOptions opts;
  opts.titleMs = 0;
  opts.vsync = false;
  std::string error;
  int code = 0;
  auto app = App::create(opts, error, code);
  if (!app) std::fprintf(stderr, "bench: %s\n", error.c_str());
  return app;
}

// The game as a child: to the main menu taking taps, then the window closed after that one
// frame and the program's own way out.
int childFirstFrame(int fd) {
  const auto t0 = Clock::now();
  auto app = openApp();
  if (!app) return 1;
  const double created = msSince(t0);
  while (!app->started())
    if (!app->frame()) return 1;
  say(fd, "ready\n");
  if (getenv("GLINTMOSS_BENCH_TRACE"))
    std::fprintf(stderr, "created in %.1f ms, the menu drawn %.1f ms later\n", created,
                 msSince(t0) - created);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const auto q0 = Clock::now();
  const int code = app->run();
  if (getenv("GLINTMOSS_BENCH_TRACE")) std::fprintf(stderr, "closed in %.1f ms\n", msSince(q0));
  App::endProcess(code);
}

// The game as a child: the game screen with the wheel turning a slot every few frames for
// `seconds`, at about sixty frames a second; its frame times and memory.
int childSpin(double seconds, int fd) {
  auto app = openApp();
  if (!app) return 1;
  while (!app->started()) app->frame();
  for (int i = 0; i < 3; ++i) {
    tapCentre(app->stage(), "btn01");
    for (int f = 0; f < 40; ++f) app->frame();
  }
  app->stage().swipe(0, -1);
  Control* wheel = app->stage().find("wheel");
  std::vector<double> frameMs;
  const auto start = Clock::now();
  for (int n = 0;; ++n) {
    // A tick every four and a half frames, as a fast spin turns.
    if (wheel && (n % 9 == 0 || n % 9 == 4)) wheel->value = std::fmod(wheel->value + 1, 18);
    const auto t0 = Clock::now();
    if (!app->frame()) break;
    const double spent = msSince(t0);
    frameMs.push_back(spent);
    if (msSince(start) >= seconds * 1000) break;
    if (spent < 15) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  char buf[200];
  std::snprintf(buf, sizeof buf, "frames %zu median_ms %.4f p99_ms %.4f rss_kb %ld peak_kb %ld cpu %d\n",
                frameMs.size(), quantile(frameMs, 0.5), quantile(frameMs, 0.99),
                statusKb("VmRSS"), statusKb("VmHWM"), app->drawsOnTheCpu() ? 1 : 0);
  say(fd, buf);
  return 0;
}

// ---- the parent's measures ----------------------------------------------------------------

struct Series {
  std::vector<double> v;
  void add(double x) { v.push_back(x); }
  std::string str(const char* fmt = "%.3f") const {
    if (v.empty()) return "n/a";
    char a[32], b[32], c[32];
    std::snprintf(a, sizeof a, fmt, *std::min_element(v.begin(), v.end()));
    std::snprintf(b, sizeof b, fmt, quantile(v, 0.5));
    std::snprintf(c, sizeof c, fmt, *std::max_element(v.begin(), v.end()));
    return std::string(a) + " / " + b + " / " + c;
  }
};
std::map<std::string, Series> results;
std::vector<std::string> order;
void record(const std::string& name, double v) {
  if (!results.count(name)) order.push_back(name);
  results[name].add(v);
}

std::string self, bare, fontPath;

// The display server is still busy with a client that has just gone (its window, its GL
// resources) when the next one connects: a start right after another's end takes twice as long
// to open the display. Each start here waits for the server to settle, and the two take turns
// at going first.
void settle() { ::usleep(300 * 1000); }

void measureStart(int run) {
  const std::map<std::string, std::string> env;
  ChildResult b, g;
  const auto startBare = [&] {
    settle();
    b = runChild({bare, fontPath, "first-frame", "FD"}, env);
  };
  const auto startGame = [&] {
    settle();
    g = runChild({self, "--child", "first-frame", "FD"}, env);
  };
  if (run % 2 == 0) {
    startBare();
    startGame();
  } else {
    startGame();
    startBare();
  }
  if (!b.ok || !g.ok) {
    std::fprintf(stderr, "start: a child failed\n");
    return;
  }
  record("start: bare window first frame, ms", b.readyMs);
  record("start: game main menu taking taps, ms", g.readyMs);
  record("start: menu taking taps / bare first frame (<= 1.3)", g.readyMs / b.readyMs);
  record("exit: bare window after one frame, ms", b.exitMs);
  record("exit: game after one frame, ms", g.exitMs);
  record("exit: game / bare (<= 1.3)", g.exitMs / b.exitMs);
}

void measureWindow(double seconds) {
  for (const char* driver : {"opengl", "software"}) {
    const std::map<std::string, std::string> env = {{"SDL_RENDER_DRIVER", driver}};
    settle();
    auto b = runChild({bare, fontPath, "spin", std::to_string(seconds), "FD"}, env);
    settle();
    auto g = runChild({self, "--child", "spin", std::to_string(seconds), "FD"}, env);
    if (!b.ok || !g.ok) {
      std::fprintf(stderr, "window (%s): a child failed\n", driver);
      continue;
    }
    auto bf = fields(b.text), gf = fields(g.text);
    const std::string d = driver;
    record(d + ": bare frame median, ms", bf["median_ms"]);
    record(d + ": game frame median, ms", gf["median_ms"]);
    record(d + ": game frame p99, ms", gf["p99_ms"]);
    record(d + ": frame median game / bare (GL <= 10)", gf["median_ms"] / bf["median_ms"]);
    record(d + ": bare peak RSS, MiB", bf["peak_kb"] / 1024);
    record(d + ": game peak RSS, MiB", gf["peak_kb"] / 1024);
    record(d + ": game RSS after the spin, MiB", gf["rss_kb"] / 1024);
    record(d + ": peak RSS game / bare (<= 1.3)", gf["peak_kb"] / bf["peak_kb"]);
    record(d + ": game drew on the CPU canvas (1 yes)", gf["cpu"]);
  }
}

// 600 frames of a screen on the CPU canvas at sixty a second of game time; `step` runs before
// each frame (taps, the wheel), `from` is the frame measuring starts at.
std::vector<double> cpuFrames(HeadlessDevice& dev, OffscreenRenderer& r, int frames,
                              const std::function<void(int)>& step, double& now) {
  std::vector<double> ms;
  for (int n = 0; n < frames; ++n) {
    step(n);
    now += 1000.0 / 60;
    dev.scheduler.advanceTo(static_cast<std::int64_t>(now));
    const auto t0 = Clock::now();
    r.paint(dev.stage, now, "game", 1.0);  // as the desktop paints with the CPU canvas
    ms.push_back(msSince(t0));
  }
  return ms;
}

void report(const std::string& what, const std::vector<double>& ms, double floor) {
  record("cpu " + what + ": first frame, ms", ms.front());
  record("cpu " + what + ": p50, ms", quantile(ms, 0.5));
  record("cpu " + what + ": p99, ms (< 1.5)", quantile(ms, 0.99));
  record("cpu " + what + ": max, ms (< 4)", *std::max_element(ms.begin(), ms.end()));
  record("cpu " + what + ": p50 / floor", quantile(ms, 0.5) / floor);
}

bool tapCaption(HeadlessDevice& dev, const std::string& caption) {
  Control* found = nullptr;
  dev.stage.showingScreen()->forEach([&](Control& c) {
    const Control* t = c.child("textBox");
    if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == caption) found = &c;
  });
  if (!found) return false;
  tapCentre(dev.stage, found->path().c_str());
  return true;
}

// A solved round's celebration: the accepted letters pop in turn, the flurry, the results card
// sliding in over the dimmed solve row, its figures counting.
void measureCelebration(HeadlessDevice& dev, GameController& g, OffscreenRenderer& r, double& now,
                        double floor) {
  tapCaption(dev, "PLAY");
  cpuFrames(dev, r, 30, [](int) {}, now);
  tapCaption(dev, "FREE PLAY");
  cpuFrames(dev, r, 30, [](int) {}, now);
  tapCaption(dev, "NORMAL ROUND");
  cpuFrames(dev, r, 150, [](int) {}, now);
  tapCentre(dev.stage, "solveBtn");
  cpuFrames(dev, r, 90, [](int) {}, now);
  const auto& board = inside(g).rs.holder;
  const auto& alphabet = inside(g).words.alphabet;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 12; ++col) {
      if (board.states[row][col] != 0) continue;
      const auto key = std::find(alphabet.begin(), alphabet.end(), board.letters[row][col]);
      char name[32];
      std::snprintf(name, sizeof name, "letterPicker.btn%02d",
                    static_cast<int>(key - alphabet.begin()) + 1);
      tapCentre(dev.stage, name);
      cpuFrames(dev, r, 2, [](int) {}, now);
    }
  tapCentre(dev.stage, "enterBtn");
  if (!inside(g).rs.end) std::fprintf(stderr, "cpu: the round was not solved\n");
  report("a solved round's celebration", cpuFrames(dev, r, 600, [](int) {}, now), floor);
}

void measureCpu() {
  std::string error;
  // The floor: every pixel of a frame written once.
  std::vector<std::uint32_t> frame(480 * 800), src(480 * 800, 0xFF102030u);
  std::vector<double> floorMs;
  for (int i = 0; i < 600; ++i) {
    const auto t0 = Clock::now();
    std::memcpy(frame.data(), src.data(), frame.size() * 4);
    src[static_cast<std::size_t>(i)] ^= frame[static_cast<std::size_t>(i) + 1];
    floorMs.push_back(msSince(t0));
  }
  const double floor = std::max(1e-6, quantile(floorMs, 0.5));
  record("cpu floor (one frame's pixels written), ms", floor);

  auto game = [&](std::uint64_t seed, auto&& body) {
    HeadlessDevice dev(seed);
    GameController g(dev.bundle());
    g.startUp();
    auto r = OffscreenRenderer::create(480, 800, 1.0, error);
    if (!r) {
      std::fprintf(stderr, "cpu: %s\n", error.c_str());
      return;
    }
    r->skin() = Skin(true);
    double now = static_cast<double>(dev.scheduler.now());
    // The main menu idles a second first, as a player reads it (the game screen's pictures
    // are made meanwhile).
    auto menu = cpuFrames(dev, *r, 60, [](int) {}, now);
    record("cpu main menu: first frame, ms", menu.front());
    record("cpu main menu while the game screen is prepared: p50, ms", quantile(menu, 0.5));
    record("cpu main menu while the game screen is prepared: max, ms (< 4)",
           *std::max_element(menu.begin() + 1, menu.end()));
    body(dev, g, *r, now);
  };

  // The game screen from its first frame, the wheel spun whenever it can be.
  game(11, [&](HeadlessDevice& dev, GameController& g, OffscreenRenderer& r, double& now) {
    tapCaption(dev, "PLAY");
    cpuFrames(dev, r, 30, [](int) {}, now);
    tapCaption(dev, "ARCADE");
    cpuFrames(dev, r, 30, [](int) {}, now);
    tapCaption(dev, "NEW GAME");
    auto ms = cpuFrames(dev, r, 600, [&](int n) {
      if (n == 5) dev.stage.swipe(0, -1);  // a round's notice, if one is up
      if (n > 60 && inside(g).rs.speed <= 0 && n % 30 == 0) tapCentre(dev.stage, "spinBtn");
    }, now);
    report("game screen spinning", ms, floor);
  });

  // The bonus countdown with a flurry over it.
  game(12, [&](HeadlessDevice& dev, GameController& g, OffscreenRenderer& r, double& now) {
    tapCaption(dev, "PLAY");
    cpuFrames(dev, r, 30, [](int) {}, now);
    tapCaption(dev, "FREE PLAY");
    cpuFrames(dev, r, 30, [](int) {}, now);
    tapCaption(dev, "BONUS ROUND");
    cpuFrames(dev, r, 90, [](int) {}, now);
    tapCentre(dev.stage, "bonus01");
    cpuFrames(dev, r, 150, [](int) {}, now);
    for (char letter : std::string("BCDFHA")) {
      for (std::size_t i = 0; i < 26; ++i)
        if (inside(g).words.alphabet[i] == std::string(1, letter)) {
          char name[32];
          std::snprintf(name, sizeof name, "letterPicker.btn%02zu", i + 1);
          tapCentre(dev.stage, name);
        }
      cpuFrames(dev, r, 20, [](int) {}, now);
    }
    cpuFrames(dev, r, 90, [](int) {}, now);
    if (inside(g).rs.bonusTimerLength <= 0) std::fprintf(stderr, "cpu: the countdown did not start\n");
    auto ms = cpuFrames(dev, r, 600, [&](int n) {
      if (n % 150 == 0) inside(g).particles.addFlurryParticles({"white"}, 5, 480, 800);
    }, now);
    report("bonus countdown with a flurry", ms, floor);
  });

  game(14, [&](HeadlessDevice& dev, GameController& g, OffscreenRenderer& r, double& now) {
    measureCelebration(dev, g, r, now, floor);
  });

  // The gift shop.
  game(13, [&](HeadlessDevice& dev, GameController&, OffscreenRenderer& r, double& now) {
    tapCentre(dev.stage, "btn05");
    if (dev.stage.showing() != "giftShop") std::fprintf(stderr, "cpu: no gift shop\n");
    auto ms = cpuFrames(dev, r, 600, [](int) {}, now);
    report("gift shop", ms, floor);
  });
}

std::string filesystemOf(const fs::path& p) {
  struct statfs s {};
  if (::statfs(p.c_str(), &s) != 0) return "?";
  switch (s.f_type) {
    case 0xEF53: return "ext4 (or ext2/3)";
    case 0x01021994: return "tmpfs";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    case 0x794C7630: return "overlayfs";
    default: {
      char b[32];
      std::snprintf(b, sizeof b, "type 0x%lx", static_cast<unsigned long>(s.f_type));
      return b;
    }
  }
}

// The plain crash-safe replace of `bytes` as `path`: the floor of a durable save.
bool plainReplace(const fs::path& dir, const fs::path& path, const std::string& bytes) {
  std::string tmpl = (dir / "plain.tmp-XXXXXX").string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmpl.c_str(), path.c_str()) == 0;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return ok;
}

void measureSave(const fs::path& base) {
  const fs::path dir = base / "saves";
  fs::create_directories(dir);
  // A real profile: the one a new game saves, after a few rounds' worth of changes.
  auto stores = std::make_shared<HeadlessStores>(dir);
  {
    HeadlessDevice dev(3, stores);
    GameController g(dev.bundle());
    g.startUp();
    dev.stage.deactivate();
  }
  auto store = FileStore::open(dir, "Lanternfold");
  if (store->keys().empty()) store->set("k", Value(1));
  std::vector<double> save, plain;
  for (int i = 0; i < 120; ++i) {
    store->set("benchTick", Value(i));  // a change, so every save writes
    auto t0 = Clock::now();
    store->flush();
    save.push_back(msSince(t0));
    std::ifstream in(store->path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    t0 = Clock::now();
    plainReplace(dir, dir / "plain.json", bytes);
    plain.push_back(msSince(t0));
  }
  record("save: profile save, ms", quantile(save, 0.5));
  record("save: plain crash-safe replace, ms", quantile(plain, 0.5));
  record("save: save / plain replace (<= 1.15)", quantile(save, 0.5) / quantile(plain, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc >= 4 && std::string(argv[1]) == "--child") {
    const std::string mode = argv[2];
    if (mode == "first-frame") return childFirstFrame(std::atoi(argv[3]));
    if (mode == "spin" && argc >= 5) return childSpin(std::atof(argv[3]), std::atoi(argv[4]));
    return 2;
  }
  int runs = 5;
  double seconds = 10;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--spin-seconds") seconds = std::atof(argv[i + 1]);
    if (a == "--only") only = argv[i + 1];
  }
  self = fs::canonical("/proc/self/exe").string();
  bare = (fs::path(self).parent_path() / "bare_window").string();
  std::string error;
  auto files = findFonts(error);
  if (!files) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return 1;
  }
  fontPath = files->regular;
  // Never the player's own profile.
  char dir[] = "/tmp/glintmoss-side-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  setenv("XDG_DATA_HOME", dir, 1);

  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
    if (only.empty() || only == "start") measureStart(run);
    if (only.empty() || only == "window") measureWindow(seconds);
    if (only.empty() || only == "cpu") measureCpu();
    if (only.empty() || only == "save") measureSave(dir);
  }
  std::printf("%d runs side by side; video %s; saves on %s (%s)\n", runs,
              getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "default", dir,
              filesystemOf(dir).c_str());
  std::printf("%-62s %s\n", "measure", "min / median / max");
  for (const auto& name : order) std::printf("%-62s %s\n", name.c_str(), results[name].str().c_str());
  fs::remove_all(dir);
  return 0;
}
