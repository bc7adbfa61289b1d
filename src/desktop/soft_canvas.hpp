#pragma once
// The Canvas rasterised on the CPU straight into 32-bit pixels (ARGB8888): polygons by exact
// horizontal and sub-sampled vertical coverage, rounded rectangles and circles from their
// distance fields (crisp or soft edged), text from runs rendered once by SDL_ttf and kept.
// It serves the offscreen shots and the desktop wherever only a software renderer exists,
// where SDL's own triangle filling is far too slow for a frame of the game.
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/page_buffer.hpp"
#include "desktop/stacked_canvas.hpp"
#include "render/canvas.hpp"
#include "render/recent_cache.hpp"

struct SDL_Surface;

namespace glintmoss {

class FontSet;

// A transform that maps stage units to the frame's pixels.
struct SoftAffine : Transform {
  Point apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
};

// The CPU canvas's drawing state: clip in pixels, half-open.
struct SoftDrawState {
  SoftAffine m;
  double alpha = 1;
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
};

class SoftCanvas : public StackedCanvas<SoftDrawState> {
  using Affine = SoftAffine;
  using State = SoftDrawState;

 public:
  explicit SoftCanvas(FontSet& fonts);
  ~SoftCanvas() override;
  SoftCanvas(const SoftCanvas&) = delete;
  SoftCanvas& operator=(const SoftCanvas&) = delete;

  // Where to draw: `pitch` in pixels.
  void target(std::uint32_t* pixels, int width, int height, int pitch);
  // Starts a frame: one stage unit is `scale` pixels, the stage's corner at (offsetX, offsetY).
  void beginFrame(double scale, double offsetX, double offsetY);
  void endFrame();

  std::uint64_t rasterized() const { return rasterized_; }  // text runs rendered so far
  std::size_t cachedRuns() const { return runs_.size(); }
  std::size_t cachedRunBytes() const { return runs_.weight(); }
  std::size_t runBudget() const { return runs_.budget(); }
  // 0: the usual, from the frame's size.
  void setRunBudget(std::size_t bytes) { runBudgetAsked_ = bytes; }
  std::size_t cachedWidths() const { return widths_.size(); }
  std::size_t spareBytes() const { return spareBytes_; }
  std::uint64_t picturesMade() const { return made_; }

  void fillRect(double x, double y, double w, double h, Color c) override;
  void fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                     double soft = 0) override;
  void fillCircle(double cx, double cy, double r, Color c, double soft = 0) override;
  void fillPolygon(const std::vector<Point>& points, Color c) override;
  void line(double x0, double y0, double x1, double y1, double width, Color c) override;
  void text(const std::string& utf8, double x, double y, double size, FontWeight weight, Color c,
            TextAlign align) override;
  double measureText(const std::string& utf8, double size, FontWeight weight) override;
  void clipRect(double x, double y, double w, double h) override;
  void picture(const std::string& key, double x, double y, double w, double h,
               const std::function<void()>& paint) override;
  std::size_t cachedPictures() const { return sprites_.size(); }
  // Both kept and turned alike: each pixel samples the two and lays them on in one pass.
  void pictureFade(const std::string& firstKey, const std::function<void()>& first,
                   const std::string& secondKey, const std::function<void()>& second, double t,
                   double x, double y, double w, double h) override;
  // `budgetMs` counts from the start of the frame.
  bool beginPrepare(double budgetMs) override;
  void endPrepare() override { preparing_ = false; }
  std::size_t cachedPictureBytes() const { return spriteBytes_; }
  // The memory kept pictures may take (0: a few frames' worth, at least a few MiB). Past it
  // the pictures shown longest ago go, a few each frame.
  void setPictureBudget(std::size_t bytes) { budget_ = bytes; }
  std::size_t pictureBudget() const;
  // The pixels of new pictures a frame keeps (0: no limit). Past them, a missing picture shown
  // at full alpha is painted straight onto the frame and kept in a later frame, so a frame
  // that meets many new pictures at once (a round's first) does not also pay for keeping them
  // all. Its edges may then round a shade differently for that one frame, so shots, which
  // must not depend on what was painted before them, keep everything at once.
  void setMadePerFrame(std::size_t pixels) { madeLimit_ = pixels; }
  static constexpr std::size_t kLiveMadePerFrame = 480 * 800 / 4;  // a quarter of a stage

 private:
  struct Run {
    std::vector<std::uint8_t> padded;  // coverage of the rendered run, with a blank border
    int width = 0, height = 0;
    int capMiddle = 0;
  };

  std::uint32_t packed(Color c, double extraAlpha, int& alphaOut) const;
  void blendSpan(int y, int x0, int x1, std::uint32_t rgb, int alpha);
  void blendPixel(std::uint32_t* p, std::uint32_t rgb, int alpha);
  void convex(const std::vector<Point>& pts, Color c);
  struct ConvexChain;
  struct SubRowSpans {
    double L0 = 1e18, L1 = -1e18, R0 = 1e18, R1 = -1e18;  // extremes of the left and right ends
    int filled = 0;                                       // sub-rows with a span
  };
  SubRowSpans convexSubRows(int y, ConvexChain& one, ConvexChain& other, double yTop,
                            double yBottom);
  void coverBySubRows(std::uint32_t* row, int x0, int x1, std::uint32_t rgb, int alpha);
  // A rounded rectangle (or circle, or ellipse by `stretch`) in pixels from its distance field.
  void roundShape(double x0, double y0, double x1, double y1, double radius, double stretch,
                  double feather, Color c, bool circle);
  const Run* run(const std::string& utf8, FontWeight weight, int pixels);
  static void takeCoverage(SDL_Surface* argb, Run& r);
  void textPlain(const Run& r, Point p0, std::uint32_t rgb, int alpha);
  void textSampled(const Run& r, Point p0, std::uint32_t rgb, int alpha);
  // The inverse of a run's transform (surface to run pixels) from the run's corner p0.
  struct RunSampler {
    double ja, jb, jc, jd;
    Point p0;
    const Run* run;
    int alphaAt(double x, double y, int alpha) const;
  };
  int fontPixels(double size) const;

  FontSet& fonts_;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  double rootScale_ = 1;
  std::vector<double> lx_, rx_;  // per sub-row span ends

  // What a kept run costs: its coverage, its key and the cache's own bookkeeping.
  static std::size_t bytesOf(const Run& r, const std::string& key) {
    return r.padded.capacity() + key.capacity() + 128;
  }
  // Runs are kept within a budget of bytes (half a frame's bytes, at least 1 MiB: the runs of
  // every screen at the window's size) and a count, the ones shown longest ago dropped first.
  RecentCache<Run> runs_{600};
  std::size_t runBudgetAsked_ = 0;
  RecentCache<int> widths_{4096, 16};
  struct Sprite {
    PixelBuffer pixels;  // premultiplied, with a spare pixel all round
    int width = 0, height = 0;
    struct Run {
      int start, length;
      bool opaque;
    };
    std::vector<Run> runs;                // the rows' runs of pixels that are not clear
    std::vector<std::uint32_t> rowStart;  // each row's first run
    double reach = 0;                     // from the middle to the farthest shown pixel
    std::uint64_t lastUsed = 0;
  };
  // Where a row of surface pixels samples a sprite: 16.16 fixed point, and the steps along it.
  struct SpriteStep {
    std::int64_t u, v, du, dv;
  };
  Sprite paintSprite(double x, double y, int sw, int sh, const std::function<void()>& paint);
  static void indexRuns(Sprite& sp);
  static double reachOf(const Sprite& sp);
  void drawSpritePlain(const Sprite& sp, Point p0, int ga);
  // `second`, where given, is laid over `sp` (then at full alpha) at `ga2`, in the same pass.
  void drawSpriteSampled(const Sprite& sp, Point p0, int ga, const Sprite* second = nullptr,
                         std::uint32_t ga2 = 0);
  static void sampleSpriteRow(const Sprite& sp, std::uint32_t* row, int xa, int xb, SpriteStep step,
                              std::uint32_t ga);
  // The same at full alpha with a second sprite of the same size laid over it at ga2.
  static void sampleSpriteRowMix(const Sprite& sp, const Sprite& second, std::uint32_t ga2,
                                 std::uint32_t* row, int xa, int xb, SpriteStep step);
  void evictPictures();
  PixelBuffer takeBuffer(std::size_t pixels);
  static constexpr int kDropsPerFrame = 3;
  static constexpr std::size_t kSpareBuffers = 4;
  std::unordered_map<std::string, Sprite> sprites_;
  std::vector<PixelBuffer> spare_;  // buffers of pictures gone, for new ones
  std::size_t spareBytes_ = 0;
  std::size_t frameBytes() const;
  std::size_t spriteBytes_ = 0;
  std::size_t budget_ = 0;
  bool preparing_ = false;  // making pictures ahead of need, showing nothing
  // The pixels of the pictures made in this frame, and how many it may make.
  std::size_t madeThisFrame_ = 0, madeLimit_ = 0;
  std::chrono::steady_clock::time_point prepareUntil_, frameStart_;
  bool prepareTimeLeft() const { return std::chrono::steady_clock::now() < prepareUntil_; }
  std::uint64_t frame_ = 0, rasterized_ = 0, made_ = 0;
};

}  // namespace glintmoss
