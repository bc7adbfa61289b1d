#include "headless/driver.hpp"

#include "game/inspect.hpp"

#include <cmath>
#include <sstream>

namespace glintmoss {

using nlohmann::json;

namespace {

json fail(const std::string& why) { return json{{"ok", false}, {"error", why}}; }

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of the line after the command word, as typed.
std::string rest(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return "";
  i = line.find_first_of(" \t", i);
  if (i == std::string::npos) return "";
  ++i;
  std::string r = line.substr(i);
  while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.pop_back();
  return r;
}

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

std::optional<int> unit(const std::string& s) {
  if (s == "-1") return -1;
  if (s == "0") return 0;
  if (s == "1") return 1;
  return std::nullopt;
}

}  // namespace

Driver::Driver(Options opts, ShotFn shot) : opts_(std::move(opts)), shot_(std::move(shot)) {
  stores_ = std::make_shared<HeadlessStores>(opts_.dataDir);
  boot();
}

Driver::~Driver() {
  game_.reset();
  device_.reset();
}

void Driver::boot() {
  game_.reset();
  device_ = std::make_unique<HeadlessDevice>(opts_.seed + boots_, stores_);
  ++boots_;
  game_ = std::make_unique<GameController>(device_->bundle());
  game_->startUp();
}

Control* Driver::findPath(const std::string& path) { return device_->stage.find(path); }

json Driver::controlJson(const Control& c) {
  return json{{"name", c.name()},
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
}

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

std::string Driver::handle(const std::string& line) {
  auto w = words(line);
  json out;
  if (w.empty()) return fail("empty command").dump();
  const std::string& cmd = w[0];
  if (cmd == "tap" && w.size() == 2) {
    Control* c = findPath(w[1]);
    out = c ? tapControl(*c) : fail("no control " + w[1]);
  } else if (cmd == "tapat" && w.size() == 3) {
    auto x = number(w[1]), y = number(w[2]);
    if (!x || !y) {
      out = fail("tapat needs two numbers");
    } else {
      TapResult r = device_->stage.tapAt(*x, *y);
      device_->scheduler.runDue();
      out = json{{"ok", true},
                 {"handled", r.handled},
                 {"target", r.target ? json(r.target->path()) : json(nullptr)}};
    }
  } else if (cmd == "tapcaption" && w.size() >= 2) {
    std::string caption = rest(line);
    Control* found = nullptr;
    if (Control* screen = device_->stage.showingScreen())
      screen->forEach([&](Control& c) {
        if (!found && c.takesTaps && c.visibleOnStage()) {
          const Control* t = c.child("textBox");
          if (c.text == caption || (t && t->text == caption)) found = &c;
        }
      });
    out = found ? tapControl(*found) : fail("no control with caption " + caption);
  } else if (cmd == "swipe" && w.size() == 3) {
    auto dx = unit(w[1]), dy = unit(w[2]);
    if (!dx || !dy) {
      out = fail("swipe needs offsets -1, 0 or 1");
    } else {
      device_->stage.swipe(*dx, *dy);
      device_->scheduler.runDue();
      out = json{{"ok", true}};
    }
  } else if (cmd == "wait" && w.size() == 2) {
    auto ms = number(w[1]);
    if (!ms || *ms < 0 || *ms > 1e9) {
      out = fail("wait needs milliseconds from 0 to 1000000000");
    } else {
      device_->scheduler.advance(static_cast<std::int64_t>(*ms));
      out = json{{"ok", true}, {"time", device_->scheduler.now()}};
    }
  } else if (cmd == "deactivate" && w.size() == 1) {
    device_->stage.deactivate();
    device_->scheduler.runDue();
    out = json{{"ok", true}};
  } else if (cmd == "random" && w.size() >= 2) {
    std::vector<double> vs;
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto v = number(w[i]);
      if (!v || *v < 0 || *v >= 1) return fail("random draws lie in [0, 1)").dump();
      vs.push_back(*v);
    }
    for (double v : vs) device_->random.queue(v);
    out = json{{"ok", true}, {"queued", device_->random.queued()}};
  } else if (cmd == "state" && w.size() == 1) {
    out = state();
  } else if (cmd == "control" && w.size() == 2) {
    Control* c = findPath(w[1]);
    if (c) {
      out = controlJson(*c);
      out["ok"] = true;
    } else {
      out = fail("no control " + w[1]);
    }
  } else if (cmd == "sounds" && w.size() == 1) {
    out = json{{"ok", true}, {"sounds", device_->sound.takeStarted()}};
  } else if (cmd == "opened" && w.size() == 1) {
    out = json{{"ok", true}, {"opened", device_->launcher.takeOpened()}};
  } else if (cmd == "restart" && w.size() == 1) {
    boot();
    out = json{{"ok", true}};
  } else if (cmd == "catalogue" && w.size() == 1) {
    out = catalogueJson(game_->catalogue);
    if (out.is_null()) out = fail("not available");
  } else if (cmd == "shot" && w.size() == 2) {
    if (!shot_) {
      out = fail("not available");
    } else {
      std::string err = shot_(device_->stage, w[1]);
      out = err.empty() ? json{{"ok", true}, {"file", w[1]}} : fail(err);
    }
  } else if (cmd == "quit" && w.size() == 1) {
    finished_ = true;
    out = json{{"ok", true}};
  } else {
    out = fail("unknown command: " + line.substr(0, 80));
  }
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace glintmoss
