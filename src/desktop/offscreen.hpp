#pragma once
// The skin rendered without a window into an SDL surface of the stage's size, saved as a PNG
// through SDL2_image. The driver's `shot` command uses it. It draws with the CPU canvas; the
// SDL canvas on SDL's own software renderer is there too, for comparing the two.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.hpp"

namespace glintmoss {

class Skin;

// Paints the stage as it stands into a PNG of stage size; "" on success, else what failed.
std::string renderStageToPng(const Stage& stage, const std::string& file);
// The driver's `shot FILE`: the stage as it stands.
std::string renderShot(const Stage& stage, const std::string& file);
// Whether the shots draw the decorative motion reduced (the driver's `motion reduced|full`).
void setShotMotionReduced(bool reduced);

class OffscreenRenderer;

// Shots of the skin in motion (the driver's `motion on`): one moving skin kept between frames,
// painted at the times given (the device's virtual clock), so what it remembers from frame to
// frame (a count-up's start, a pop, a shake) unfolds as on a screen.
class MovingShots {
 public:
  MovingShots();
  ~MovingShots();
  MovingShots(const MovingShots&) = delete;
  MovingShots& operator=(const MovingShots&) = delete;
  // Forgets what the skin remembered (a new device, a new start).
  void forget();
  // The skin draws the decorative motion reduced (kept when it forgets).
  void setReducedMotion(bool reduced);
  // Paints one frame at `nowMs`; "" or what failed.
  std::string frame(const Stage& stage, double nowMs);
  // Paints a frame at `nowMs` and writes it as a PNG; "" or what failed.
  std::string shot(const Stage& stage, double nowMs, const std::string& file);

 private:
  std::unique_ptr<OffscreenRenderer> renderer_;
  double height_ = 0;  // the stage's, as the renderer was made for it
  std::string failure_;
  bool reduced_ = false;
};

// An offscreen painter kept between frames (tests and benchmarks paint many frames).
class OffscreenRenderer {
 public:
  // SdlGl: the SDL canvas on a GL renderer of a hidden window (the desktop's usual way, kept
  // pictures as textures included); on a machine without GL, create fails and says so.
  enum class Backend { Cpu, SdlSoftwareRenderer, SdlGl };
  // `scale` pixels a stage unit.
  static std::unique_ptr<OffscreenRenderer> create(double width, double height, double scale,
                                                   std::string& error,
                                                   Backend backend = Backend::Cpu);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Paints one frame; `nowMs` drives the skin's own motion.
  void paint(const Stage& stage, double nowMs);
  // Paints one frame, then makes the pictures of screen `prepare` ahead of need within about
  // `budgetMs` while another screen shows, as the desktop does on the menus.
  void paint(const Stage& stage, double nowMs, const std::string& prepare, double budgetMs);
  // Draws one frame straight through the canvas (stage units, from a black surface).
  void draw(const std::function<void(class Canvas&)>& fn);
  // Writes the last frame as a PNG; "" on success.
  std::string savePng(const std::string& file);
  Skin& skin();
  class Canvas& canvas();
  // The pictures kept (as textures on the GL backend, as pixels on the CPU one).
  std::size_t cachedPictures() const;
  // Forgets the kept pictures, as when the renderer loses its textures.
  void dropPictures();
  // Text runs rasterised so far.
  std::uint64_t rasterized() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // The colour of a pixel of the last frame, 0xRRGGBB.
  unsigned pixel(int x, int y) const;

 private:
  struct Impl;
  explicit OffscreenRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace glintmoss
