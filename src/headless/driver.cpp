/*
 * Turns one text command at a time into an action on a headless game and answers with one line of
 * JSON. The line is split into words, matched by name and word count against a table, and the
 * entry found acts through the stage, the scheduler or the game. Taps and swipes run the
 * scheduler's due work before they answer, so the next command sees their outcome. Device and game
 * belong to a host, either the one defined here or one handed in, and the pointers to them are
 * read again after a restart. While motion is on, waits and input also paint frames of a skin kept
 * between commands.
 */
#include "headless/driver.hpp"

#include "game/game_inside.hpp"
#include "headless/inspect.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace glintmoss {

using nlohmann::json;

namespace {

json fail(const std::string& why) { return json{{"ok", false}, {"error", why}}; }

// Splits on any white space, so repeated blanks and a trailing carriage return vanish. There is no
// quoting: a path with a space in it counts as two words and no longer fits its command.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of the line after the command word, as typed.
std::string rest(const std::string& line) {
  // Skips leading blanks, then the command word itself; a line with nothing after the word gives
  // "".
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return "";
  i = line.find_first_of(" \t", i);
  if (i == std::string::npos) return "";
  // Drops just the one blank after the command, since further ones belong to the argument: two
  // blanks before A give " A".
  ++i;
  std::string r = line.substr(i);
  while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.pop_back();
  return r;
}

// The whole word must be a number: "12px" stops after 2 of its 4 characters and is refused. stod
// throws on text without a number and on values out of range, and it accepts "inf" and "nan",
// which the isfinite test turns away.
std::optional<double> number(const std::string& s) {
  try {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// Compares the text itself, so "+1" and "1.0" are refused.
std::optional<int> unit(const std::string& s) {
  if (s == "-1") return -1;
  if (s == "0") return 0;
  if (s == "1") return 1;
  return std::nullopt;
}

// The driver's own game: a new headless device on every boot, seeded one on from the last, on
// the one store of the options' data directory (or of memory).
class OwnGame : public Driver::Host {
 public:
  // The stores are made once and handed to every device, so what one game saved is there for the
  // next after a restart.
  OwnGame(Driver::Options opts, Driver::BootFn onBoot)
      : opts_(std::move(opts)),
        onBoot_(std::move(onBoot)),
        stores_(std::make_shared<HeadlessStores>(opts_.dataDir)) {
    restart();
  }
  // The game was built on the device's bundle, so it goes first.
  ~OwnGame() override {
    game_.reset();
    device_.reset();
  }

  HeadlessDevice& device() override { return *device_; }
  GameController& game() override { return *game_; }
  // The size is also kept in the options, from which restart sets up the next device.
  void setScreen(double width, double height) override {
    opts_.screenWidth = width;
    opts_.screenHeight = height;
    device_->stage.setScreen(width, height);
  }
  // The old game goes before its device is replaced. With a seed of 1 the first device gets 1 and
  // the next gets 2. onBoot_ runs before the game is made, so its hooks are in place for
  // everything startUp does.
  void restart() override {
    game_.reset();
    device_ = std::make_unique<HeadlessDevice>(opts_.seed + boots_, stores_);
    device_->stage.setScreen(opts_.screenWidth, opts_.screenHeight);
    ++boots_;
    if (onBoot_) onBoot_(*device_);
    game_ = std::make_unique<GameController>(device_->bundle());
    game_->startUp();
  }

 private:
  // opts_ must stay declared ahead of stores_: members are initialised in this order, and stores_
  // reads opts_.dataDir.
  Driver::Options opts_;
  Driver::BootFn onBoot_;
  std::shared_ptr<HeadlessStores> stores_;
  std::unique_ptr<HeadlessDevice> device_;
  std::unique_ptr<GameController> game_;
  std::uint64_t boots_ = 0;
};

}  // namespace

// When the folder is busy the constructor returns early with host_, device_ and game_ null. handle
// then answers from refusal_ before a command can touch them; state(), game() and device() must
// not be called on such a driver.
Driver::Driver(Options opts, ShotFn shot, BootFn onBoot)
    : shot_(std::move(shot)) {
  // One game a profile: on a folder another game holds, every command is refused.
  FolderLock::Outcome held = FolderLock::Outcome::Unavailable;
  // The lock is taken before the stores are made on the folder. Without a data directory the
  // outcome stays Unavailable, which does not stop the game; the text is then cleared so that it
  // cannot block commands.
  if (opts.dataDir) lock_ = FolderLock::take(*opts.dataDir, held, refusal_);
  if (held == FolderLock::Outcome::Busy) return;
  refusal_.clear();
  own_ = std::make_unique<OwnGame>(std::move(opts), std::move(onBoot));
  host_ = own_.get();
  device_ = &host_->device();
  game_ = &host_->game();
}

// The host must outlive the driver, which keeps only pointers to it. No folder lock is taken here
// and own_ stays empty.
Driver::Driver(Host& host, ShotFn shot)
    : shot_(std::move(shot)), host_(&host), device_(&host.device()), game_(&host.game()) {}

// Members are destroyed in reverse order of declaration, so the driver's own game is gone before
// lock_ is released.
Driver::~Driver() = default;

// A restart may replace both objects, as OwnGame does, so the old pointers and any reference a
// caller got from game() or device() are dead afterwards. A moving skin starts afresh with a first
// frame of the new device.
void Driver::boot() {
  host_->restart();
  device_ = &host_->device();
  game_ = &host_->game();
  if (moving_) {
    motion_.forget();
    motion_.frame(device_->stage, static_cast<double>(device_->scheduler.now()));
  }
}

Control* Driver::findPath(const std::string& path) { return device_->stage.find(path); }

json Driver::controlJson(const Control& c) {
  json out{{"name", c.name()},
           {"path", c.path()},
           {"x", c.x},
           {"y", c.y},
           {"stageX", c.stageX()},
           {"stageY", c.stageY()},
           {"width", c.width},
           {"height", c.height},
           {"scaleX", c.scaleX},
           {"scaleY", c.scaleY},
           {"opacity", c.opacity},
           {"visible", c.visible},
           {"look", c.look()},
           {"lookName", c.lookName()},
           {"text", c.text},
           {"takesTaps", c.takesTaps},
           {"taps", c.taps()}};
  // A tap area larger than the box, where a thumb needs one.
  if (c.hitWidth > c.width || c.hitHeight > c.height) {
    // Both sizes are given as soon as one is larger, neither below the box: a 40 by 60 box with a
    // 48 by 50 tap area reports 48 by 60.
    out["hitWidth"] = std::max(c.width, c.hitWidth);
    out["hitHeight"] = std::max(c.height, c.hitHeight);
  }
  return out;
}

// Taps the middle of the control as a point on the stage: stageX 100, width 80 and scale 0.5 give
// x 120. The stage decides what takes the tap, so the target may differ from the control named, or
// be null.
json Driver::tapControl(Control& c) {
  double cx = c.stageX() + c.width * c.stageScaleX() / 2;
  double cy = c.stageY() + c.height * c.stageScaleY() / 2;
  TapResult r = device_->stage.tapAt(cx, cy);
  device_->scheduler.runDue();
  return json{{"ok", true},
              {"handled", r.handled},
              {"target", r.target ? json(r.target->path()) : json(nullptr)}};
}

json Driver::state() {
  json s = stateJson(*game_);
  s["ok"] = true;
  s["time"] = device_->scheduler.now();
  s["screen"] = device_->stage.showing();
  return s;
}

// The command table lets this run only with exactly three words, so w[1] and w[2] exist.
json Driver::tapAtPoint(const std::vector<std::string>& w) {
  auto x = number(w[1]), y = number(w[2]);
  if (!x || !y) return fail("tapat needs two numbers");
  TapResult r = device_->stage.tapAt(*x, *y);
  device_->scheduler.runDue();
  return json{{"ok", true},
              {"handled", r.handled},
              {"target", r.target ? json(r.target->path()) : json(nullptr)}};
}

// Looks on the showing screen only, for a visible control that takes taps and whose own text or
// textBox child equals the caption exactly. Testing found first keeps the first match when several
// controls share a caption.
json Driver::tapCaption(const std::string& caption) {
  Control* found = nullptr;
  if (Control* screen = device_->stage.showingScreen())
    screen->forEach([&](Control& c) {
      if (!found && c.takesTaps && c.visibleOnStage()) {
        const Control* t = c.child("textBox");
        if (c.text == caption || (t && t->text == caption)) found = &c;
      }
    });
  return found ? tapControl(*found) : fail("no control with caption " + caption);
}

json Driver::swipe(const std::vector<std::string>& w) {
  auto dx = unit(w[1]), dy = unit(w[2]);
  if (!dx || !dy) return fail("swipe needs offsets -1, 0 or 1");
  device_->stage.swipe(*dx, *dy);
  device_->scheduler.runDue();
  return json{{"ok", true}};
}

json Driver::wait(const std::string& arg) {
  auto ms = number(arg);
  if (!ms || *ms < 0 || *ms > 1e9) return fail("wait needs milliseconds from 0 to 1000000000");
  if (moving_)
    waitMoving(static_cast<std::int64_t>(*ms));
  else
    device_->scheduler.advance(static_cast<std::int64_t>(*ms));
  return json{{"ok", true}, {"time", device_->scheduler.now()}};
}

void Driver::waitMoving(std::int64_t ms) {
  Scheduler& clock = device_->scheduler;
  const std::int64_t end = clock.now() + ms;
  // The frames fall where the scheduler's own frame clock puts them (k * 1000 / 60 ms).
  constexpr std::int64_t kRate = Scheduler::kFrameRate;
  // Finds the first frame strictly after now, so one already painted is not repeated. At 16 ms k
  // starts at 0 and passes the frames at 0 and 16, to begin with 33. A wait of 40 ms then paints
  // at 33 and 50 and stops, as 66 lies beyond the end at 56.
  std::int64_t k = clock.now() * kRate / 1000;
  while (k * 1000 / kRate <= clock.now()) ++k;
  for (;; ++k) {
    const std::int64_t at = k * 1000 / kRate;
    if (at > end) break;
    // The clock moves first, so the frame shows what the scheduler has done by that time.
    clock.advanceTo(at);
    motion_.frame(device_->stage, static_cast<double>(at));
  }
  // Covers the rest after the last frame, or the whole wait when no frame falls within it.
  clock.advanceTo(end);
}

json Driver::motion(const std::string& onOff) {
  // Reduced motion, for shots and a front end's skin: the game is the same either way.
  if (onOff == "reduced" || onOff == "full") {
    reducedMotion_ = onOff == "reduced";
    if (reducedHook_) reducedHook_(reducedMotion_);
    return json{{"ok", true}, {"reducedMotion", reducedMotion_}};
  }
  // An empty function would throw when called. With this test, moving_ is true only when all three
  // are set, which the other methods rely on.
  if (!motion_.frame || !motion_.shot || !motion_.forget) return fail("not available");
  if (onOff != "on" && onOff != "off") return fail("motion takes on or off");
  const bool on = onOff == "on";
  // Repeating "on" while motion is on leaves the skin running instead of starting it afresh.
  if (on && !moving_) {
    motion_.forget();
    motion_.frame(device_->stage, static_cast<double>(device_->scheduler.now()));
  }
  moving_ = on;
  return json{{"ok", true}, {"motion", moving_}};
}

// Every value is checked before one is queued, so "random 0.2 1" fails as a whole and leaves the
// queue as it was.
json Driver::queueDraws(const std::vector<std::string>& w) {
  std::vector<double> vs;
  for (std::size_t i = 1; i < w.size(); ++i) {
    auto v = number(w[i]);
    if (!v || *v < 0 || *v >= 1) return fail("random draws lie in [0, 1)");
    vs.push_back(*v);
  }
  for (double v : vs) device_->random.queue(v);
  return json{{"ok", true}, {"queued", device_->random.queued()}};
}

json Driver::control(const std::string& path) {
  Control* c = findPath(path);
  if (!c) return fail("no control " + path);
  json out = controlJson(*c);
  out["ok"] = true;
  return out;
}

// stageHeight can differ from nextHeight in the answer, because the stage does not take the new
// shape at once.
json Driver::screen(const std::vector<std::string>& w) {
  auto width = number(w[1]), height = number(w[2]);
  if (!width || !height || *width < 100 || *height < 100 || *width > 10000 || *height > 10000)
    return fail("screen needs a width and a height from 100 to 10000 pixels");
  host_->setScreen(*width, *height);
  const Stage& stage = device_->stage;
  return json{{"ok", true},
              {"stageWidth", stage.width()},
              {"stageHeight", stage.height()},
              {"nextHeight", stage.wantedHeight()}};
}

// The table accepts any number of words for this command, so the forms are told apart here.
json Driver::adverts(const std::vector<std::string>& w) {
  HouseAdService& ads = device_->ads;
  if (w.size() == 1) return json{{"ok", true}, {"adverts", ads.takeLog()}};
  if (w.size() == 3 && w[1] == "fail" && (w[2] == "on" || w[2] == "off")) {
    ads.setFailing(w[2] == "on");
    return json{{"ok", true}, {"fail", ads.failing()}};
  }
  return fail("adverts takes nothing, or fail on, or fail off");
}

json Driver::shot(const std::string& file) {
  // One painter is enough: the kept skin while motion is on, otherwise shot_.
  if (!shot_ && !moving_) return fail("not available");
  // A new file, or a plain one replaced whole: never through a symlink, never half written.
  static const std::string kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  // The painter writes to the tmp path it is handed and returns "" or an error. kPngEnd needs its
  // length of 12 spelt out, because a plain C string would end at its first zero byte.
  std::string err = replaceRegularFile(
      file,
      [&](const std::string& tmp) {
        if (moving_)
          return motion_.shot(device_->stage, static_cast<double>(device_->scheduler.now()), tmp);
        return shot_(device_->stage, tmp);
      },
      kPngEnd);
  return err.empty() ? json{{"ok", true}, {"file", file}} : fail(err);
}

json Driver::access() {
  // The layer is brought up to date on each request, so the answer describes the screen as it is
  // now.
  access_.update(device_->stage, GameInside(*game_).rs.usedLetters);
  json out = json::parse(access_.json());
  out["ok"] = true;
  return out;
}

std::string Driver::handle(const std::string& line) {
  const auto w = words(line);
  if (w.empty()) return fail("empty command").dump();
  // A refused driver still accepts quit, whose entry touches only finished_.
  if (!refusal_.empty() && w[0] != "quit") return fail(refusal_).dump();
  // Each command: the number of words it takes (0: one or more after the command; kAny: any
  // number, none included) and its answer.
  constexpr std::size_t kAny = static_cast<std::size_t>(-1);
  struct Command {
    const char* name;
    std::size_t words;
    std::function<json()> run;
  };
  // The entries capture w and line by reference, which holds because the table lives no longer
  // than this call. Those that index w depend on their word count here.
  const Command commands[] = {
      {"tap", 2,
       [&] {
         Control* c = findPath(w[1]);
         return c ? tapControl(*c) : fail("no control " + w[1]);
       }},
      {"tapat", 3, [&] { return tapAtPoint(w); }},
      {"tapcaption", 0, [&] { return tapCaption(rest(line)); }},
      {"swipe", 3, [&] { return swipe(w); }},
      {"wait", 2, [&] { return wait(w[1]); }},
      {"deactivate", 1,
       [&] {
         device_->stage.deactivate();
         device_->scheduler.runDue();
         return json{{"ok", true}};
       }},
      {"random", 0, [&] { return queueDraws(w); }},
      {"state", 1, [&] { return state(); }},
      {"phase", 1,
       [&] {
         return json{{"ok", true}, {"phase", roundPhaseName(game_->phase())}};
       }},
      {"control", 2, [&] { return control(w[1]); }},
      {"screen", 3, [&] { return screen(w); }},
      {"sounds", 1,
       [&] {
         return json{{"ok", true}, {"sounds", device_->sound.takeStarted()}};
       }},
      {"opened", 1,
       [&] {
         return json{{"ok", true}, {"opened", device_->launcher.takeOpened()}};
       }},
      {"restart", 1,
       [&] {
         boot();
         return json{{"ok", true}};
       }},
      {"catalogue", 1,
       [&] {
         json out = catalogueJson(game_->puzzleCatalogue());
         return out.is_null() ? fail("not available") : out;
       }},
      {"adverts", kAny, [&] { return adverts(w); }},
      {"announcements", 1,
       [&] {
         json list = json::array();
         for (const Announcement& a : game_->announcer().take())
           list.push_back(json{{"text", a.text}, {"assertive", a.assertive}});
         return json{{"ok", true}, {"announcements", list}};
       }},
      {"shot", 2, [&] { return shot(w[1]); }},
      {"access", 1, [&] { return access(); }},
      {"motion", 2, [&] { return motion(w[1]); }},
      {"quit", 1,
       [&] {
         // Only sets the flag; the caller reads finished() to know when to stop.
         finished_ = true;
         return json{{"ok", true}};
       }},
  };
  // This answer stands unless an entry fits, so a known name with the wrong number of words gets
  // it too: "wait" alone has 1 word where 2 are needed. Only the first 80 bytes are echoed.
  json out = fail("unknown command: " + line.substr(0, 80));
  for (const Command& c : commands) {
    const bool fits = c.words == kAny || (c.words == 0 ? w.size() >= 2 : w.size() == c.words);
    if (w[0] == c.name && fits) {
      out = c.run();
      // A screen shows at least a frame between two taps: so does the moving skin.
      if (moving_ && (w[0] == "tap" || w[0] == "tapat" || w[0] == "tapcaption" ||
                      w[0] == "swipe" || w[0] == "deactivate"))
        motion_.frame(device_->stage, static_cast<double>(device_->scheduler.now()));
      break;
    }
  }
  // An indent of -1 keeps the JSON on one line. Input need not be valid UTF-8, and the cut at 80
  // bytes can split a character; the strict handler would throw on that, while replace puts a
  // substitute character in.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace glintmoss
