#pragma once
// The game as every front end runs it: the game on the front end's device, played by the input
// rules and painted by the skin. A front end (the desktop's window, the browser's page) makes
// one on its device, which outlives it, and hands it the player's pointer and keys, the
// application's leaving the foreground, and its frames: a GameClock moves the game's time with
// the wall, `paint` shows the stage as it stands.
#include <memory>

#include "render/canvas.hpp"
#include "render/skin.hpp"
#include "runtime/device_assembly.hpp"
#include "runtime/game_clock.hpp"
#include "runtime/input.hpp"

namespace glintmoss {

class GameController;

class Runtime {
 public:
  // Makes the game on `device`; it starts with start().
  explicit Runtime(DeviceAssembly& device);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The game's first screen, its music and its first timers.
  void start();
  // The application left the foreground (closed, hidden, in the background): the game pauses
  // and saves.
  void deactivate();

  GameController& game() { return *game_; }
  InputMapper& input() { return input_; }
  Skin& skin() { return skin_; }
  DeviceAssembly& device() { return device_; }

  // Paints the stage as it stands, with what the pointer holds down shown pressed (or
  // `pressed`, when a key has just tapped it) and the keyboard's focus.
  void paint(Canvas& canvas, double nowMs);
  void paint(Canvas& canvas, double nowMs, const Control* pressed);
  // Where a mouse pointer stands over the stage (desktop), for the buttons' hover look.
  void hoverAt(double x, double y) { hover_ = {x, y, true}; }
  void hoverOff() { hover_.on = false; }

 private:
  DeviceAssembly& device_;
  InputMapper input_;
  Skin skin_;
  std::unique_ptr<GameController> game_;
  struct Hover {
    double x = 0, y = 0;
    bool on = false;
  } hover_;
};

}  // namespace glintmoss
