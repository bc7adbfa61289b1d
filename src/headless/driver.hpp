#pragma once
// The line protocol of glintmoss-drive: one command a line in, one line of JSON out.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "access/layer.hpp"
#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"
#include "posix/folder_lock.hpp"
#include "posix/folder_lock.hpp"

namespace glintmoss {

class Driver {
 public:
  struct Options {
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    // The screen the game is shown on, in device pixels: its shape sets the stage's height, its
    // size the tap areas a thumb needs.
    double screenWidth = 480, screenHeight = 800;
  };
  // Renders the stage to a PNG; set by tools that link the skin. Returns "" or an error.
  using ShotFn = std::function<std::string(const Stage&, const std::string& file)>;

  // Called with each new device (at the start and on `restart`) before the game starts on it:
  // a test hooks its sound and launcher there.
  using BootFn = std::function<void(HeadlessDevice&)>;

  // What the driver plays: a headless device and the game on it, and on `restart` a new pair
  // (the process ends without a save and starts again on the same store, its seed one on).
  class Host {
   public:
    virtual ~Host() = default;
    virtual HeadlessDevice& device() = 0;
    virtual GameController& game() = 0;
    virtual void restart() = 0;
    // The screen's shape, kept for every later device too: the stage takes it at the next
    // main-menu entry.
    virtual void setScreen(double width, double height) { device().stage.setScreen(width, height); }
  };

  // The driver plays a game of its own, started on a new device with the options' seed.
  explicit Driver(Options opts, ShotFn shot = {}, BootFn onBoot = {});
  // The driver answers for the host's game (a front end's, the browser's), started already.
  explicit Driver(Host& host, ShotFn shot = {});
  ~Driver();

  // The moving skin of `motion on`: a skin kept between frames, painted at the device's virtual
  // time, so its own motion (count-ups, pops, sparks, the shake) runs as on a screen and
  // `wait` steps it frame by frame. Set by tools that link the skin.
  struct Motion {
    std::function<void()> forget;  // a new device, or motion turned on: start afresh
    std::function<void(const Stage&, double nowMs)> frame;
    // Paints a frame at `nowMs` and writes it as a PNG; "" or what failed.
    std::function<std::string(const Stage&, double nowMs, const std::string& file)> shot;
  };
  void setMotion(Motion motion) { motion_ = std::move(motion); }

  // Answers one command line with one line of JSON (no newline).
  std::string handle(const std::string& line);
  bool finished() const { return finished_; }
  // Why every command is refused (another game holds the data folder), or "".
  const std::string& refusal() const { return refusal_; }

  // Told of `motion reduced|full`: the front end's skin draws the decorative motion reduced or
  // in full (shots included). The game itself is the same either way.
  using ReducedMotionFn = std::function<void(bool reduced)>;
  void setReducedMotionHook(ReducedMotionFn fn) { reducedHook_ = std::move(fn); }

  GameController& game() { return *game_; }
  HeadlessDevice& device() { return *device_; }

  // The state answer, also used by tests.
  nlohmann::json state();
  nlohmann::json controlJson(const Control& c);

 private:
  void boot();
  Control* findPath(const std::string& path);
  nlohmann::json tapControl(Control& c);
  nlohmann::json tapAtPoint(const std::vector<std::string>& words);
  nlohmann::json tapCaption(const std::string& caption);
  nlohmann::json swipe(const std::vector<std::string>& words);
  nlohmann::json wait(const std::string& ms);
  nlohmann::json queueDraws(const std::vector<std::string>& words);
  nlohmann::json control(const std::string& path);
  nlohmann::json screen(const std::vector<std::string>& words);
  nlohmann::json adverts(const std::vector<std::string>& words);
  nlohmann::json shot(const std::string& file);
  nlohmann::json access();
  nlohmann::json motion(const std::string& onOff);
  // Moves the clock `ms` on, a frame of the moving skin painted at every frame on the way.
  void waitMoving(std::int64_t ms);

  std::shared_ptr<FolderLock> lock_;  // the data folder's, held while the driver lives
  std::string refusal_;
  ShotFn shot_;
  Motion motion_;
  bool moving_ = false;  // `motion on`: shots and waits paint the moving skin
  ReducedMotionFn reducedHook_;
  bool reducedMotion_ = false;  // `motion reduced`: the decorative motion drawn reduced
  std::unique_ptr<Host> own_;  // the game of the driver's own, when it has one
  Host* host_ = nullptr;
  HeadlessDevice* device_ = nullptr;  // the host's, as of the last boot
  GameController* game_ = nullptr;
  bool finished_ = false;
  AccessLayer access_;  // the screen as a screen reader is told it (`access`)
};

}  // namespace glintmoss
