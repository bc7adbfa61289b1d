// The CPU canvas's pictures kept between frames: each painted once into its own transparent
// pixels, indexed as runs, and laid on the frame plainly or sampled under a turn or a scale.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "desktop/soft_canvas.hpp"
#include "desktop/soft_pixels.hpp"
#include "desktop/soft_rows.hpp"
#include "desktop/soft_sampler.hpp"

namespace glintmoss {

using soft::widenToCrossings;


// Paints a picture once into its own transparent pixels, one spare pixel all round, and
// indexes it.
SoftCanvas::Sprite SoftCanvas::paintSprite(double x, double y, int sw, int sh,
                                           const std::function<void()>& paint) {
  const double rs = rootScale_;
  ++made_;
  Sprite sp;
  sp.width = sw;
  sp.height = sh;
  sp.pixels = takeBuffer(static_cast<std::size_t>(sw) * sh);
  std::uint32_t* savedPixels = pixels_;
  const int savedW = width_, savedH = height_, savedPitch = pitch_;
  State savedState = state_;
  std::vector<SoftDrawState> savedStack;
  savedStack.swap(stack_);
  target(sp.pixels.data(), sw, sh, sw);
  state_ = State{};
  state_.m = Affine{{rs, 0, 0, rs, 1 - x * rs, 1 - y * rs}};
  state_.cx1 = sw;
  state_.cy1 = sh;
  paint();
  target(savedPixels, savedW, savedH, savedPitch);
  state_ = savedState;
  stack_.swap(savedStack);
  indexRuns(sp);
  sp.reach = reachOf(sp);
  return sp;
}

// Each row of a sprite as runs of opaque, clear and partly covered pixels.
void SoftCanvas::indexRuns(Sprite& sp) {
  const int sw = sp.width, sh = sp.height;
  sp.rowStart.reserve(static_cast<std::size_t>(sh) + 1);
  for (int yy = 0; yy < sh; ++yy) {
    sp.rowStart.push_back(static_cast<std::uint32_t>(sp.runs.size()));
    const std::uint32_t* rowPx = sp.pixels.data() + static_cast<std::size_t>(yy) * sw;
    int xx = 0;
    while (xx < sw) {
      const std::uint32_t a0 = rowPx[xx] >> 24;
      const bool clear = rowPx[xx] == 0, solid = a0 == 255;
      int e = xx + 1;
      while (e < sw && (rowPx[e] == 0) == clear && ((rowPx[e] >> 24) == 255) == solid) ++e;
      if (!clear) sp.runs.push_back({xx, e - xx, solid});
      xx = e;
    }
  }
  sp.rowStart.push_back(static_cast<std::uint32_t>(sp.runs.size()));
}

// How far from its middle an indexed sprite reaches.
double SoftCanvas::reachOf(const Sprite& sp) {
  const int sw = sp.width, sh = sp.height;
  double reach2 = 0;
  for (int yy = 0; yy < sh; ++yy)
    for (std::uint32_t k = sp.rowStart[yy]; k < sp.rowStart[yy + 1]; ++k) {
      const auto& run = sp.runs[k];
      const double dy = yy + 0.5 - sh / 2.0;
      for (double xx : {run.start + 0.0, run.start + run.length + 0.0}) {
        const double dx = xx - sw / 2.0;
        reach2 = std::max(reach2, dx * dx + dy * dy);
      }
    }
  return std::sqrt(reach2);
}

void SoftCanvas::picture(const std::string& key, double x, double y, double w, double h,
                         const std::function<void()>& paint) {
  const double rs = rootScale_;
  const int sw = static_cast<int>(std::ceil(w * rs)) + 2,
            sh = static_cast<int>(std::ceil(h * rs)) + 2;
  if (!pixels_ || w <= 0 || h <= 0 || sw > 4096 || sh > 4096) {
    paint();
    return;
  }
  std::string full = pictureKey(key, rs);
  auto it = sprites_.find(full);
  if (preparing_) {
    // Kept pictures stay kept; a missing one is made while the time lasts. Nothing shows.
    if (it != sprites_.end()) {
      it->second.lastUsed = frame_;
    } else if (prepareTimeLeft()) {
      preparing_ = false;
      Sprite sp = paintSprite(x, y, sw, sh, paint);
      preparing_ = true;
      sp.lastUsed = frame_;
      spriteBytes_ += sp.pixels.capacity() * sizeof(std::uint32_t);
      sprites_.emplace(std::move(full), std::move(sp));
    }
    return;
  }
  if (it == sprites_.end()) {
    const std::size_t area = static_cast<std::size_t>(sw) * sh;
    if (madeLimit_ && madeThisFrame_ > 0 && madeThisFrame_ + area > madeLimit_ &&
        state_.alpha >= 1) {
      paint();
      return;
    }
    madeThisFrame_ += area;
    Sprite sp = paintSprite(x, y, sw, sh, paint);
    spriteBytes_ += sp.pixels.capacity() * sizeof(std::uint32_t);
    it = sprites_.emplace(std::move(full), std::move(sp)).first;
  }
  Sprite& sp = it->second;
  sp.lastUsed = frame_;
  const int ga = static_cast<int>(std::lround(state_.alpha * 255));
  if (ga <= 0) return;
  const Affine& m = state_.m;
  // Where the sprite's corner pixel lands.
  const Point p0 = m.apply(x - 1 / rs, y - 1 / rs);
  const bool plain = m.axisAligned() && std::abs(m.a - rs) < 1e-9 && std::abs(m.d - rs) < 1e-9;
  if (plain)
    drawSpritePlain(sp, p0, ga);
  else
    drawSpriteSampled(sp, p0, ga);
}

// A sprite at its own scale onto whole pixels: the rows' opaque runs are copied, clear ones
// skipped, the rest blended.
void SoftCanvas::drawSpritePlain(const Sprite& sp, Point p0, int ga) {
  const int ox = static_cast<int>(std::lround(p0.x)), oy = static_cast<int>(std::lround(p0.y));
  const int ya = std::max(state_.cy0, oy), yb = std::min(state_.cy1, oy + sp.height);
  const int xa = std::max(state_.cx0, ox), xb = std::min(state_.cx1, ox + sp.width);
  for (int yy = ya; yy < yb; ++yy) {
    const int sy = yy - oy;
    const std::uint32_t* src = sp.pixels.data() + static_cast<std::size_t>(sy) * sp.width;
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(yy) * pitch_;
    for (std::uint32_t k = sp.rowStart[sy]; k < sp.rowStart[sy + 1]; ++k) {
      const Sprite::Run& run = sp.runs[k];
      const int a = std::max(xa, ox + run.start), b = std::min(xb, ox + run.start + run.length);
      if (b <= a) continue;
      if (run.opaque && ga >= 255) {
        std::memcpy(row + a, src + (a - ox), static_cast<std::size_t>(b - a) * 4);
      } else {
        soft::overRow(src + (a - ox), row + a, b - a, static_cast<std::uint32_t>(ga));
      }
    }
  }
}

// A sprite moved by a turn or a scale: every covered pixel samples it (bilinear).
void SoftCanvas::drawSpriteSampled(const Sprite& sp, Point p0, int ga, const Sprite* second,
                                   std::uint32_t ga2) {
  const double rs = rootScale_;
  const Affine& m = state_.m;
  const double ia = m.a / rs, ib = m.b / rs, ic = m.c / rs, id = m.d / rs;
  const double det = ia * id - ib * ic;
  if (std::abs(det) < 1e-12) return;
  const double ja = id / det, jb = -ib / det, jc = -ic / det, jd = ia / det;
  const Point corners[4] = {
      {p0.x, p0.y},
      {p0.x + ia * sp.width, p0.y + ib * sp.width},
      {p0.x + ia * sp.width + ic * sp.height, p0.y + ib * sp.width + id * sp.height},
      {p0.x + ic * sp.height, p0.y + id * sp.height}};
  double minY = 1e18, maxY = -1e18;
  for (const Point& p : corners) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int ya = std::max(state_.cy0, static_cast<int>(std::floor(minY)));
  const int yb = std::min(state_.cy1, static_cast<int>(std::ceil(maxY)));
  const int W = sp.width, H = sp.height;
  // The circle round the sprite's middle that holds all its content, on the surface.
  const Point centre{p0.x + ia * W / 2 + ic * H / 2, p0.y + ib * W / 2 + id * H / 2};
  const double reach =
      (std::max(sp.reach, second ? second->reach : 0.0) + 1.5) * std::sqrt(std::abs(det));
  for (int yy = ya; yy < yb; ++yy) {
    // This row's span of the turned box.
    double sl = 1e18, sr = -1e18;
    const double cyy = yy + 0.5;
    widenToCrossings(corners, cyy, sl, sr);
    if (sr < sl) continue;
    // And within the circle that holds everything the picture shows.
    const double ry = cyy - centre.y;
    if (std::abs(ry) > reach) continue;
    const double chord = std::sqrt(reach * reach - ry * ry);
    sl = std::max(sl, centre.x - chord);
    sr = std::min(sr, centre.x + chord);
    const int xa = std::max(state_.cx0, static_cast<int>(std::floor(sl)));
    const int xb = std::min(state_.cx1, static_cast<int>(std::ceil(sr)));
    if (xb <= xa) continue;
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(yy) * pitch_;
    const double dy = cyy - p0.y;
    // Sprite coordinates in 16.16 fixed point, stepped along the row.
    const double u0 = ja * (xa + 0.5 - p0.x) + jc * dy - 0.5,
                 v0 = jb * (xa + 0.5 - p0.x) + jd * dy - 0.5;
    const SpriteStep step{static_cast<std::int64_t>(std::llround(u0 * 65536)),
                          static_cast<std::int64_t>(std::llround(v0 * 65536)),
                          static_cast<std::int64_t>(std::llround(ja * 65536)),
                          static_cast<std::int64_t>(std::llround(jb * 65536))};
    if (second)
      sampleSpriteRowMix(sp, *second, ga2, row, xa, xb, step);
    else
      sampleSpriteRow(sp, row, xa, xb, step, static_cast<std::uint32_t>(ga));
  }
}

void SoftCanvas::pictureFade(const std::string& firstKey, const std::function<void()>& first,
                             const std::string& secondKey, const std::function<void()>& second,
                             double t, double x, double y, double w, double h) {
  const double rs = rootScale_;
  const Affine& m = state_.m;
  const bool plain = m.axisAligned() && std::abs(m.a - rs) < 1e-9 && std::abs(m.d - rs) < 1e-9;
  if (!preparing_ && pixels_ && std::lround(state_.alpha * t * 255) <= 0) {
    // The fade's first frame shows the first alone. It is kept now, whatever else the frame
    // has made (a new round's first frame meets its old deal with many new pictures), and the
    // second, which shows nothing yet, is made on the next frame: so the two are not both
    // made, or one painted and the other made, in one frame.
    const std::size_t limit = madeLimit_;
    madeLimit_ = 0;
    picture(firstKey, x, y, w, h, first);
    madeLimit_ = limit;
    return;
  }
  auto a = sprites_.find(pictureKey(firstKey, rs)), b = sprites_.find(pictureKey(secondKey, rs));
  // In one pass only where both are kept, the same size, turned or scaled, and the first is
  // shown at full alpha; else one and then the other.
  if (preparing_ || !pixels_ || plain || state_.alpha < 1 || a == sprites_.end() ||
      b == sprites_.end() || a->second.width != b->second.width ||
      a->second.height != b->second.height) {
    Canvas::pictureFade(firstKey, first, secondKey, second, t, x, y, w, h);
    return;
  }
  a->second.lastUsed = b->second.lastUsed = frame_;
  // The second's alpha as drawing it over the first would take it.
  const int ga2 = static_cast<int>(std::lround(state_.alpha * t * 255));
  const Point p0 = m.apply(x - 1 / rs, y - 1 / rs);
  if (ga2 <= 0)
    drawSpriteSampled(a->second, p0, 255);
  else
    drawSpriteSampled(a->second, p0, 255, &b->second, static_cast<std::uint32_t>(ga2));
}

// Pixels xa <= x < xb of a surface row, each laid over by the sprite sampled where `step`
// puts it.
void SoftCanvas::sampleSpriteRow(const Sprite& sp, std::uint32_t* row, int xa, int xb,
                                 SpriteStep step, std::uint32_t ga) {
  soft::sampleRow({sp.pixels.data(), sp.width, sp.height}, row + xa, xb - xa,
                  {step.u, step.v, step.du, step.dv}, ga);
}

// As sampleSpriteRow for `sp` at full alpha with `second` laid over it at `ga2`, pixel by
// pixel: the same as drawing one and then the other, in one pass.
void SoftCanvas::sampleSpriteRowMix(const Sprite& sp, const Sprite& second, std::uint32_t ga2,
                                    std::uint32_t* row, int xa, int xb, SpriteStep step) {
  soft::sampleRowMix({sp.pixels.data(), sp.width, sp.height}, second.pixels.data(), ga2,
                     row + xa, xb - xa, {step.u, step.v, step.du, step.dv});
}

}  // namespace glintmoss
