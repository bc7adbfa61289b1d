// The CPU canvas's text: runs rendered once by SDL_ttf, kept as coverage, and blended onto the
// frame plainly or sampled under a turn or a scale.
#include <algorithm>
#include <cmath>

#include "desktop/sdl_canvas.hpp"
#include "desktop/soft_canvas.hpp"
#include "desktop/soft_pixels.hpp"
#include "desktop/soft_rows.hpp"

namespace glintmoss {

using soft::widenToCrossings;

namespace {

// The key for both the kept runs and the kept widths. The bar ends the pixel size; without it,
// size 1 with "2a" and size 12 with "a" would share a key.
std::string runKey(const std::string& utf8, FontWeight weight, int pixels) {
  std::string k;
  k.reserve(utf8.size() + 8);
  k += static_cast<char>('0' + static_cast<int>(weight));
  k += std::to_string(pixels);
  k += '|';
  k += utf8;
  return k;
}

}  // namespace

int SoftCanvas::fontPixels(double size) const {
  // At a root scale of 1.5, size 13 is 19.5 and rounds to 20. A tiny size can round to 0, which
  // callers turn away.
  return static_cast<int>(std::lround(size * rootScale_));
}

// A rendered run's coverage (the alpha of its ARGB8888 pixels), with a blank border of one
// pixel: plain text reads inside the border, sampled text needs it for its bounds.
void SoftCanvas::takeCoverage(SDL_Surface* argb, Run& r) {
  r.width = argb->w;
  r.height = argb->h;
  const std::size_t pw = static_cast<std::size_t>(r.width) + 2;
  // Filling with zeros first makes the border blank; the loop below writes only inside it.
  r.padded.assign(pw * (r.height + 2), 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < r.height; ++y) {
    // The pitch is in bytes and may exceed four times the width, so rows are stepped as bytes
    // before the cast.
    auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::uint8_t* dst = r.padded.data() + (y + 1) * pw + 1;
    for (int x = 0; x < r.width; ++x) dst[x] = static_cast<std::uint8_t>(src[x] >> 24);
  }
  SDL_UnlockSurface(argb);
}

const SoftCanvas::Run* SoftCanvas::run(const std::string& utf8, FontWeight weight, int px) {
  std::string key = runKey(utf8, weight, px);
  // Runs without width are kept too, so text that gave nothing is answered with null here instead
  // of being rendered again.
  if (const Run* kept = runs_.find(key)) return kept->width > 0 ? kept : nullptr;
  Run r;
  if (TTF_Font* f = fonts_.get(weight, px)) {
    // Rendered in opaque white because only the alpha is kept; the colour comes at blending, so it
    // has no place in the key.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterized_;
    if (s) {
      SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? s
                              : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        takeCoverage(argb, r);
        // When no conversion was needed argb is s itself, and freeing both would free one surface
        // twice.
        if (argb != s) SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(s);
    }
    r.capMiddle = fonts_.capMiddle(weight, px);
  }
  // Measured in a statement of its own, since the moves in the next one may empty the key and the
  // run.
  const std::size_t bytes = bytesOf(r, key);
  const Run& kept = runs_.insert(std::move(key), std::move(r), bytes);
  return kept.width > 0 ? &kept : nullptr;
}

// Uses the same rounded pixel size as text, so the width matches what is drawn, and asks the font
// for it without rendering. A missing font gives 0, which is kept as well.
double SoftCanvas::measureText(const std::string& utf8, double size, FontWeight weight) {
  int px = fontPixels(size);
  if (px <= 0 || utf8.empty()) return 0;
  std::string key = runKey(utf8, weight, px);
  if (const int* kept = widths_.find(key)) return *kept / rootScale_;
  int w = 0, h = 0;
  if (TTF_Font* f = fonts_.get(weight, px)) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
  widths_.insert(std::move(key), w);
  return w / rootScale_;
}

void SoftCanvas::text(const std::string& utf8, double x, double y, double size, FontWeight weight,
                      Color c, TextAlign align) {
  if (utf8.empty() || !pixels_) return;
  const int px = fontPixels(size);
  if (px <= 0) return;
  // A run already kept is let through even when time is up, as that is only a lookup. Colour is
  // not considered yet, so clear text is prepared too.
  if (preparing_) {
    // Only rendered (and kept), while the time lasts.
    if (runs_.contains(runKey(utf8, weight, px)) || prepareTimeLeft()) run(utf8, weight, px);
    return;
  }
  int alpha = 0;
  const std::uint32_t rgb = packed(c, 1, alpha);
  // Comes before run, so invisible text is never rendered for a frame.
  if (alpha <= 0) return;
  const Run* r = run(utf8, weight, px);
  if (!r) return;
  // Back to the caller's units: a run 90 pixels wide at root scale 1.5 is 60, so centred on x =
  // 100 it starts at 70.
  const double wS = r->width / rootScale_;
  const double left = align == TextAlign::Left    ? x
                      : align == TextAlign::Right ? x - wS
                                                  : x - wS / 2;
  const double top = y - r->capMiddle / rootScale_;
  const Affine& m = state_.m;
  const Point p0 = m.apply(left, top);
  // The run was rendered at the root scale, so only when the transform scales by just that does
  // one run pixel cover one surface pixel. A mirrored or further scaled transform is sampled.
  const bool plain =
      m.axisAligned() && std::abs(m.a - rootScale_) < 1e-9 && std::abs(m.d - rootScale_) < 1e-9;
  if (plain)
    textPlain(*r, p0, rgb, alpha);
  else
    textSampled(*r, p0, rgb, alpha);
}

// An unscaled run: its pixels straight onto whole pixels.
void SoftCanvas::textPlain(const Run& r, Point p0, std::uint32_t rgb, int alpha) {
  const int ox = static_cast<int>(std::lround(p0.x)), oy = static_cast<int>(std::lround(p0.y));
  const int ya = std::max(state_.cy0, oy), yb = std::min(state_.cy1, oy + r.height);
  // Clipping also moves the start within the run: with ox = -3 and the clip at 0, reading begins
  // at column 3.
  const int xa = std::max(state_.cx0, ox), xb = std::min(state_.cx1, ox + r.width);
  for (int yy = ya; yy < yb; ++yy) {
    const std::uint8_t* src =
        r.padded.data() + static_cast<std::size_t>(yy - oy + 1) * (r.width + 2) + 1;
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(yy) * pitch_;
    if (xb > xa)
      soft::blendRowAlphas(row + xa, xb - xa, rgb, src + (xa - ox), static_cast<std::uint32_t>(alpha));
  }
}

// A scaled or turned run: each covered pixel samples it through the inverse transform.
void SoftCanvas::textSampled(const Run& r, Point p0, std::uint32_t rgb, int alpha) {
  const Affine& m = state_.m;
  // The transform takes the caller's units, but the run is in pixels at the root scale; dividing
  // makes these map run pixels to surface pixels.
  const double ia = m.a / rootScale_, ib = m.b / rootScale_, ic = m.c / rootScale_,
               id = m.d / rootScale_;
  const double det = ia * id - ib * ic;
  // A run squashed to a line or a point covers nothing and has no inverse.
  if (std::abs(det) < 1e-12) return;
  const RunSampler sampler{id / det, -ib / det, -ic / det, ia / det, p0, &r};
  double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
  for (auto [u, v] : {std::pair{0.0, 0.0},
                      {1.0 * r.width, 0.0},
                      {0.0, 1.0 * r.height},
                      {1.0 * r.width, 1.0 * r.height}}) {
    double X = p0.x + ia * u + ic * v, Y = p0.y + ib * u + id * v;
    minX = std::min(minX, X);
    maxX = std::max(maxX, X);
    minY = std::min(minY, Y);
    maxY = std::max(maxY, Y);
  }
  const int xa = std::max(state_.cx0, static_cast<int>(std::floor(minX)));
  const int xb = std::min(state_.cx1, static_cast<int>(std::ceil(maxX)));
  const int ya = std::max(state_.cy0, static_cast<int>(std::floor(minY)));
  const int yb = std::min(state_.cy1, static_cast<int>(std::ceil(maxY)));
  // The run's outline on the surface, for each row's span.
  const Point corners[4] = {
      {p0.x, p0.y},
      {p0.x + ia * r.width, p0.y + ib * r.width},
      {p0.x + ia * r.width + ic * r.height, p0.y + ib * r.width + id * r.height},
      {p0.x + ic * r.height, p0.y + id * r.height}};
  for (int yy = ya; yy < yb; ++yy) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(yy) * pitch_;
    // Starts inside out, so a row the outline never touches still has sr < sl and is skipped.
    double sl = 1e18, sr = -1e18;
    for (double sy : {yy + 0.0, yy + 1.0}) widenToCrossings(corners, sy, sl, sr);
    // A corner between the row's two edges can stick out past both crossings, so it widens the
    // span too.
    for (const Point& p : corners)
      if (p.y >= yy && p.y <= yy + 1) {
        sl = std::min(sl, p.x);
        sr = std::max(sr, p.x);
      }
    if (sr < sl) continue;
    // One pixel more on each side, within the bounding box, takes in soft edges; alphaAt answers
    // -1 for those outside.
    const int ra = std::max(xa, static_cast<int>(std::floor(sl)) - 1);
    const int rb = std::min(xb, static_cast<int>(std::ceil(sr)) + 1);
    for (int xx = ra; xx < rb; ++xx) {
      const int a = sampler.alphaAt(xx + 0.5, yy + 0.5, alpha);
      if (a >= 0) blendPixel(row + xx, rgb, a);
    }
  }
}

// The alpha of a surface pixel centre (x, y) sampled from the run (bilinear), or -1 where
// the run shows nothing there.
int SoftCanvas::RunSampler::alphaAt(double x, double y, int alpha) const {
  // The plane is kept with a blank border of one pixel, so sampling needs no bounds checks.
  const int pw = run->width + 2;
  const std::uint8_t* plane = run->padded.data();
  const double dx = x - p0.x, dy = y - p0.y;
  // The border adds 1 and the half-pixel centre takes off 0.5. The centre of the run's first
  // pixel, at 0.5, thus lands on 1.0, exactly its padded column.
  const double u = ja * dx + jc * dy + 0.5, v = jb * dx + jd * dy + 0.5;  // padded plane
  // Keeps iu at most the width and iv at most the height, so the neighbours to the right and below
  // are at worst in the border. Being non-negative, u and v also round down when cast.
  if (u < 0 || v < 0 || u >= run->width + 1 || v >= run->height + 1) return -1;
  const int iu = static_cast<int>(u), iv = static_cast<int>(v);
  const float fu = static_cast<float>(u - iu), fv = static_cast<float>(v - iv);
  const std::uint8_t* q = plane + static_cast<std::ptrdiff_t>(iv) * pw + iu;
  const float g =
      (q[0] * (1 - fu) + q[1] * fu) * (1 - fv) + (q[pw] * (1 - fu) + q[pw + 1] * fu) * fv;
  if (!(g > 0.5f)) return -1;
  // Rounded to nearest, so faint coverage can come to 0: g = 1 at alpha 100 does, and blendPixel
  // then leaves the pixel alone.
  return static_cast<int>(g * static_cast<float>(alpha) / 255 + 0.5f);
}

}  // namespace glintmoss
