// Every frame of every recorded game painted on the CPU canvas at 480 x 800, as the desktop
// paints them: the games replay through the driver's line protocol, each `wait` cut into frames
// of a sixtieth of a second with one paint a frame (the game screen's pictures made ahead on
// the menus, as the desktop does). Reports the median, p99 and maximum frame, the frames over
// 4 ms and where the slowest ones were; then the first game-screen frame when the menus are
// tapped straight through after the opening card. The answers are checked against the
// recordings as they go, so painting is seen to change nothing the game answers.
//
//   build/bench/bench_recorded_frames [--runs N] [--only NAME] [--dir tests/recorded]
//                                     [--worst K] [--shots DIR [--every N]]
//
// --shots keeps every Nth frame (default 1000) as DIR/NAME-FRAME.ppm, to compare two builds'
// pictures (tools/compare_frames.py).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/layouts.hpp"
#include "desktop/offscreen.hpp"
#include "desktop/soft_canvas.hpp"
#include "headless/driver.hpp"
#include "render/canvas.hpp"
#include "render/skin.hpp"

using namespace glintmoss;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kPrepareMs = 1.0;     // as the desktop: pictures made ahead this far into a frame
constexpr double kOpeningMs = 1000.0;  // the opening card's length, as the desktop's default
constexpr double kTooSlowMs = 4.0;

std::string lookName;    // --look NAME:MS: the frame of recording NAME at game time MS ...
double lookAt = -1;
int lookRepeat = 0;      // ... painted again this many times (for a profiler), kept as a PNG
fs::path shotsDir;       // where frames are kept, when asked
long shotsEvery = 1000;  // every how many frames of a recording

// The last frame as a binary PPM.
void keepFrame(const OffscreenRenderer& r, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << r.pixelWidth() << " " << r.pixelHeight() << "\n255\n";
  std::string rowBytes;
  for (int y = 0; y < r.pixelHeight(); ++y) {
    rowBytes.clear();
    for (int x = 0; x < r.pixelWidth(); ++x) {
      const unsigned v = r.pixel(x, y);
      rowBytes += static_cast<char>((v >> 16) & 0xFF);
      rowBytes += static_cast<char>((v >> 8) & 0xFF);
      rowBytes += static_cast<char>(v & 0xFF);
    }
    out << rowBytes;
  }
}

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The CPU time of this thread, ms: on a shared machine a frame's wall time also holds the
// time another process had the core.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Moment {
  double ms = 0, cpuMs = 0;
  std::string where;  // recording:line command, game time, screen
};

std::vector<std::string> readLines(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool isCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word)) return false;
  return word[0] != '#' && word != "shot";
}

std::unique_ptr<OffscreenRenderer> newRenderer() {
  std::string error;
  auto r = OffscreenRenderer::create(480, 800, 1.0, error);
  if (!r) {
    std::fprintf(stderr, "bench_recorded_frames: %s\n", error.c_str());
    std::exit(2);
  }
  r->skin() = Skin(true);
  // As the desktop's canvas: a frame keeps a quarter of a stage of new pictures at most.
  if (auto* soft = dynamic_cast<SoftCanvas*>(&r->canvas()))
    soft->setMadePerFrame(SoftCanvas::kLiveMadePerFrame);
  return r;
}

// The opening card's frames, as the desktop paints them: the game starts after the card, so
// its own screens do not exist yet; the game screen's pictures and texts are made ahead from a
// layout of its own, built on the card's second frame (under a millisecond) and painted ahead
// from the third on. Returns the slowest after the first (which is the process's first frame: its fonts opened, its
// first texts rendered) in thread CPU time.
double openingFirst = 0;  // the slowest first frame of an opening card, the process's first

double openingCard(OffscreenRenderer& r) {
  double worst = 0;
  std::unique_ptr<Stage> ahead;
  for (double t = 0; t < kOpeningMs; t += kFrameMs) {
    const double c0 = threadCpuMs();
    r.draw([&](Canvas& c) {
      r.skin().paintTitleCard(c, 480, 800, t / kOpeningMs);
      if (ahead) {
        r.skin().prepare(c, *ahead, "game", t, kPrepareMs);
      } else if (t > 0) {
        ahead = std::make_unique<Stage>(480, 800);
        buildScreens(*ahead);
      }
    });
    (t > 0 ? worst : openingFirst) = std::max(t > 0 ? worst : openingFirst, threadCpuMs() - c0);
  }
  return worst;
}

// A recording replayed with a paint every frame.
struct Replay {
  std::string name;
  std::vector<Moment>& frames;
  double& openingWorst;
  Driver& driver;
  std::unique_ptr<OffscreenRenderer> r;
  double nextFrame = 0;
  long painted = 0;

  // A new process: a new canvas behind a new opening card.
  void boot() {
    r = newRenderer();
    openingWorst = std::max(openingWorst, openingCard(*r));
    nextFrame = static_cast<double>(driver.device().scheduler.now()) + kFrameMs;
  }

  // The frame at --look, kept as a PNG and painted again --repeat times.
  void look(const Stage& stage) {
    if (name != lookName || std::abs(nextFrame - lookAt) >= kFrameMs / 2) return;
    (void)r->savePng("/tmp/bench_recorded_frames-look.png");
    const double c1 = threadCpuMs();
    for (int n = 0; n < lookRepeat; ++n) r->paint(stage, nextFrame, "game", kPrepareMs);
    if (lookRepeat > 0)
      std::printf("the frame at %s:%.0f again: %.3f ms CPU a paint\n", name.c_str(), nextFrame,
                  (threadCpuMs() - c1) / lookRepeat);
  }

  // One frame at nextFrame, timed, with where it was.
  void paintFrame(std::size_t line, const std::string& command) {
    HeadlessDevice& dev = driver.device();
    dev.scheduler.advanceTo(static_cast<std::int64_t>(nextFrame));
    const auto runs = r->rasterized();
    const auto pictures = r->cachedPictures();
    const double c0 = threadCpuMs();
    const auto t0 = Clock::now();
    r->paint(dev.stage, nextFrame, "game", kPrepareMs);
    const double took = msSince(t0), cpu = threadCpuMs() - c0;
    char where[320];
    std::snprintf(where, sizeof where,
                  "%s:%zu %s, at %.0f ms, on %s (%.3f ms CPU; %lu new text runs, %+ld pictures)",
                  name.c_str(), line, command.c_str(), nextFrame, dev.stage.showing().c_str(), cpu,
                  static_cast<unsigned long>(r->rasterized() - runs),
                  static_cast<long>(r->cachedPictures()) - static_cast<long>(pictures));
    frames.push_back({took, cpu, where});
    look(dev.stage);
    if (!shotsDir.empty() && ++painted % shotsEvery == 0)
      keepFrame(*r, shotsDir / (name + "-" + std::to_string(painted) + ".ppm"));
    nextFrame += kFrameMs;
  }

  // A command's answer; a wait is cut into frames, each painted.
  std::string answer(std::size_t line, const std::string& command) {
    long ms = -1;
    if (std::sscanf(command.c_str(), "wait %ld", &ms) != 1 || ms < 0) {
      std::string said = driver.handle(command);
      if (command == "restart") boot();
      return said;
    }
    const auto until = driver.device().scheduler.now() + ms;
    while (nextFrame <= static_cast<double>(until)) paintFrame(line, command);
    return driver.handle("wait " + std::to_string(until - driver.device().scheduler.now()));
  }
};

// One recorded game with a paint every frame; the frames' times are added to `frames`.
// Returns false when an answer differs from the recording.
bool replay(const fs::path& dir, const std::string& name, std::vector<Moment>& frames,
            double& openingWorst) {
  const auto script = readLines(dir / (name + ".script"));
  const auto answers = readLines(dir / (name + ".answers"));
  std::uint64_t seed = 1;
  if (!script.empty()) std::sscanf(script.front().c_str(), "# seed %lu", &seed);
  Driver::Options options;
  options.seed = seed;
  Driver driver(options);
  Replay play{name, frames, openingWorst, driver, nullptr};
  play.boot();
  std::size_t answered = 0;
  bool alike = true;
  for (std::size_t i = 1; i < script.size() && !driver.finished(); ++i) {
    if (!isCommand(script[i])) continue;
    const std::string said = play.answer(i + 1, script[i]);
    if ((answered >= answers.size() || said != answers[answered]) && alike) {
      std::fprintf(stderr, "%s.script:%zu %s: the answer differs from the recording\n",
                   name.c_str(), i + 1, script[i].c_str());
      alike = false;
    }
    ++answered;
  }
  return alike && answered == answers.size();
}

Control* byCaption(Stage& stage, const std::string& caption) {
  Control* found = nullptr;
  stage.showingScreen()->forEach([&](Control& c) {
    const Control* t = c.child("textBox");
    if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == caption) found = &c;
  });
  return found;
}

// After the opening card, PLAY, ARCADE and NEW GAME each tapped on the next frame: the thread
// CPU time of the game screen's first frame (and the slowest of the menus' frames before it).
double straightThrough(double& menusWorst, double& openingWorst) {
  Driver::Options options;
  options.seed = 5;
  Driver driver(options);
  HeadlessDevice& dev = driver.device();
  auto r = newRenderer();
  openingWorst = std::max(openingWorst, openingCard(*r));
  double now = static_cast<double>(dev.scheduler.now());
  unsigned long runs = 0;
  long pictures = 0;
  auto frame = [&] {
    now += kFrameMs;
    dev.scheduler.advanceTo(static_cast<std::int64_t>(now));
    runs = static_cast<unsigned long>(r->rasterized());
    pictures = static_cast<long>(r->cachedPictures());
    const double c0 = threadCpuMs();
    r->paint(dev.stage, now, "game", kPrepareMs);
    runs = static_cast<unsigned long>(r->rasterized()) - runs;
    pictures = static_cast<long>(r->cachedPictures()) - pictures;
    return threadCpuMs() - c0;
  };
  menusWorst = 0;
  for (const char* caption : {"PLAY", "ARCADE", "NEW GAME"}) {
    menusWorst = std::max(menusWorst, frame());
    Control* c = byCaption(dev.stage, caption);
    if (!c) {
      std::fprintf(stderr, "straight through: no %s on %s\n", caption, dev.stage.showing().c_str());
      return -1;
    }
    dev.stage.tapAt(c->stageX() + c->width / 2, c->stageY() + c->height / 2);
    dev.scheduler.runDue();
  }
  double first = 0;
  // The game screen can take a frame or two to show (a notice, a slide).
  for (int n = 0; n < 5; ++n) {
    const double ms = frame();
    if (dev.stage.showing() == "game") {
      first = ms;
      std::printf("  the first game-screen frame: %lu new text runs, %+ld pictures\n", runs,
                  pictures);
      break;
    }
  }
  return first;
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::min(v.size() - 1, i == 0 ? 0 : i - 1)];
}

std::string spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  char b[96];
  std::snprintf(b, sizeof b, "%.3f / %.3f / %.3f", v.front(), v[v.size() / 2], v.back());
  return b;
}

struct Settings {
  int runs = 1, worstShown = 5, straight = 0;
  std::string only;
  fs::path dir = GLINTMOSS_SOURCE_DIR "/tests/recorded";
};

// The command line into settings (and the file-wide --look and --shots ones); false on a
// mistake.
bool readSettings(int argc, char** argv, Settings& set) {
  for (int i = 1; i < argc; i += 2) {
    const std::string k = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[i + 1];
    if (k == "--runs") set.runs = std::max(1, std::atoi(v.c_str()));
    else if (k == "--only") set.only = v;
    else if (k == "--dir") set.dir = v;
    else if (k == "--worst") set.worstShown = std::max(0, std::atoi(v.c_str()));
    else if (k == "--straight") set.straight = std::max(1, std::atoi(v.c_str()));
    else if (k == "--shots") shotsDir = v;
    else if (k == "--every") shotsEvery = std::max(1, std::atoi(v.c_str()));
    else if (k == "--repeat") lookRepeat = std::atoi(v.c_str());
    else if (k == "--look") {
      lookName = v.substr(0, v.find(':'));
      lookAt = std::atof(v.substr(v.find(':') + 1).c_str());
    } else {
      return false;
    }
  }
  return true;
}

// One run over every recording, printed; its figures added to `figures`.
bool runOnce(int run, const Settings& set, const std::vector<std::string>& names,
             std::map<std::string, std::vector<double>>& figures) {
  std::vector<Moment> frames;
  double openingWorst = 0, menusWorst = 0;
  // First, as in a new process: what the desktop does first.
  const double first = straightThrough(menusWorst, openingWorst);
  bool alike = true;
  for (const auto& name : names) alike = replay(set.dir, name, frames, openingWorst) && alike;
  if (frames.empty()) return alike;
  std::vector<double> ms, cpu;
  for (const auto& f : frames) {
    ms.push_back(f.ms);
    cpu.push_back(f.cpuMs);
  }
  const auto over = [](const std::vector<double>& v) {
    return static_cast<double>(std::count_if(v.begin(), v.end(), [](double x) { return x > kTooSlowMs; }));
  };
  std::vector<std::size_t> order(frames.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto shown = std::min<std::size_t>(static_cast<std::size_t>(set.worstShown), order.size());
  // The slowest by the thread's CPU, which the figures go by: on a busy machine the slowest
  // by wall time are the frames another process had the core in.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [&](auto a, auto b) { return frames[a].cpuMs > frames[b].cpuMs; });
  std::printf("run %d: %zu frames, median %.3f ms, p99 %.3f ms, max %.3f ms, %.0f over 4 ms\n",
              run + 1, frames.size(), quantile(ms, 0.5), quantile(ms, 0.99),
              *std::max_element(ms.begin(), ms.end()), over(ms));
  for (std::size_t k = 0; k < shown; ++k)
    std::printf("  %.3f ms  %s\n", frames[order[k]].ms, frames[order[k]].where.c_str());
  std::printf("  first game-screen frame, menus tapped straight through: %.3f ms CPU "
              "(menus' frames before it at most %.3f ms; opening card at most %.3f ms)\n",
              first, menusWorst, openingWorst);
  std::fflush(stdout);
  figures["frame median, ms"].push_back(quantile(ms, 0.5));
  figures["frame p99, ms (<= 1.2)"].push_back(quantile(ms, 0.99));
  figures["frame max, ms (< 4)"].push_back(frames[order[0]].ms);
  figures["frames over 4 ms (0)"].push_back(over(ms));
  figures["frame CPU median, ms"].push_back(quantile(cpu, 0.5));
  figures["frame CPU p99, ms"].push_back(quantile(cpu, 0.99));
  figures["frame CPU max, ms"].push_back(*std::max_element(cpu.begin(), cpu.end()));
  figures["frames over 4 ms of CPU"].push_back(over(cpu));
  figures["first game-screen frame straight through, ms CPU (< 4)"].push_back(first);
  figures["opening card frame max after its first, ms CPU (< 4)"].push_back(openingWorst);
  figures["opening card's first frame max, ms CPU"].push_back(openingFirst);
  openingFirst = 0;
  return alike;
}

}  // namespace

int main(int argc, char** argv) {
  Settings set;
  if (!readSettings(argc, argv, set)) {
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--only NAME] [--dir DIR] [--worst K] [--shots DIR "
                 "[--every N]] [--look NAME:MS [--repeat N]] [--straight N]\n",
                 argv[0]);
    return 2;
  }
  if (set.straight > 0) {
    // Only the straight-through start, N times (for a profiler).
    for (int n = 0; n < set.straight; ++n) {
      double menus = 0, opening = 0;
      std::printf("%.3f ms CPU\n", straightThrough(menus, opening));
    }
    return 0;
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(set.dir))
    if (e.path().extension() == ".script" && (set.only.empty() || e.path().stem() == set.only))
      names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    std::fprintf(stderr, "no recordings in %s\n", set.dir.c_str());
    return 2;
  }
  std::map<std::string, std::vector<double>> figures;
  bool allAlike = true;
  for (int run = 0; run < set.runs; ++run) allAlike = runOnce(run, set, names, figures) && allAlike;
  std::printf("\nmin / median / max over %d run(s):\n", set.runs);
  for (const auto& [k, v] : figures) std::printf("  %-56s %s\n", k.c_str(), spread(v).c_str());
  std::printf("every answer as recorded: %s\n", allAlike ? "yes" : "NO");
  return allAlike ? 0 : 1;
}
