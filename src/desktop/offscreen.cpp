/*
 * Paints a stage with the skin into an ARGB surface held in memory and writes that surface out as
 * a PNG. OffscreenRenderer::create fills one Impl with either the CPU canvas, which writes the
 * surface's pixels itself, or the SDL canvas over a software or hidden-window renderer. Painting
 * and drawing run between Impl's begin and end, and once end has run the surface holds the
 * finished frame for savePng and pixel. renderStageToPng keeps one renderer in static storage and
 * replaces its skin for each shot, while MovingShots keeps its renderer and skin from frame to
 * frame.
 */
#include "desktop/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <mutex>

#include "desktop/sdl_canvas.hpp"
#include "desktop/soft_canvas.hpp"
#include "render/skin.hpp"

namespace glintmoss {

namespace {

// SDL_ttf is initialised once for the process.
bool ttfReady(std::string& error) {
  static std::once_flag once;
  static bool ok = false;
  static std::string why;
  // The outcome and its message stay in statics, so a failed start is not tried again and later
  // callers get the same reason.
  std::call_once(once, [] {
    ok = TTF_Init() == 0;
    if (!ok) why = std::string("SDL_ttf could not start: ") + TTF_GetError();
  });
  if (!ok) error = why;
  return ok;
}

}  // namespace

struct OffscreenRenderer::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;  // the SDL backends only
  SDL_Window* window = nullptr;      // the GL backend only: hidden, the frame read back
  bool ownsVideo = false;
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<SdlCanvas> sdlCanvas;
  std::unique_ptr<SoftCanvas> cpuCanvas;
  Skin skin{false};
  double scale = 1;
  Canvas& canvas() {
    if (cpuCanvas) return *cpuCanvas;
    return *sdlCanvas;
  }
  // Only the CPU path heeds `clear`; the SDL path clears to black at each begin. draw leaves it
  // true because its function may cover just part of the frame.
  void begin(bool clear = true) {
    if (cpuCanvas) {
      if (clear) SDL_FillRect(surface, nullptr, 0xFF000000u);  // the skin covers the stage
      cpuCanvas->beginFrame(scale, 0, 0);
    } else {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      sdlCanvas->beginFrame(scale, 0, 0);
    }
  }
  void end() {
    if (cpuCanvas) {
      cpuCanvas->endFrame();
    } else {
      sdlCanvas->endFrame();
      // SDL may still hold queued commands, and the flush makes them land in the surface before
      // anyone reads it.
      SDL_RenderFlush(renderer);
      // With a window the frame lives in the renderer's own target and has to be copied back; a
      // software renderer draws into the surface directly.
      if (window)
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch);
    }
  }
  // Order matters: the canvases use the fonts and the renderer, so they go first, and the renderer
  // goes before its window and before the surface a software renderer draws into. The handles are
  // tested because create can give up halfway and leave the rest null.
  ~Impl() {
    sdlCanvas.reset();
    cpuCanvas.reset();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (surface) SDL_FreeSurface(surface);
  }
  // A GL renderer on a hidden window of the frame's size; "" or what failed.
  std::string openGl(int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return std::string("no video: ") + SDL_GetError();
    // Set before the next step can fail, so the destructor gives the video subsystem back on the
    // early returns below.
    ownsVideo = true;
    window = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return std::string("no GL window: ") + SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
      return std::string("no GL renderer: ") + SDL_GetError();
    int pw = 0, ph = 0;
    // end reads the whole output into a surface of w by h pixels, so an output of another size
    // would not fit it.
    if (SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0 || pw != w || ph != h)
      return "the GL window is not the frame's size";
    return "";
  }
};

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenRenderer::~OffscreenRenderer() = default;

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(double width, double height,
                                                             double scale, std::string& error,
                                                             Backend backend) {
  if (!ttfReady(error)) return nullptr;
  auto files = findFonts(error);
  if (!files) return nullptr;
  // From here on an early return drops `impl`, whose destructor frees whatever had been made by
  // then.
  auto impl = std::make_unique<Impl>();
  impl->scale = scale;
  // Rounded to the nearest pixel: 360 units at a scale of 1.25 give 450, and 333 units at 1.5 give
  // 499.5, so 500.
  int w = static_cast<int>(std::lround(width * scale));
  int h = static_cast<int>(std::lround(height * scale));
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) {
    error = std::string("no surface: ") + SDL_GetError();
    return nullptr;
  }
  if (backend == Backend::SdlGl) {
    error = impl->openGl(w, h);
    if (!error.empty()) return nullptr;
  }
  if (backend == Backend::SdlSoftwareRenderer) {
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
      error = std::string("no software renderer: ") + SDL_GetError();
      return nullptr;
    }
  }
  impl->fonts = std::make_unique<FontSet>(*files);
  // Both faces are opened once here so that an unusable font file fails the creation instead of
  // leaving text out of later frames.
  if (!impl->fonts->get(FontWeight::Bold, 16) || !impl->fonts->get(FontWeight::Regular, 16)) {
    error = "the DejaVu Sans font files could not be opened: " + std::string(TTF_GetError());
    return nullptr;
  }
  // The renderer decides the canvas: the SDL backends have set one by now, the Cpu backend has
  // not.
  if (impl->renderer) {
    impl->sdlCanvas = std::make_unique<SdlCanvas>(impl->renderer, *impl->fonts);
  } else {
    impl->cpuCanvas = std::make_unique<SoftCanvas>(*impl->fonts);
    // The row length is passed in pixels, so the pitch in bytes is divided by the four bytes of an
    // ARGB8888 pixel.
    impl->cpuCanvas->target(static_cast<std::uint32_t*>(impl->surface->pixels), w, h,
                            impl->surface->pitch / 4);
  }
  return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(impl)));
}

void OffscreenRenderer::paint(const Stage& stage, double nowMs) {
  impl_->begin(false);
  impl_->skin.paint(impl_->canvas(), stage, nowMs);
  impl_->end();
}

void OffscreenRenderer::paint(const Stage& stage, double nowMs, const std::string& prepare,
                              double budgetMs) {
  impl_->begin(false);
  impl_->skin.paint(impl_->canvas(), stage, nowMs);
  // Runs after the visible screen is painted and before end, so the canvas still has its frame
  // open.
  impl_->skin.prepare(impl_->canvas(), stage, prepare, nowMs, budgetMs);
  impl_->end();
}

void OffscreenRenderer::draw(const std::function<void(Canvas&)>& fn) {
  impl_->begin();
  fn(impl_->canvas());
  impl_->end();
}

std::string OffscreenRenderer::savePng(const std::string& file) {
  if (IMG_SavePNG(impl_->surface, file.c_str()) != 0)
    return std::string("could not write ") + file + ": " + IMG_GetError();
  return "";
}

std::size_t OffscreenRenderer::cachedPictures() const {
  return impl_->cpuCanvas ? impl_->cpuCanvas->cachedPictures() : impl_->sdlCanvas->cachedPictures();
}

void OffscreenRenderer::dropPictures() {
  if (impl_->sdlCanvas) impl_->sdlCanvas->dropPictures();
  // The CPU canvas keeps its pictures in memory; nothing can take them from it.
}

Skin& OffscreenRenderer::skin() { return impl_->skin; }
Canvas& OffscreenRenderer::canvas() { return impl_->canvas(); }
std::uint64_t OffscreenRenderer::rasterized() const {
  return impl_->cpuCanvas ? impl_->cpuCanvas->rasterized()
                          : impl_->sdlCanvas->textCache().rasterized();
}
int OffscreenRenderer::pixelWidth() const { return impl_->surface->w; }
int OffscreenRenderer::pixelHeight() const { return impl_->surface->h; }

unsigned OffscreenRenderer::pixel(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  // A point outside the frame reads as 0, the same value as black.
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  // Rows are stepped by the pitch in bytes, which may be more than four times the width.
  auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  return v & 0xFFFFFF;  // ARGB8888
}

namespace {
bool shotsReduced = false;
}  // namespace

void setShotMotionReduced(bool reduced) { shotsReduced = reduced; }

std::string renderStageToPng(const Stage& stage, const std::string& file) {
  // One renderer serves every shot of the process at one stage size (a stage that took another
  // height gets a new one); the skin starts settled each time.
  static std::unique_ptr<OffscreenRenderer> shared;
  static std::string failure;
  static double sharedH = 0;
  if (shared && sharedH != stage.height()) shared.reset();
  // A failure is kept: once a renderer could not be made, later shots return the same message
  // without another try.
  if (!shared && failure.empty()) {
    sharedH = stage.height();
    shared = OffscreenRenderer::create(stage.width(), stage.height(), 1.0, failure);
    if (!shared && failure.empty()) failure = "the offscreen renderer could not start";
  }
  if (!shared) return failure;
  // The renderer is reused, so without a new skin one shot would carry over what the skin
  // remembered from the last. The reduced-motion choice is stored outside the skin and has to be
  // handed to each new one.
  shared->skin() = Skin(false);
  shared->skin().setReducedMotion(shotsReduced);
  shared->paint(stage, 0);
  return shared->savePng(file);
}

std::string renderShot(const Stage& stage, const std::string& file) {
  return renderStageToPng(stage, file);
}

MovingShots::MovingShots() = default;
MovingShots::~MovingShots() = default;

void MovingShots::forget() {
  // With no renderer there is nothing to reset; frame calls this again once it has made one, which
  // also passes the stored reduced_ to the new skin.
  if (!renderer_) return;
  renderer_->skin() = Skin(true);
  renderer_->skin().setReducedMotion(reduced_);
}

void MovingShots::setReducedMotion(bool reduced) {
  reduced_ = reduced;
  if (renderer_) renderer_->skin().setReducedMotion(reduced);
}

std::string MovingShots::frame(const Stage& stage, double nowMs) {
  // A stage that took another height (at a main menu) is painted whole by a new renderer.
  if (renderer_ && height_ != stage.height()) renderer_.reset();
  // failure_ is not cleared anywhere, so after a failed create each later frame returns it at
  // once.
  if (!renderer_ && failure_.empty()) {
    height_ = stage.height();
    renderer_ = OffscreenRenderer::create(stage.width(), stage.height(), 1.0, failure_);
    if (!renderer_ && failure_.empty()) failure_ = "the offscreen renderer could not start";
    forget();
  }
  if (!renderer_) return failure_;
  renderer_->paint(stage, nowMs);
  return "";
}

std::string MovingShots::shot(const Stage& stage, double nowMs, const std::string& file) {
  // Saving waits for a painted frame, since after an error renderer_ may be null.
  std::string err = frame(stage, nowMs);
  return err.empty() ? renderer_->savePng(file) : err;
}

}  // namespace glintmoss
