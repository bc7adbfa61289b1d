// The CPU canvas's pictures kept between frames: each painted once into its own transparent
// pixels, indexed as runs, and laid on the frame plainly or sampled under a turn or a scale.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "desktop/soft_canvas.hpp"
#include "desktop/soft_pixels.hpp"

namespace glintmoss {

using soft::div255;
using soft::widenToCrossings;

namespace {

// A premultiplied pixel faded by a global alpha and laid over another.
inline std::uint32_t overPremultiplied(std::uint32_t s, std::uint32_t d, std::uint32_t ga) {
  if (ga < 255) {
    s = (div255((s >> 24) * ga) << 24) | (div255(((s >> 16) & 0xFF) * ga) << 16) |
        (div255(((s >> 8) & 0xFF) * ga) << 8) | div255((s & 0xFF) * ga);
  }
  const std::uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (sa == 0 && (s & 0xFFFFFF) == 0) return d;
  const std::uint32_t na = 255 - sa;
  return ((sa + div255((d >> 24) * na)) << 24) |
         (std::min(255u, ((s >> 16) & 0xFF) + div255(((d >> 16) & 0xFF) * na)) << 16) |
         (std::min(255u, ((s >> 8) & 0xFF) + div255(((d >> 8) & 0xFF) * na)) << 8) |
         std::min(255u, (s & 0xFF) + div255((d & 0xFF) * na));
}

// Two premultiplied pixels mixed by f / 256, two channels at a time in each 32-bit word (red
// with blue, alpha with green).
[[maybe_unused]] inline std::uint32_t lerpPixels(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  std::uint32_t rb = ((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8;
  std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f) >> 8;
  return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
}

}  // namespace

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
        for (int xx = a; xx < b; ++xx) {
          const std::uint32_t v = src[xx - ox];
          if (v) row[xx] = overPremultiplied(v, row[xx], static_cast<std::uint32_t>(ga));
        }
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

namespace {

// Where along a row of n pixels the samples u + k du, v + k dv (16.16) all lie inside
// [0, uMax) x [0, vMax): the steps are straight lines, so that is one run of the row, found by
// trimming both ends. Returns its first k and one past its last.
std::pair<int, int> insideSteps(std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                                int n, std::int64_t uMax, std::int64_t vMax) {
  const auto inside = [&](int k) {
    const std::int64_t uk = u + k * du, vk = v + k * dv;
    return uk >= 0 && vk >= 0 && uk < uMax && vk < vMax;
  };
  int a = 0, b = n;
  while (a < b && !inside(a)) ++a;
  while (b > a && !inside(b - 1)) --b;
  return {a, b};
}

#if defined(__SSE2__)
// The same bilinear mix and "over" blend as the scalar path below, bit for bit, four channels
// at a time in 16-bit lanes: across first (the upper and lower pair together), then down.
inline __m128i mixed(const std::uint32_t* q, int W, std::uint32_t fu, std::uint32_t fv) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q));
  const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + W));
  const __m128i left = _mm_unpacklo_epi8(_mm_unpacklo_epi32(top, low), zero);  // q00, q10
  const __m128i right =
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_srli_si128(top, 4), _mm_srli_si128(low, 4)), zero);
  const __m128i f = _mm_set1_epi16(static_cast<short>(fu));
  const __m128i nf = _mm_set1_epi16(static_cast<short>(256 - fu));
  const __m128i across =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, nf), _mm_mullo_epi16(right, f)), 8);
  const __m128i g = _mm_set1_epi16(static_cast<short>(fv));
  const __m128i ng = _mm_set1_epi16(static_cast<short>(256 - fv));
  const __m128i lower = _mm_unpackhi_epi64(across, across);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(across, ng), _mm_mullo_epi16(lower, g)), 8);
}

// x / 255 rounded as div255 does, in 16-bit lanes (x <= 255 * 255).
inline __m128i div255x8(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// A mixed pixel (16-bit lanes) faded by ga and laid over d.
inline std::uint32_t overMixed(__m128i s, std::uint32_t d, std::uint32_t ga) {
  const __m128i zero = _mm_setzero_si128();
  if (ga < 255) s = div255x8(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(ga))));
  const auto sa = static_cast<std::uint32_t>(_mm_extract_epi16(s, 3));
  const __m128i packed = _mm_packus_epi16(s, s);
  if (sa == 255) return static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
  const __m128i dd = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
  const __m128i kept = div255x8(_mm_mullo_epi16(dd, _mm_set1_epi16(static_cast<short>(255 - sa))));
  return static_cast<std::uint32_t>(
      _mm_cvtsi128_si32(_mm_adds_epu8(packed, _mm_packus_epi16(kept, kept))));
}
#endif

}  // namespace

// Pixels xa <= x < xb of a surface row, each laid over by the sprite sampled where `step`
// puts it. The samples outside the sprite are trimmed off the row's ends first, so the loop
// itself tests nothing but what it shows.
void SoftCanvas::sampleSpriteRow(const Sprite& sp, std::uint32_t* row, int xa, int xb,
                                 SpriteStep step, std::uint32_t ga) {
  const int W = sp.width, H = sp.height;
  const std::uint32_t* px = sp.pixels.data();
  const auto [k0, k1] = insideSteps(step.u, step.v, step.du, step.dv, xb - xa,
                                    static_cast<std::int64_t>(W - 1) << 16,
                                    static_cast<std::int64_t>(H - 1) << 16);
  std::int64_t u = step.u + k0 * step.du, v = step.v + k0 * step.dv;
  std::uint32_t* out = row + xa;
#if defined(__SSE2__)
  if (ga >= 255) {
    for (int k = k0; k < k1; ++k, u += step.du, v += step.dv) {
      const std::uint32_t* q =
          px + static_cast<std::ptrdiff_t>(v >> 16) * W + static_cast<int>(u >> 16);
      out[k] = overMixed(mixed(q, W, static_cast<std::uint32_t>((u >> 8) & 0xFF),
                               static_cast<std::uint32_t>((v >> 8) & 0xFF)),
                         out[k], 255);
    }
    return;
  }
#endif
  for (int k = k0; k < k1; ++k, u += step.du, v += step.dv) {
    const auto iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
    const std::uint32_t* q = px + static_cast<std::ptrdiff_t>(iv) * W + iu;
    const std::uint32_t q00 = q[0], q01 = q[1], q10 = q[W], q11 = q[W + 1];
    if ((q00 | q01 | q10 | q11) == 0) continue;
    // Inside a flat colour nothing needs mixing.
    if (q00 == q01 && q00 == q10 && q00 == q11) {
      out[k] = ((q00 >> 24) == 255 && ga >= 255) ? q00 : overPremultiplied(q00, out[k], ga);
      continue;
    }
    const auto fu = static_cast<std::uint32_t>((u >> 8) & 0xFF),
               fv = static_cast<std::uint32_t>((v >> 8) & 0xFF);
#if defined(__SSE2__)
    out[k] = overMixed(mixed(q, W, fu, fv), out[k], ga);
#else
    const std::uint32_t s = lerpPixels(lerpPixels(q00, q01, fu), lerpPixels(q10, q11, fu), fv);
    out[k] = ((s >> 24) == 255 && ga >= 255) ? s : overPremultiplied(s, out[k], ga);
#endif
  }
}

// As sampleSpriteRow for `sp` at full alpha with `second` laid over it at `ga2`, pixel by
// pixel: the same as drawing one and then the other, in one pass.
void SoftCanvas::sampleSpriteRowMix(const Sprite& sp, const Sprite& second, std::uint32_t ga2,
                                    std::uint32_t* row, int xa, int xb, SpriteStep step) {
  const int W = sp.width, H = sp.height;
  const std::uint32_t* px = sp.pixels.data();
  const std::uint32_t* px2 = second.pixels.data();
  const auto [k0, k1] = insideSteps(step.u, step.v, step.du, step.dv, xb - xa,
                                    static_cast<std::int64_t>(W - 1) << 16,
                                    static_cast<std::int64_t>(H - 1) << 16);
  std::int64_t u = step.u + k0 * step.du, v = step.v + k0 * step.dv;
  std::uint32_t* out = row + xa;
  for (int k = k0; k < k1; ++k, u += step.du, v += step.dv) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(v >> 16) * W + static_cast<int>(u >> 16);
    const std::uint32_t* q = px + at;
    const std::uint32_t* q2 = px2 + at;
    const auto fu = static_cast<std::uint32_t>((u >> 8) & 0xFF),
               fv = static_cast<std::uint32_t>((v >> 8) & 0xFF);
#if defined(__SSE2__)
    const std::uint32_t under = overMixed(mixed(q, W, fu, fv), out[k], 255);
    if ((q2[0] | q2[1] | q2[W] | q2[W + 1]) == 0) {
      out[k] = under;
      continue;
    }
    out[k] = overMixed(mixed(q2, W, fu, fv), under, ga2);
#else
    for (const std::uint32_t* p : {q, q2}) {
      const std::uint32_t ga = p == q ? 255 : ga2;
      const std::uint32_t q00 = p[0], q01 = p[1], q10 = p[W], q11 = p[W + 1];
      if ((q00 | q01 | q10 | q11) == 0) continue;
      if (q00 == q01 && q00 == q10 && q00 == q11) {
        out[k] = ((q00 >> 24) == 255 && ga >= 255) ? q00 : overPremultiplied(q00, out[k], ga);
        continue;
      }
      const std::uint32_t s = lerpPixels(lerpPixels(q00, q01, fu), lerpPixels(q10, q11, fu), fv);
      out[k] = ((s >> 24) == 255 && ga >= 255) ? s : overPremultiplied(s, out[k], ga);
    }
#endif
  }
}

}  // namespace glintmoss
