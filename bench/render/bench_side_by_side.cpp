// The shipped game measured side by side with its floor in one run, each figure against a floor
// measured in the same run, with min / median / max over the runs:
//   - the real program (build/glintmoss) as a player starts it, its opening card and vsync
//     included, against bare_window (a bare SDL2 + SDL_ttf window, built with the project),
//     both under the display server with frame_shim preloaded to time their frames: the first
//     frame; a tap on the steady main menu to the frame that answers it; the end by quit (the
//     game's EXIT, the bare window's own quit click), by SIGTERM and by the window's close;
//   - a session per renderer (GL, SDL's software one: the CPU canvas): the game played by real
//     input through the X server (XTest) over and over (the gift shop, help, a free-play round
//     with real spins and letters, a bonus round's envelope, letters and countdown) for
//     --session-seconds, the bare window for as long: frame times (wall from the end of the
//     wait to the present, the main thread's CPU, the process's CPU), peak, end-of-session and
//     growth of the resident memory;
//   - the CPU canvas's frame times (p50, p99, max) over 600 frames of the busiest screens
//     offscreen: the game screen from its first frame with the wheel spinning, the bonus
//     countdown with a flurry, a solved round's celebration, the gift shop; the floor is
//     writing every pixel of a frame once;
//   - a durable save of the profile against a plain crash-safe replace (temporary file, write,
//     fsync, rename, directory fsync) of the same bytes in the same directory.
// Usage (under a display: xvfb-run -a -s "-screen 0 1280x1024x24"):
//   bench_side_by_side [--runs N] [--session-seconds S] [--only start|session|cpu|save] [--verbose]
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/app.hpp"
#include <SDL_image.h>
#include "desktop/offscreen.hpp"
#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"
#include "posix/file_store.hpp"
#include "render/skin.hpp"
#include "game/game_inside.hpp"

// The X client library last: its macros (None, Status, True...) would break the game's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace glintmoss;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::min<double>(
      static_cast<double>(v.size() - 1), std::floor(q * static_cast<double>(v.size() - 1) + 0.5)));
  return v[i];
}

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

void tapCentre(Stage& stage, const char* path) {
  if (Control* c = stage.find(path))
    stage.tapAt(c->stageX() + c->width * c->stageScaleX() / 2,
                c->stageY() + c->height * c->stageScaleY() / 2);
}

// The display server is still busy with a client that has just gone (its window, its GL
// resources) when the next one connects: a start right after another's end takes twice as long
// to open the display. Each start here waits for the server to settle, and the two programs
// take turns at going first.
void settle() { ::usleep(300 * 1000); }

// ---- the shipped program under the display server -----------------------------------------

std::string gameProgram, bareProgram, shimLibrary, fontPath;

// XTest's three calls, from the X server's own client library (opened at run time: only the
// library is installed, not its headers).
struct XTest {
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Button = int (*)(Display*, unsigned, Bool, unsigned long);
  using KeyFn = int (*)(Display*, unsigned, Bool, unsigned long);
  Motion motion = nullptr;
  Button button = nullptr;
  KeyFn key = nullptr;
  bool open() {
    void* lib = ::dlopen("libXtst.so.6", RTLD_NOW);
    if (!lib) return false;
    motion = reinterpret_cast<Motion>(::dlsym(lib, "XTestFakeMotionEvent"));
    button = reinterpret_cast<Button>(::dlsym(lib, "XTestFakeButtonEvent"));
    key = reinterpret_cast<KeyFn>(::dlsym(lib, "XTestFakeKeyEvent"));
    return motion && button && key;
  }
};

Display* display = nullptr;
XTest xtest;

struct Frame {
  double mono = 0, busy = 0, thread = 0, process = 0;
  bool up = false;
  unsigned row = 0;
};

double monoMs() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

long procKb(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string f = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, f.size(), f) == 0) return std::atol(line.c_str() + f.size());
  return -1;
}

// A program started with the frame timer preloaded; its frames are read on a thread of ours.
class Child {
 public:
  Child(const std::vector<std::string>& argv, std::map<std::string, std::string> env) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    env["LD_PRELOAD"] = shimLibrary;
    env["GLINTMOSS_SHIM_FD"] = std::to_string(fds[1]);
    spawned_ = monoMs();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { read(fd); });
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      end();
    }
    if (reader_.joinable()) reader_.join();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  double spawned() const { return spawned_; }
  std::vector<Frame> frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }
  std::size_t frameCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
  }
  // Waits for the first frame (false after `ms`).
  bool waitFirstFrame(double ms) {
    for (const double t0 = monoMs(); monoMs() - t0 < ms; ::usleep(500))
      if (frameCount() > 0) return true;
    return false;
  }
  // Waits for the process's end; its wall time from now, or -1 after `ms` (then it is killed).
  double end(double ms = 10000) {
    const double t0 = monoMs();
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (monoMs() - t0 > ms) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        ended_ = true;
        return -1;
      }
      ::usleep(200);
    }
    ended_ = true;
    status_ = status;
    return monoMs() - t0;
  }
  bool endedWell() const { return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

 private:
  void read(int fd) {
    std::string pending;
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<std::size_t>(n));
      std::size_t at = 0;
      for (std::size_t nl; (nl = pending.find('\n', at)) != std::string::npos; at = nl + 1) {
        Frame f;
        int up = 0;
        if (std::sscanf(pending.c_str() + at, "f %lf %lf %lf %lf %d %u", &f.mono, &f.busy,
                        &f.thread, &f.process, &up, &f.row) == 6) {
          f.up = up != 0;
          std::lock_guard<std::mutex> lock(mutex_);
          frames_.push_back(f);
        }
      }
      pending.erase(0, at);
    }
    ::close(fd);
  }

  pid_t pid_ = -1;
  double spawned_ = 0;
  bool ended_ = false;
  int status_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<Frame> frames_;
};

// The child's top-level window, by the process id SDL puts on it.
Window windowOf(pid_t pid, double waitMs = 3000) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  for (const double t0 = monoMs(); monoMs() - t0 < waitMs; ::usleep(2000)) {
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &kids, &n)) continue;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, kids[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                             &items, &after, &data) == Success &&
          data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display, kids[i], &a) && a.map_state == IsViewable) found = kids[i];
      }
      if (data) XFree(data);
    }
    if (kids) XFree(kids);
    if (found) return found;
  }
  return 0;
}

// Where a stage point of the game (480 x 800, fitted and centred) is on the screen.
struct Place {
  Window window = 0;
  int x = 0, y = 0, w = 0, h = 0;
  bool find(pid_t pid) {
    window = windowOf(pid);
    if (!window) return false;
    XWindowAttributes a{};
    XGetWindowAttributes(display, window, &a);
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    w = a.width;
    h = a.height;
    return true;
  }
  void stage(double sx, double sy, int& rx, int& ry) const {
    const double scale = std::min(w / 480.0, h / 800.0);
    rx = x + static_cast<int>(std::lround((w - 480 * scale) / 2 + sx * scale));
    ry = y + static_cast<int>(std::lround((h - 800 * scale) / 2 + sy * scale));
  }
};

// A tap at a stage point; when the release was sent (a control answers the release).
double click(const Place& p, double sx, double sy) {
  int x = 0, y = 0;
  p.stage(sx, sy, x, y);
  xtest.motion(display, -1, x, y, 0);
  xtest.button(display, 1, True, 0);
  XFlush(display);
  ::usleep(30 * 1000);  // a finger's tap, not an instant
  xtest.button(display, 1, False, 0);
  XFlush(display);
  return monoMs();
}

// A finger's drag from one stage height to another at `sx`.
void swipe(const Place& p, double sx, double fromY, double toY) {
  int x = 0, y = 0;
  p.stage(sx, fromY, x, y);
  xtest.motion(display, -1, x, y, 0);
  xtest.button(display, 1, True, 0);
  XFlush(display);
  for (int i = 1; i <= 8; ++i) {
    p.stage(sx, fromY + (toY - fromY) * i / 8, x, y);
    xtest.motion(display, -1, x, y, 0);
    XFlush(display);
    ::usleep(15 * 1000);
  }
  xtest.button(display, 1, False, 0);
  XFlush(display);
}

// The window manager's close button: WM_DELETE_WINDOW sent to the window.
void closeWindow(Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, w, False, NoEventMask, &e);
  XFlush(display);
}

void sleepMs(double ms) { ::usleep(static_cast<useconds_t>(ms * 1000)); }

// The game headless beside the real one, tapped alike: it says where a control of the showing
// screen is (the layout is the same), and so which screen the real game should be showing.
class Mirror {
 public:
  Mirror() : dev_(1), game_(dev_.bundle()) { game_.startUp(); }
  // The centre of the control with this caption or path on the showing screen (or the
  // overlay); it is tapped in the mirror too.
  bool where(const std::string& what, double& sx, double& sy) {
    Control* found = dev_.stage.find(what);
    if (!found)
      dev_.stage.showingScreen()->forEach([&](Control& c) {
        const Control* t = c.child("textBox");
        if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == what) found = &c;
      });
    if (!found) return false;
    sx = found->stageX() + found->width * found->stageScaleX() / 2;
    sy = found->stageY() + found->height * found->stageScaleY() / 2;
    dev_.stage.tapAt(sx, sy);
    dev_.scheduler.runDue();
    return true;
  }
  void wait(double ms) { dev_.scheduler.advance(static_cast<std::int64_t>(ms)); }
  // The centre of a control of the showing screen, shown or not.
  void centre(const std::string& path, double& sx, double& sy) {
    if (Control* c = dev_.stage.find(path)) {
      sx = c->stageX() + c->width * c->stageScaleX() / 2;
      sy = c->stageY() + c->height * c->stageScaleY() / 2;
    }
  }
  void toMainMenu() { inside(game_).shell.gotoMainMenu(); }
  const std::string& showing() const { return dev_.stage.showing(); }
  GameInside in() { return inside(game_); }

 private:
  HeadlessDevice dev_;
  GameController game_;
};

bool verbose = false;

// Taps a control of the game by caption or path, in the real game and its mirror; false when
// the mirror shows no such control (the two have gone apart).
bool tap(Mirror& m, const Place& p, const std::string& what, double thenMs) {
  double sx = 0, sy = 0;
  if (!m.where(what, sx, sy)) {
    if (verbose) std::fprintf(stderr, "  no %s on %s\n", what.c_str(), m.showing().c_str());
    return false;
  }
  click(p, sx, sy);
  if (verbose) std::fprintf(stderr, "  tapped %s -> %s\n", what.c_str(), m.showing().c_str());
  sleepMs(thenMs);
  m.wait(thenMs);
  return true;
}

void pause(Mirror& m, double ms) {
  sleepMs(ms);
  m.wait(ms);
}

// A letter of the picker by its letter.
std::string letterKey(Mirror& m, char letter) {
  const auto& alphabet = m.in().words.alphabet;
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    if (alphabet[i] == std::string(1, letter)) {
      char name[48];
      std::snprintf(name, sizeof name, "letterPicker.btn%02zu", i + 1);
      return name;
    }
  return "letterPicker.btn01";
}

// With --verbose, the game's window as it stands into /tmp/glintmoss-side-shot-N.png, to see
// that the game went where the mirror did.
Window shotWindow = 0;
void shot(const char* what) {
  static int n = 0;
  if (!verbose || !shotWindow) return;
  XWindowAttributes a{};
  XGetWindowAttributes(display, shotWindow, &a);
  XImage* image = XGetImage(display, shotWindow, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!image) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image->data, a.width, a.height, 32,
                                                      image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
  const std::string file = "/tmp/glintmoss-side-shot-" + std::to_string(++n) + ".png";
  if (s && IMG_SavePNG(s, file.c_str()) == 0) std::fprintf(stderr, "  shot %s: %s\n", file.c_str(), what);
  if (s) SDL_FreeSurface(s);
  XDestroyImage(image);
}

// QUIT on the game screen, then YES, to the main menu. The real round's puzzle is not the
// mirror's, so the two rounds stand apart: the taps go where the two buttons always are, and
// the mirror goes to the main menu as the real game does.
void quitGame(Mirror& m, const Place& p) {
  double sx = 0, sy = 0;
  m.centre("closeBtn", sx, sy);
  click(p, sx, sy);
  sleepMs(900);
  m.centre("confirmQuitWindow.btn01", sx, sy);
  click(p, sx, sy);
  sleepMs(1300);
  m.toMainMenu();
  m.wait(2200);
}

// One pass over the game as a player makes it: the gift shop, help, a free-play round with a
// real spin and letters called, a bonus round's envelope, letters and countdown run out, back
// to the main menu. About 95 s.
void playRound(Mirror& m, const Place& p) {
  tap(m, p, "GIFT SHOP", 2500);
  tap(m, p, "closeBtn", 800);
  tap(m, p, "HELP", 2000);
  tap(m, p, "closeBtn", 800);
  tap(m, p, "PLAY", 700);
  tap(m, p, "FREE PLAY", 700);
  tap(m, p, "btn01", 2500);  // a normal round
  shot("a free-play round");
  tap(m, p, "spinBtn", 3000);  // the wheel turns and stops
  shot("the wheel turning");
  pause(m, 6000);
  for (char c : std::string("TNRS")) tap(m, p, letterKey(m, c), 1800);
  tap(m, p, "spinBtn", 9000);
  for (char c : std::string("LD")) tap(m, p, letterKey(m, c), 1500);
  quitGame(m, p);
  tap(m, p, "PLAY", 700);
  tap(m, p, "FREE PLAY", 700);
  tap(m, p, "btn02", 2500);  // the bonus round
  tap(m, p, "bonus01", 2500);
  for (char c : std::string("BCDFHA")) tap(m, p, letterKey(m, c), 400);
  pause(m, 6000);  // the countdown runs out
  shot("the countdown");
  pause(m, 37000);
  shot("out of time");
  swipe(p, 240, 300, 600);  // down, for the menu
  sleepMs(2000);
  m.toMainMenu();
  m.wait(2000);
  shot("back on the main menu");
}

struct Stats {
  double firstMs = -1;
  std::vector<double> busy, thread, process;
  void of(const std::vector<Frame>& frames, double fromMono) {
    for (const Frame& f : frames)
      if (f.mono >= fromMono) {
        busy.push_back(f.busy);
        thread.push_back(f.thread);
        process.push_back(f.process);
      }
  }
};

std::map<std::string, std::string> childEnv(const std::string& driver, const fs::path& data) {
  fs::create_directories(data);
  return {{"SDL_RENDER_DRIVER", driver}, {"XDG_DATA_HOME", data.string()},
          {"SDL_AUDIODRIVER", "dummy"}};
}

// How long from a tap to the first frame that shows its answer (the row read back changes),
// or -1.
double tapAnswer(Child& c, const Place& p, double sx, double sy) {
  const std::size_t before = c.frameCount();
  const unsigned steady = before ? c.frames()[before - 1].row : 0;
  const double t0 = click(p, sx, sy);
  for (; monoMs() - t0 < 2000; ::usleep(300)) {
    const auto frames = c.frames();
    bool delivered = false;
    for (std::size_t i = before; i < frames.size(); ++i) {
      delivered = delivered || frames[i].up;
      if (delivered && frames[i].row != steady) return frames[i].mono - t0;
    }
  }
  return -1;
}

enum class Ending { Quit, Signal, Close };
const char* endingName(Ending e) {
  return e == Ending::Quit ? "quit" : e == Ending::Signal ? "SIGTERM" : "window close";
}

// A start of each program to its first frame, a tap on the steady main menu (the game's after
// its opening card), and an end by `how`.
void measureStart(const fs::path& base, int run, Ending how) {
  const std::string way = endingName(how);
  double first[2] = {-1, -1}, answer[2] = {-1, -1}, exitMs[2] = {-1, -1};
  for (int turn = 0; turn < 2; ++turn) {
    const bool game = (turn + run) % 2 == 0;  // the two take turns at going first
    const int k = game ? 1 : 0;
    settle();
    auto env = childEnv("opengl", base / ("start-" + std::to_string(run) + way + (game ? "g" : "b")));
    env["GLINTMOSS_SHIM_ROW"] = "0.3125";  // through PLAY on the main menu
    Child c(game ? std::vector<std::string>{gameProgram}
                 : std::vector<std::string>{bareProgram, fontPath},
            env);
    if (!c.waitFirstFrame(10000)) {
      std::fprintf(stderr, "start: no first frame\n");
      return;
    }
    first[k] = c.frames()[0].mono - c.spawned();
    Place p;
    if (!p.find(c.pid())) {
      std::fprintf(stderr, "start: no window\n");
      return;
    }
    // The card (1 s) and its fade into the menu are over by then.
    sleepMs(c.frames()[0].mono + 1800 - monoMs());
    answer[k] = game ? tapAnswer(c, p, 240, 250) : tapAnswer(c, p, 240, 200);
    sleepMs(400);
    double t0 = 0;
    if (how == Ending::Quit) {
      if (game) {
        Mirror m;  // on gameMode after PLAY: back, then EXIT on the main menu
        double sx = 0, sy = 0;
        m.where("PLAY", sx, sy);
        m.where("closeBtn", sx, sy);
        click(p, sx, sy);
        sleepMs(500);
        m.where("EXIT", sx, sy);
        t0 = click(p, sx, sy);
      } else {
        t0 = click(p, 240, 700);
      }
    } else if (how == Ending::Signal) {
      t0 = monoMs();
      ::kill(c.pid(), SIGTERM);
    } else {
      t0 = monoMs();
      closeWindow(p.window);
    }
    const double ended = c.end();
    if (ended < 0 || !c.endedWell()) {
      std::fprintf(stderr, "start: the %s did not end well by %s\n", game ? "game" : "bare window",
                   way.c_str());
      return;
    }
    exitMs[k] = monoMs() - t0;
  }
  if (how == Ending::Quit) {
    record("start: bare window first frame, ms", first[0]);
    record("start: game first frame (its opening card), ms", first[1]);
    record("start: first frame game / bare", first[1] / first[0]);
  }
  record("tap answered on the main menu (" + way + " run): bare, ms", answer[0]);
  record("tap answered on the main menu (" + way + " run): game, ms", answer[1]);
  record("exit by " + way + ": bare window, ms", exitMs[0]);
  record("exit by " + way + ": game, ms", exitMs[1]);
  record("exit by " + way + ": game / bare (<= 1.2)", exitMs[1] / exitMs[0]);
}

// A session of `seconds` per renderer: the game played through its screens over and over, the
// bare window for as long; frame times and memory.
void measureSession(const fs::path& base, int run, double seconds) {
  for (const char* driver : {"opengl", "software"}) {
    const std::string d = driver;
    Stats stat[2];
    long peak[2] = {0, 0}, endRss[2] = {0, 0}, minuteRss[2] = {0, 0}, maxRss[2] = {0, 0};
    double lasted = seconds * 1000;  // the bare window runs as long as the game did
    for (int k : {1, 0}) {
      const bool game = k == 1;
      settle();
      Child c(game ? std::vector<std::string>{gameProgram}
                   : std::vector<std::string>{bareProgram, fontPath},
              childEnv(driver, base / ("session-" + std::to_string(run) + d + (game ? "g" : "b"))));
      if (!c.waitFirstFrame(10000)) {
        std::fprintf(stderr, "session: no first frame\n");
        return;
      }
      Place p;
      if (!p.find(c.pid())) return;
      const double t0 = c.frames()[0].mono;
      std::atomic<bool> done{false};
      std::thread sampler([&] {
        while (!done) {
          const long rss = procKb(c.pid(), "VmRSS");
          maxRss[k] = std::max(maxRss[k], rss);
          if (minuteRss[k] == 0 && monoMs() - t0 >= std::min(60000.0, seconds * 500)) minuteRss[k] = rss;
          sleepMs(250);
        }
      });
      sleepMs(1800);
      if (game) {
        Mirror m;
        shotWindow = p.window;
        while (monoMs() - t0 < seconds * 1000) {
          playRound(m, p);
          if (m.showing() != "mainMenu") {
            std::fprintf(stderr, "session: the mirror is on %s, not the main menu\n",
                         m.showing().c_str());
            break;
          }
        }
        lasted = monoMs() - t0;
      } else {
        while (monoMs() - t0 < lasted) {
          click(p, 240, 200);
          sleepMs(1500);
        }
      }
      done = true;
      sampler.join();
      endRss[k] = procKb(c.pid(), "VmRSS");
      peak[k] = procKb(c.pid(), "VmHWM");
      stat[k].of(c.frames(), t0 + 2000);
      ::kill(c.pid(), SIGTERM);
      c.end();
    }
    record(d + ": frames measured, bare", static_cast<double>(stat[0].busy.size()));
    record(d + ": frames measured, game", static_cast<double>(stat[1].busy.size()));
    for (const auto& [what, of] : std::vector<std::pair<std::string, std::vector<double> Stats::*>>{
             {"frame wall (work to present)", &Stats::busy},
             {"main thread CPU a frame", &Stats::thread},
             {"process CPU a frame", &Stats::process}}) {
      const double b = quantile(stat[0].*of, 0.5), g = quantile(stat[1].*of, 0.5);
      record(d + ": " + what + " median, bare, ms", b);
      record(d + ": " + what + " median, game, ms", g);
      record(d + ": " + what + " p99, game, ms", quantile(stat[1].*of, 0.99));
      record(d + ": " + what + " median game / bare", g / b);
    }
    record(d + ": peak RSS, bare, MiB", peak[0] / 1024.0);
    record(d + ": peak RSS, game, MiB", peak[1] / 1024.0);
    record(d + ": peak RSS game / bare (<= 1.25)", static_cast<double>(peak[1]) / peak[0]);
    record(d + ": end-of-session RSS, game, MiB", endRss[1] / 1024.0);
    record(d + ": end-of-session RSS game / bare", static_cast<double>(endRss[1]) / endRss[0]);
    record(d + ": game RSS growth after the first minute, MiB", (maxRss[1] - minuteRss[1]) / 1024.0);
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
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int runs = 5;
  double seconds = 300;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--verbose") verbose = true;
    if (a == "--runs" && more) runs = std::max(1, std::atoi(argv[++i]));
    if (a == "--session-seconds" && more) seconds = std::atof(argv[++i]);
    if (a == "--only" && more) only = argv[++i];
  }
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  gameProgram = (here.parent_path() / "glintmoss").string();
  bareProgram = (here / "bare_window").string();
  shimLibrary = (here / "frame_shim.so").string();
  std::string error;
  auto files = findFonts(error);
  if (!files) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return 1;
  }
  fontPath = files->regular;
  const bool onScreen = only.empty() || only == "start" || only == "session";
  if (onScreen) {
    display = XOpenDisplay(nullptr);
    if (!display || !xtest.open()) {
      std::fprintf(stderr, "bench: no X display with XTest (run it under xvfb-run)\n");
      return 1;
    }
  }
  // Never the player's own profile.
  char dir[] = "/tmp/glintmoss-side-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  setenv("XDG_DATA_HOME", dir, 1);
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);

  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
    if (only.empty() || only == "start")
      for (Ending how : {Ending::Quit, Ending::Signal, Ending::Close}) measureStart(dir, run, how);
    if (only.empty() || only == "session") measureSession(dir, run, seconds);
    if (only.empty() || only == "cpu") measureCpu();
    if (only.empty() || only == "save") measureSave(dir);
  }
  double loadAfter[3] = {0, 0, 0};
  getloadavg(loadAfter, 3);
  std::printf("%d runs side by side, sessions of %.0f s; load average %.1f before, %.1f after on "
              "%ld cores; saves on %s (%s)\n",
              runs, seconds, load[0], loadAfter[0], sysconf(_SC_NPROCESSORS_ONLN), dir,
              filesystemOf(dir).c_str());
  std::printf("%-66s %s\n", "measure", "min / median / max");
  for (const auto& name : order) std::printf("%-66s %s\n", name.c_str(), results[name].str().c_str());
  if (display) XCloseDisplay(display);
  fs::remove_all(dir);
  return 0;
}
