// The browser build's program: the game on the front ends' runtime over the headless device, its
// clock following the page's animation frames, painted by the skin on Canvas 2D, played by the
// runtime's pointer and key rules, its sounds played by the page's Web Audio mixer, its record
// kept in localStorage, and the driver's line protocol answered from the page for that same game
// (window.glintmoss.command).
//
// Two modes. Live (the page as a player opens it): the clock follows the wall, the record lives
// in localStorage and the sounds' lengths are those of the synthesised sounds. Scripted (the page
// opened with ?seed=N): exactly glintmoss-drive --seed N, the clock moved only by `wait`, the
// record in memory, so a script answers here byte for byte as it does there.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "access/layer.hpp"
#include "assets/sound_recipes.hpp"
#include "canvas2d.hpp"
#include "game/game_inside.hpp"
#include "headless/driver.hpp"
#include "headless/headless_device.hpp"
#include "runtime/game_clock.hpp"
#include "runtime/runtime.hpp"

// clang-format off
// The page's side (page/app.js fills Module.gmAudio and Module.gmStore).
EM_JS(int, gm_sound_play, (const char* name, double fromMs), {
  return Module.gmAudio.play(UTF8ToString(name), fromMs);
});
EM_JS(void, gm_sound_stop, (int id), { Module.gmAudio.stop(id); });
EM_JS(void, gm_store_save, (const char* name, const char* text), {
  Module.gmStore.save(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, gm_store_remove, (const char* name), { Module.gmStore.remove(UTF8ToString(name)); });
EM_JS(void, gm_quit, (), { Module.gmQuit(); });
EM_JS(void, gm_vibrate, (int ms), { Module.gmPhone.vibrate(ms); });
EM_JS(void, gm_awake, (int on), { Module.gmPhone.awake(on !== 0); });
EM_JS(void, gm_open_address, (const char* address), { Module.gmOpen(UTF8ToString(address)); });
// clang-format on

namespace glintmoss {
namespace {

constexpr const char* kStoreDir = "/store";

// A sound the game has playing, and the page's voice of it (0 while it is not heard: before the
// first touch has started the audio, or before the sound has been made).
struct Playing {
  std::weak_ptr<SoundChannel> channel;
  std::string name;
  int id = 0;
};

// The page's game, and the driver's protocol answered for it. Scripted, the game is exactly
// glintmoss-drive's for the seed (the same device, seed and store), and only commands move it.
class WebApp : public Driver::Host {
 public:
  WebApp(std::uint64_t seed, bool scripted, double screenW, double screenH)
      : screenW_(screenW),
        screenH_(screenH),
        seed_(seed),
        scripted_(scripted),
        stores_(std::make_shared<HeadlessStores>(
            scripted ? std::nullopt : std::optional(std::filesystem::path(kStoreDir)))) {
    // The files the page loaded from localStorage: one the game then removes leaves it too.
    if (!scripted) {
      std::error_code ec;
      for (const auto& entry : std::filesystem::directory_iterator(kStoreDir, ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        saved_[entry.path().filename().string()] = text.str();
      }
    }
    restart();
    driver_ = std::make_unique<Driver>(*this);
    driver_->setReducedMotionHook([this](bool reduced) { reduceMotion(reduced); });
  }

  // The page's prefers-reduced-motion (and the driver's `motion`): the skin draws the
  // decorative motion reduced; it stays so for a game started again.
  void reduceMotion(bool reduced) {
    reduced_ = reduced;
    if (runtime_) runtime_->skin().setReducedMotion(reduced);
  }

  HeadlessDevice& device() override { return *device_; }
  GameController& game() override { return runtime_->game(); }
  // The page's shape (or the driver's `screen`), kept for a restarted game too.
  void setScreen(double width, double height) override {
    screenW_ = width;
    screenH_ = height;
    if (device_) device_->stage.setScreen(width, height);
  }
  // A new device, one seed on, on the same store, and the game started on it (the driver's
  // `restart`, and the start).
  void restart() override {
    runtime_.reset();
    device_ = std::make_unique<HeadlessDevice>(seed_ + boots_++, stores_);
    device_->stage.setScreen(screenW_, screenH_);
    wire(*device_);
    runtime_ = std::make_unique<Runtime>(*device_);
    runtime_->skin().setReducedMotion(reduced_);
    runtime_->start();
  }

  // True when the frame painted (something on the stage changed).
  bool frame(double now, int pw, int ph, double scale, double offX, double offY) {
    if (!scripted_) {
      // A `wait` from the hook moves the game ahead of the wall: it goes on from there.
      clock_.follow(device_->scheduler, now);
    }
    pumpSounds();
    // The store's files are looked over four times a second here (and at once after every touch,
    // key, command and deactivation), not at every frame: an idle menu reads nothing.
    if (now - syncedAt_ >= 250 || now < syncedAt_) {
      syncStore();
      syncedAt_ = now;
    }
    quitAsked();
    keepAwake();
    canvas_.beginFrame(pw, ph, scale, offX, offY);
    runtime_->paint(canvas_, now);
    const bool painted = canvas_.endFrame();
    // What the screen reader's layer tells changes only with what is drawn, or with the
    // handlers a screen attaches: looked at again after a tap, a key or a command at once, and
    // otherwise at most every few frames while the stage moves (a turning wheel repaints every
    // frame and changes nothing the layer tells) and a few times a second at rest.
    ++framesSinceAccess_;
    if ((painted && framesSinceAccess_ >= kAccessWhileMoving) || framesSinceAccess_ >= kAccessEvery)
      accessStale_ = true;
    return painted;
  }

  // The accessible layer's description (access/layer.hpp) when its generation is not `seen`,
  // else "" (nothing to do on the page). A `seen` below -1 asks for it made afresh now (a
  // button about to tap its control's middle, where that control stands this very moment).
  const std::string& access(double seen) {
    static const std::string unchanged;
    if (accessStale_ || seen < -1) {
      access_.update(device_->stage, GameInside(runtime_->game()).rs.usedLetters);
      accessStale_ = false;
      framesSinceAccess_ = 0;
    }
    return static_cast<double>(access_.generation()) == seen ? unchanged : access_.json();
  }

  void pointer(int kind, double x, double y) {
    InputMapper& input = runtime_->input();
    if (kind == 0) input.pointerDown(x, y);
    if (kind == 1) input.pointerMove(x, y);
    if (kind == 2) input.apply(input.pointerUp(x, y));
    if (kind == 3) input.pointerCancel();
    device_->scheduler.runDue();
    if (kind != 1) syncStore();
    quitAsked();
  }

  void key(int k, int ch) {
    if (k < 0 || k > static_cast<int>(Key::Digit)) return;
    InputMapper& input = runtime_->input();
    input.apply(input.key(static_cast<Key>(k), static_cast<char>(ch)));
    device_->scheduler.runDue();
    syncStore();
    accessStale_ = true;
    quitAsked();
  }

  // The page hidden (`hidden`: a browser may discard it, and a round that could be quit is kept
  // for CONTINUE first) or only set aside (turned sideways).
  void deactivate(bool hidden) {
    if (hidden && !scripted_) runtime_->game().keepRoundForContinue();
    runtime_->input().pointerCancel();
    runtime_->deactivate();
    device_->scheduler.runDue();
    syncStore();
  }

  const std::string& command(const std::string& line) {
    answer_ = driver_->handle(line);
    accessStale_ = true;
    syncStore();
    return answer_;
  }

 private:
  // Each new device gets the page's hooks before the game starts on it, so the music it starts
  // at once is the page's too.
  void wire(HeadlessDevice& dev) {
    for (const Playing& p : playing_)
      if (p.id != 0) gm_sound_stop(p.id);
    playing_.clear();
    dev.sound.onPlay = [this](const std::string& name, double from,
                              const std::shared_ptr<SoundChannel>& ch) {
      // A short buzz where the phone has one: a bust, a wrong call or solve, a win. These are
      // sound effects, so the sound switch silences them too.
      if (!scripted_) {
        if (name == "Bankrupt" || name == "Buzzard") gm_vibrate(60);
        if (name == "Applause") gm_vibrate(120);
      }
      playing_.push_back(Playing{ch, name, gm_sound_play(name.c_str(), from)});
    };
    dev.launcher.onOpen = [](const std::string& address) { gm_open_address(address.c_str()); };
    if (!scripted_)
      for (const auto& [name, ms] : lengths_) dev.sound.setLength(name, ms);
  }

  // A channel the game stopped, or that reached its end on the game's clock, falls silent; one
  // still playing that is not heard yet starts where the game has it now.
  void pumpSounds() {
    std::erase_if(playing_, [](Playing& p) {
      auto ch = p.channel.lock();
      if (ch && ch->playing()) {
        if (p.id == 0) p.id = gm_sound_play(p.name.c_str(), ch->position());
        return false;
      }
      if (p.id != 0) gm_sound_stop(p.id);
      return true;
    });
  }

  // The page makes the sounds (in a worker, page/sounds.js) and tells the length of each made
  // one: live, the game takes it as the sound's true length.
 public:
  std::string announcements() { return runtime_->game().announcer().takeJson(); }

  void soundMade(const std::string& name, double ms) {
    if (scripted_) return;
    lengths_[name] = ms;
    device_->sound.setLength(name, ms);
  }

 private:
  // The files the game keeps (the record and the kept copies of a damaged one) are copied to
  // localStorage byte for byte, each under its own key; a copy the store pruned leaves it too,
  // so the copies stay as few as on the desktop. A save cut short leaves nothing to copy.
  void syncStore() {
    if (scripted_) return;
    std::error_code ec;
    std::map<std::string, bool> present;
    for (const auto& entry : std::filesystem::directory_iterator(kStoreDir, ec)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file(ec) || name.find(".tmp") != std::string::npos ||
          name.find(".json") == std::string::npos)
        continue;
      present[name] = true;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string content = text.str();
      auto it = saved_.find(name);
      if (it != saved_.end() && it->second == content) continue;
      gm_store_save(name.c_str(), content.c_str());
      saved_[name] = std::move(content);
    }
    for (auto it = saved_.begin(); it != saved_.end();) {
      if (present.count(it->first) != 0) {
        ++it;
        continue;
      }
      gm_store_remove(it->first.c_str());
      it = saved_.erase(it);
    }
  }

  // The screen stays awake while the bonus countdown runs (the feedback line shows it).
  void keepAwake() {
    if (scripted_) return;
    const Control* line = device_->stage.find("feedbackBox");
    const bool counting = line && line->visible && line->style.rfind("countdown", 0) == 0;
    if (counting == awake_) return;
    awake_ = counting;
    gm_awake(counting ? 1 : 0);
  }

  // EXIT: a page cannot close its own tab; the page says so.
  void quitAsked() {
    if (scripted_ || !device_->launcher.quitRequested) return;
    device_->launcher.quitRequested = false;
    gm_quit();
  }

  double screenW_, screenH_;
  std::uint64_t seed_;
  bool scripted_;
  std::shared_ptr<HeadlessStores> stores_;
  std::uint64_t boots_ = 0;
  std::unique_ptr<HeadlessDevice> device_;
  std::unique_ptr<Runtime> runtime_;  // the game on the device, its input rules and its skin
  std::unique_ptr<Driver> driver_;
  GameClock clock_;  // the page's: a game started again follows the same wall
  Canvas2D canvas_;
  std::vector<Playing> playing_;
  std::map<std::string, double> lengths_;
  std::map<std::string, std::string> saved_;
  std::string answer_;
  bool awake_ = false;
  double syncedAt_ = -1e9;  // the frame time the store was last looked over
  bool reduced_ = false;
  static constexpr int kAccessWhileMoving = 4;
  static constexpr int kAccessEvery = 15;
  AccessLayer access_;
  bool accessStale_ = true;
  int framesSinceAccess_ = 0;
};

std::unique_ptr<WebApp> app;
// The screen the page shows the game on, in CSS pixels; the driver's own until the page says.
double screenWidth = 480, screenHeight = 800;

}  // namespace
}  // namespace glintmoss

using glintmoss::app;
using glintmoss::screenHeight;
using glintmoss::screenWidth;

extern "C" {

// The page calls these (page/app.js). The seed comes in two 32-bit halves.
EMSCRIPTEN_KEEPALIVE void gm_start(double seedHigh, double seedLow, int scripted) {
  const std::uint64_t seed =
      (static_cast<std::uint64_t>(seedHigh) << 32) | static_cast<std::uint64_t>(seedLow);
  app = std::make_unique<glintmoss::WebApp>(seed, scripted != 0, screenWidth, screenHeight);
}

// The canvas's size in CSS pixels, at start and on every frame: the stage takes the shape at
// the next main-menu entry.
EMSCRIPTEN_KEEPALIVE void gm_screen(double width, double height) {
  if (!(width > 0) || !(height > 0)) return;
  if (width == screenWidth && height == screenHeight) return;
  screenWidth = width;
  screenHeight = height;
  if (app) app->setScreen(width, height);
}

EMSCRIPTEN_KEEPALIVE double gm_stage_height() {
  return app ? app->device().stage.height() : glintmoss::Stage::kShortest;
}

EMSCRIPTEN_KEEPALIVE int gm_frame(double now, int pw, int ph, double scale, double offX,
                                  double offY) {
  return app && app->frame(now, pw, ph, scale, offX, offY) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void gm_pointer(int kind, double x, double y) {
  if (app) app->pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void gm_key(int key, int ch) {
  if (app) app->key(key, ch);
}

EMSCRIPTEN_KEEPALIVE void gm_deactivate(int hidden) {
  if (app) app->deactivate(hidden != 0);
}

// The sounds: their names (one a line), one made (its samples stay valid until the next call),
// and a made one's length given to the game.
EMSCRIPTEN_KEEPALIVE const char* gm_sound_names() {
  static std::string names;
  if (names.empty())
    for (const std::string& n : glintmoss::soundNames()) names += n + "\n";
  return names.c_str();
}

EMSCRIPTEN_KEEPALIVE const float* gm_synthesize(const char* name, int* count) {
  static std::vector<float> samples;
  samples = glintmoss::synthesizeSound(name, glintmoss::kSoundRate);
  *count = static_cast<int>(samples.size());
  return samples.data();
}

EMSCRIPTEN_KEEPALIVE int gm_sound_rate() { return glintmoss::kSoundRate; }

EMSCRIPTEN_KEEPALIVE void gm_sound_made(const char* name, double ms) {
  if (app) app->soundMade(name, ms);
}

// The system's reduced-motion setting, at the start and whenever it changes.
EMSCRIPTEN_KEEPALIVE void gm_reduced_motion(int reduced) {
  if (app) app->reduceMotion(reduced != 0);
}

EMSCRIPTEN_KEEPALIVE const char* gm_access(double seenGeneration) {
  static const std::string none;
  return app ? app->access(seenGeneration).c_str() : none.c_str();
}

// The announcements made since the last call, as a JSON array ("[]" when none): the page polls
// this once a frame and reads them out through its live regions.
EMSCRIPTEN_KEEPALIVE const char* gm_announcements() {
  static std::string list;
  list = app ? app->announcements() : std::string("[]");
  return list.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gm_command(const char* line) {
  static const std::string none = R"({"ok":false,"error":"not started"})";
  return app ? app->command(line).c_str() : none.c_str();
}

}  // extern "C"
