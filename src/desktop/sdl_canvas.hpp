#pragma once
// The Canvas on an SDL_Renderer, with text through SDL2_ttf. Shapes are filled as triangle
// geometry with a thin feathered fringe (anti-aliased edges, soft shadows); text runs are
// rasterised once and kept as textures, so a frame that shows nothing new rasterises nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "desktop/stacked_canvas.hpp"
#include "render/canvas.hpp"
#include "render/recent_cache.hpp"

namespace glintmoss {

// The two faces the game is set in.
struct FontFiles {
  std::string regular;
  std::string bold;
};

// Where the fonts-dejavu-core package puts the two faces.
inline constexpr const char* kPackagedFontDir = "/usr/share/fonts/truetype/dejavu";

// DejaVu Sans and DejaVu Sans Bold: the packaged files in `packagedDir` when both are there
// and readable (no font lookup at all, which costs a few milliseconds of every start), else
// through fontconfig; nullopt with a message when either is missing.
std::optional<FontFiles> findFonts(std::string& error, const std::string& packagedDir = kPackagedFontDir);

// Whether a renderer's drawing is done on the CPU after all: SDL's software renderer, or GL on a
// software rasteriser (Mesa's llvmpipe, softpipe, swrast). There the game's own CPU canvas is
// cheaper than the renderer's triangles. GLINTMOSS_CANVAS=cpu or =shapes settles it either way.
bool rendersOnTheCpu(SDL_Renderer* renderer);
// SDL's software renderer on the window in place of `renderer` (destroyed), when it is another;
// `renderer` itself when it is software already or the software one cannot be made.
SDL_Renderer* showOnTheWindowSurface(SDL_Window* window, SDL_Renderer* renderer);

// Fonts opened per weight and pixel size.
class FontSet {
 public:
  explicit FontSet(FontFiles files) : files_(std::move(files)) {}
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  // nullptr when the file cannot be opened at that size. The font stays open until another
  // size is opened past kOpenFonts: then the one asked for longest ago is closed, so a pointer
  // is good only until the next get of another size.
  TTF_Font* get(FontWeight weight, int pixels);
  // Texts are fitted at many sizes (and every size changes with the window's): fonts open at
  // once, each with its own cache of glyphs.
  static constexpr std::size_t kOpenFonts = 32;
  // Where the middle of the capitals lies below the top of a rendered line, in pixels.
  int capMiddle(FontWeight weight, int pixels);
  const FontFiles& files() const { return files_; }
  std::size_t openFonts() const { return fonts_.size(); }
  std::uint64_t fontsOpened() const { return opened_; }

 private:
  struct Mapped {
    void* data = nullptr;
    std::size_t size = 0;
    bool failed = false;
  };
  const Mapped& mapped(FontWeight weight);
  FontFiles files_;
  Mapped mapped_[2];  // regular, bold
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastAsked = 0;
  };
  void closeLongestUnasked();
  std::map<std::pair<int, int>, Open> fonts_;
  std::uint64_t asked_ = 0, opened_ = 0;
  std::map<std::pair<int, int>, int> capMiddle_;
};

// Rendered text runs kept as textures, by text, weight and pixel size.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const Entry* get(const std::string& utf8, FontWeight weight, int pixels);
  // Advance width in pixels, remembered.
  int measure(const std::string& utf8, FontWeight weight, int pixels);
  // Ends a frame: past a few hundred runs, a few of those unused longest go.
  void endFrame();

  std::uint64_t rasterized() const { return rasterized_; }  // runs rendered so far
  std::size_t size() const { return entries_.size(); }
  void clear();

 private:
  static std::string key(const std::string& utf8, FontWeight weight, int pixels);
  SDL_Renderer* renderer_;
  FontSet& fonts_;
  RecentCache<Entry> entries_{600};
  RecentCache<int> widths_{4096, 16};
  std::uint64_t rasterized_ = 0;
};

// A transform that maps stage units to the renderer's pixels.
struct SdlAffine : Transform {
  SDL_FPoint apply(double x, double y) const {
    return SDL_FPoint{static_cast<float>(a * x + c * y + e), static_cast<float>(b * x + d * y + f)};
  }
  double scale() const;
};

// The SDL canvas's drawing state: clip in pixels, as the renderer takes it.
struct SdlDrawState {
  SdlAffine m;
  double alpha = 1;
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
};

class SdlCanvas : public StackedCanvas<SdlDrawState> {
  using Affine = SdlAffine;
  using State = SdlDrawState;

 public:
  SdlCanvas(SDL_Renderer* renderer, FontSet& fonts);
  ~SdlCanvas() override;

  // Starts a frame: one stage unit is `scale` pixels, the stage's corner at (offsetX, offsetY).
  void beginFrame(double scale, double offsetX, double offsetY);
  // Sends what is batched to the renderer and closes the frame (the caller presents).
  void endFrame();
  TextCache& textCache() { return cache_; }
  std::uint64_t trianglesDrawn() const { return triangles_; }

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
  // On renderers that can draw into textures and compose premultiplied ones (the GL ones),
  // pictures are kept as textures, drawn again moved, turned or faded; elsewhere painted.
  void picture(const std::string& key, double x, double y, double w, double h,
               const std::function<void()>& paint) override;
  std::size_t cachedPictures() const { return pictures_.size(); }
  // Forgets every kept picture (the renderer lost its textures' contents).
  void dropPictures();

 private:
  void flush();
  void applyClip();
  SDL_Color color(Color c) const;
  // Fills a convex polygon given in pixels; the edge fades over `feather` pixels, centred on
  // the outline.
  void convexPixels(const std::vector<SDL_FPoint>& pts, SDL_Color col, float feather);
  void pushRings(SDL_Color col, double fade, double in, double out, int rings, double mx0,
                 double my0);
  void pushRingIndices(int base, int ni, int rings);
  int fontPixels(double size) const;
  int segmentsFor(double radiusPx, double arc) const;

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  TextCache cache_;
  double rootScale_ = 1;
  bool clipApplied_ = false;
  SDL_Rect appliedClip_{0, 0, 0, 0};
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<SDL_FPoint> scratch_, inner_;
  std::uint64_t triangles_ = 0;

  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  bool makePicture(Picture& pic, double x, double y, const std::function<void()>& paint);
  void drawPicture(const Picture& pic, double x, double y);
  void evictPictures();
  int picturesUsable_ = -1;  // -1 not yet known
  bool inPicture_ = false;   // painting into a picture's texture
  SDL_BlendMode premultiplied_ = SDL_BLENDMODE_INVALID;
  std::unordered_map<std::string, Picture> pictures_;
  std::unordered_map<std::string, std::uint64_t> askedAt_;  // pictures not kept: frame last asked
  static constexpr int kMakesPerFrame = 4;
  int madeThisFrame_ = 0;
  std::size_t pictureBytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace glintmoss
