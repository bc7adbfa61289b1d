#include "desktop/soft_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "desktop/sdl_canvas.hpp"

namespace glintmoss {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSubRows = 4;  // vertical samples a pixel row for polygon edges

inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Fills n pixels with one value: a few by hand, then the filled part copied onto the rest in
// doubling blocks (the library's copy uses the widest stores the machine has).
inline void fill32(std::uint32_t* p, int n, std::uint32_t v) {
  if (n <= 0) return;
  int done = std::min(n, 16);
  for (int i = 0; i < done; ++i) p[i] = v;
  while (done < n) {
    int k = std::min(done, n - done);
    std::memcpy(p + done, p, static_cast<std::size_t>(k) * sizeof(std::uint32_t));
    done += k;
  }
}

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

SoftCanvas::SoftCanvas(FontSet& fonts) : fonts_(fonts) {
  lx_.resize(kSubRows);
  rx_.resize(kSubRows);
}

SoftCanvas::~SoftCanvas() = default;

void SoftCanvas::target(std::uint32_t* pixels, int width, int height, int pitch) {
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
}

void SoftCanvas::beginFrame(double scale, double offsetX, double offsetY) {
  frameStart_ = std::chrono::steady_clock::now();
  rootScale_ = scale;
  stack_.clear();
  state_ = State{};
  state_.m = Affine{{scale, 0, 0, scale, offsetX, offsetY}};
  state_.cx0 = 0;
  state_.cy0 = 0;
  state_.cx1 = width_;
  state_.cy1 = height_;
}

void SoftCanvas::endFrame() {
  ++frame_;
  evictPictures();
  runs_.endFrame();
  widths_.endFrame();
}

// Over the budget, the pictures shown longest ago go, a few a frame so no frame pays for many;
// their pixel buffers are kept for the next pictures made.
void SoftCanvas::evictPictures() {
  for (int dropped = 0; dropped < kDropsPerFrame && spriteBytes_ > pictureBudget(); ++dropped) {
    auto oldest = sprites_.end();
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it)
      if (it->second.lastUsed + 1 < frame_ &&
          (oldest == sprites_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == sprites_.end()) return;  // everything kept was shown in the last frame
    std::vector<std::uint32_t>& px = oldest->second.pixels;
    spriteBytes_ -= px.capacity() * sizeof(std::uint32_t);
    if (spare_.size() < kSpareBuffers) {
      spare_.push_back(std::move(px));
    } else {
      // The smallest spare makes way for a bigger one.
      auto smallest = std::min_element(spare_.begin(), spare_.end(), [](auto& a, auto& b) {
        return a.capacity() < b.capacity();
      });
      if (smallest->capacity() < px.capacity()) *smallest = std::move(px);
    }
    sprites_.erase(oldest);
  }
}

std::size_t SoftCanvas::pictureBudget() const {
  if (budget_) return budget_;
  // A few frames' worth of pixels, and never less than a few MiB.
  const std::size_t frame = static_cast<std::size_t>(width_) * height_ * sizeof(std::uint32_t);
  return std::max<std::size_t>(6u << 20, 3 * frame);
}

// A pixel buffer of n pixels, all clear: a spare one where one is big enough.
std::vector<std::uint32_t> SoftCanvas::takeBuffer(std::size_t n) {
  auto best = spare_.end();
  for (auto it = spare_.begin(); it != spare_.end(); ++it)
    if (it->capacity() >= n && (best == spare_.end() || it->capacity() < best->capacity()))
      best = it;
  std::vector<std::uint32_t> px;
  if (best != spare_.end()) {
    px = std::move(*best);
    spare_.erase(best);
  }
  px.assign(n, 0u);
  return px;
}

bool SoftCanvas::beginPrepare(double budgetMs) {
  if (!pixels_) return false;
  // The time is counted from the frame's start: a frame already long makes nothing more.
  prepareUntil_ =
      frameStart_ + std::chrono::microseconds(static_cast<std::int64_t>(budgetMs * 1000));
  if (!prepareTimeLeft()) return false;
  preparing_ = true;
  return true;
}

void SoftCanvas::clipRect(double x, double y, double w, double h) {
  Point p0 = state_.m.apply(x, y), p1 = state_.m.apply(x + w, y + h);
  int x0 = static_cast<int>(std::floor(std::min(p0.x, p1.x) + 0.5));
  int y0 = static_cast<int>(std::floor(std::min(p0.y, p1.y) + 0.5));
  int x1 = static_cast<int>(std::floor(std::max(p0.x, p1.x) + 0.5));
  int y1 = static_cast<int>(std::floor(std::max(p0.y, p1.y) + 0.5));
  state_.cx0 = std::max(state_.cx0, x0);
  state_.cy0 = std::max(state_.cy0, y0);
  state_.cx1 = std::min(state_.cx1, x1);
  state_.cy1 = std::min(state_.cy1, y1);
}

std::uint32_t SoftCanvas::packed(Color c, double extra, int& alphaOut) const {
  alphaOut = static_cast<int>(std::lround(c.a * state_.alpha * extra));
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// Every pixel holds premultiplied colour, so pictures kept with transparent parts compose
// like everything else; on the opaque surface of a frame this is the plain "over" blend.
inline void SoftCanvas::blendPixel(std::uint32_t* p, std::uint32_t rgb, int alpha) {
  if (alpha <= 0) return;
  if (alpha >= 255) {
    *p = 0xFF000000u | rgb;
    return;
  }
  const auto a = static_cast<std::uint32_t>(alpha), na = 255 - a;
  const std::uint32_t d = *p;
  std::uint32_t A = a + div255((d >> 24) * na);
  std::uint32_t r = div255(((rgb >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na);
  std::uint32_t g = div255(((rgb >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na);
  std::uint32_t b = div255((rgb & 0xFF) * a + (d & 0xFF) * na);
  *p = (A << 24) | (r << 16) | (g << 8) | b;
}

void SoftCanvas::blendSpan(int y, int x0, int x1, std::uint32_t rgb, int alpha) {
  if (y < state_.cy0 || y >= state_.cy1 || alpha <= 0) return;
  x0 = std::max(x0, state_.cx0);
  x1 = std::min(x1, state_.cx1);
  if (x0 >= x1) return;
  std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
  if (alpha >= 255) {
    fill32(row + x0, x1 - x0, 0xFF000000u | rgb);
    return;
  }
  const auto a = static_cast<std::uint32_t>(alpha), na = 255 - a;
  const std::uint32_t sr = ((rgb >> 16) & 0xFF) * a, sg = ((rgb >> 8) & 0xFF) * a,
                      sb = (rgb & 0xFF) * a;
  for (int x = x0; x < x1; ++x) {
    const std::uint32_t d = row[x];
    row[x] = ((a + div255((d >> 24) * na)) << 24) | (div255(sr + ((d >> 16) & 0xFF) * na) << 16) |
             (div255(sg + ((d >> 8) & 0xFF) * na) << 8) | div255(sb + (d & 0xFF) * na);
  }
}

// ---- convex polygons -----------------------------------------------------------------------

// One side of a convex outline: the chain of edges from the top vertex to the bottom one,
// going round one way (`step` 1 or -1). Each sub-row meets one edge of the chain, found by
// walking down the chain as the rows go down.
struct SoftCanvas::ConvexChain {
  const std::vector<Point>* pts;
  std::size_t n, at, end;
  int step;
  double xAt(double sy) {
    // Advance while the edge below `at` ends above sy.
    while (at != end) {
      std::size_t next = step > 0 ? (at + 1) % n : (at + n - 1) % n;
      if ((*pts)[next].y > sy) {
        const Point& p = (*pts)[at];
        const Point& q = (*pts)[next];
        return q.y == p.y ? p.x : p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y);
      }
      at = next;
    }
    return (*pts)[at].x;
  }
};

// The span of each sub-row of pixel row y between the two chains (into lx_, rx_; empty spans
// as 0, 0), and the extremes of their ends.
SoftCanvas::SubRowSpans SoftCanvas::convexSubRows(int y, ConvexChain& one, ConvexChain& other,
                                                  double yTop, double yBottom) {
  SubRowSpans sp;
  for (int s = 0; s < kSubRows; ++s) {
    const double sy = y + (s + 0.5) / kSubRows;
    double xl = 1e18, xr = -1e18;
    if (sy >= yTop && sy < yBottom) {
      double a = one.xAt(sy), b = other.xAt(sy);
      xl = std::min(a, b);
      xr = std::max(a, b);
    }
    if (xr > xl) {
      lx_[s] = xl;
      rx_[s] = xr;
      ++sp.filled;
      sp.L0 = std::min(sp.L0, xl);
      sp.L1 = std::max(sp.L1, xl);
      sp.R0 = std::min(sp.R0, xr);
      sp.R1 = std::max(sp.R1, xr);
    } else {
      lx_[s] = rx_[s] = 0;
    }
  }
  return sp;
}

// Pixels x0 <= x < x1 of a row, each blended by the part of it the sub-row spans cover.
void SoftCanvas::coverBySubRows(std::uint32_t* row, int x0, int x1, std::uint32_t rgb, int alpha) {
  for (int x = x0; x < x1; ++x) {
    double cov = 0;
    for (int s = 0; s < kSubRows; ++s) {
      double o = std::min(x + 1.0, rx_[s]) - std::max(static_cast<double>(x), lx_[s]);
      if (o > 0) cov += o;
    }
    int a = static_cast<int>(alpha * cov / kSubRows + 0.5);
    blendPixel(row + x, rgb, a);
  }
}

void SoftCanvas::convex(const std::vector<Point>& pts, Color c) {
  if (!pixels_ || pts.size() < 3) return;
  int alpha = 0;
  const std::uint32_t rgb = packed(c, 1, alpha);
  if (alpha <= 0) return;
  double minY = std::numeric_limits<double>::max(), maxY = -minY;
  for (const auto& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int y0 = std::max(state_.cy0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(state_.cy1, static_cast<int>(std::ceil(maxY)));
  const std::size_t n = pts.size();
  // A convex outline has one chain of edges down each side: from the top vertex one way round
  // and the other way round to the bottom vertex.
  std::size_t top = 0, bottom = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (pts[i].y < pts[top].y) top = i;
    if (pts[i].y > pts[bottom].y) bottom = i;
  }
  ConvexChain one{&pts, n, top, bottom, 1}, other{&pts, n, top, bottom, -1};
  const double yTop = pts[top].y, yBottom = pts[bottom].y;
  std::uint32_t* base = pixels_;
  for (int y = y0; y < y1; ++y) {
    const SubRowSpans sp = convexSubRows(y, one, other, yTop, yBottom);
    if (!sp.filled) continue;
    const int ex0 = std::max(state_.cx0, static_cast<int>(std::floor(sp.L0)));
    const int ex1 = std::min(state_.cx1, static_cast<int>(std::ceil(sp.R1)));
    int in0 = static_cast<int>(std::ceil(sp.L1)), in1 = static_cast<int>(std::floor(sp.R0));
    if (sp.filled < kSubRows || in1 <= in0) in0 = in1 = ex1;  // no fully covered run
    std::uint32_t* row = base + static_cast<std::ptrdiff_t>(y) * pitch_;
    coverBySubRows(row, ex0, std::min(in0, ex1), rgb, alpha);
    if (in1 > in0) blendSpan(y, in0, in1, rgb, alpha);
    coverBySubRows(row, std::max(std::max(in1, in0), ex0), ex1, rgb, alpha);
  }
}

// ---- rounded shapes from their distance field -------------------------------------------------

namespace {

// The outline of a rounded box around its middle, for its distance field: half sizes hw and
// hh, corner radius r, edges blended over 2e (smoothly when soft).
struct RoundOutline {
  double hw, hh, r, e;
  bool soft;
  // Half-width of the outline moved by `off` at a height dy from the middle, or -1.
  double halfWidth(double dy, double off) const {
    double H = hh + off, W = hw + off, R = std::max(0.0, r + off);
    if (dy > H || W <= 0) return -1.0;
    if (dy <= H - R) return W;
    double k = dy - (H - R);
    return (W - R) + std::sqrt(std::max(0.0, R * R - k * k));
  }
  // How much of a pixel at distance d outside the outline is covered.
  double coverage(double d) const {
    double t = std::clamp((d + e) / (2 * e), 0.0, 1.0);
    return soft ? 1 - t * t * (3 - 2 * t) : 1 - t;
  }
};

}  // namespace

// (x0, y0)-(x1, y1): the box in pixels. `stretch` maps pixel rows to the shape's units (a
// circle drawn under unequal scales is an ellipse); distances are in horizontal pixels.
void SoftCanvas::roundShape(double x0, double y0, double x1, double y1, double radius,
                            double stretch, double feather, Color c, bool circle) {
  if (!pixels_) return;
  int alpha = 0;
  const std::uint32_t rgb = packed(c, 1, alpha);
  if (alpha <= 0) return;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double hw = (x1 - x0) / 2, hh = (y1 - y0) / 2 * stretch;
  if (hw <= 0 || hh <= 0) return;
  const double r = std::clamp(radius, 0.0, std::min(hw, hh));
  const bool soft = feather > 1.0;
  const double e = soft ? feather / 2 : 0.5;
  const RoundOutline outline{hw, hh, r, e, soft};
  const double reachY = (hh + e) / stretch;
  const int ya = std::max(state_.cy0, static_cast<int>(std::floor(cy - reachY)));
  const int yb = std::min(state_.cy1, static_cast<int>(std::ceil(cy + reachY)));
  const double bx = hw - r, by = hh - r;
  for (int y = ya; y < yb; ++y) {
    const double dy = std::abs((y + 0.5 - cy) * stretch);
    const double ho = outline.halfWidth(dy, e);
    if (ho < 0) continue;
    const double hi = outline.halfWidth(dy, -e);
    const int ox0 = std::max(state_.cx0, static_cast<int>(std::floor(cx - ho - 0.5)));
    const int ox1 = std::min(state_.cx1, static_cast<int>(std::ceil(cx + ho - 0.5)) + 1);
    int in0 = ox1, in1 = ox1;
    if (hi >= 0) {
      in0 = static_cast<int>(std::ceil(cx - hi - 0.5));
      in1 = static_cast<int>(std::floor(cx + hi - 0.5)) + 1;
      if (in1 <= in0) in0 = in1 = ox1;
    }
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
    const double qy = dy - by;
    auto edge = [&](int from, int to) {
      for (int x = std::max(from, ox0); x < std::min(to, ox1); ++x) {
        double qx = std::abs(x + 0.5 - cx) - bx;
        double d;
        if ((qx > 0 && qy > 0) || circle)
          d = std::sqrt(qx * qx + qy * qy) - r;  // in a corner, or anywhere on a circle
        else
          d = std::max(qx, qy) - r;  // along a straight side
        int a = static_cast<int>(alpha * outline.coverage(d) + 0.5);
        blendPixel(row + x, rgb, a);
      }
    };
    edge(ox0, in0);
    if (in1 > in0) blendSpan(y, in0, in1, rgb, alpha);
    edge(std::max(in0, in1), ox1);
  }
}

void SoftCanvas::fillRect(double x, double y, double w, double h, Color c) {
  if (preparing_) return;
  if (w <= 0 || h <= 0) return;
  const Affine& m = state_.m;
  if (m.axisAligned()) {
    Point p0 = m.apply(x, y), p1 = m.apply(x + w, y + h);
    roundShape(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
               std::max(p0.y, p1.y), 0, 1, 0, c, false);
    return;
  }
  convex({m.apply(x, y), m.apply(x + w, y), m.apply(x + w, y + h), m.apply(x, y + h)}, c);
}

void SoftCanvas::fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                               double soft) {
  if (preparing_) return;
  if (w <= 0 || h <= 0) return;
  const Affine& m = state_.m;
  if (m.axisAligned()) {
    Point p0 = m.apply(x, y), p1 = m.apply(x + w, y + h);
    double sx = std::abs(m.a), sy = std::abs(m.d);
    roundShape(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
               std::max(p0.y, p1.y), radius * sx, sx / sy, soft * sx, c, false);
    return;
  }
  // Turned: the outline as a polygon.
  double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  std::vector<Point> pts;
  const double cxs[4] = {x + w - r, x + w - r, x + r, x + r};
  const double cys[4] = {y + r, y + h - r, y + h - r, y + r};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= 6; ++i) {
      double a = -kPi / 2 + k * kPi / 2 + (kPi / 2) * i / 6;
      pts.push_back(m.apply(cxs[k] + r * std::cos(a), cys[k] + r * std::sin(a)));
    }
  convex(pts, c);
}

void SoftCanvas::fillCircle(double cx, double cy, double r, Color c, double soft) {
  if (preparing_) return;
  if (r <= 0) return;
  const Affine& m = state_.m;
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const bool orthogonal = std::abs(m.a * m.c + m.b * m.d) < 1e-9 * sx * sy;
  if (m.axisAligned() || (orthogonal && std::abs(sx - sy) < 1e-9 * sx)) {
    // A circle stays a circle (or an upright ellipse) under this transform.
    Point p = m.apply(cx, cy);
    double rx = r * (m.axisAligned() ? std::abs(m.a) : sx);
    double ry = r * (m.axisAligned() ? std::abs(m.d) : sy);
    roundShape(p.x - rx, p.y - ry, p.x + rx, p.y + ry, rx, rx / ry, soft * rx / r, c, true);
    return;
  }
  std::vector<Point> pts;
  for (int i = 0; i < 64; ++i) {
    double a = 2 * kPi * i / 64;
    pts.push_back(m.apply(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  convex(pts, c);
}

void SoftCanvas::fillPolygon(const std::vector<Point>& points, Color c) {
  if (preparing_) return;
  if (points.size() < 3) return;
  std::vector<Point> pts;
  pts.reserve(points.size());
  for (const auto& p : points) pts.push_back(state_.m.apply(p.x, p.y));
  convex(pts, c);
}

void SoftCanvas::line(double x0, double y0, double x1, double y1, double width, Color c) {
  if (preparing_) return;
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len <= 0 || width <= 0) return;
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

// ---- pictures kept between frames -------------------------------------------------------------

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

// Widens [sl, sr] to where the outline of a quadrilateral meets the horizontal line at sy.
inline void widenToCrossings(const Point (&corners)[4], double sy, double& sl, double& sr) {
  for (int i = 0; i < 4; ++i) {
    const Point& p = corners[i];
    const Point& q = corners[(i + 1) % 4];
    if ((p.y <= sy && sy <= q.y) || (q.y <= sy && sy <= p.y)) {
      double xl = p.y == q.y ? std::min(p.x, q.x) : p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y);
      double xr = p.y == q.y ? std::max(p.x, q.x) : xl;
      sl = std::min(sl, xl);
      sr = std::max(sr, xr);
    }
  }
}

// Two premultiplied pixels mixed by f / 256, two channels at a time in each 32-bit word (red
// with blue, alpha with green).
inline std::uint32_t lerpPixels(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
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
void SoftCanvas::drawSpriteSampled(const Sprite& sp, Point p0, int ga) {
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
  const double reach = (sp.reach + 1.5) * std::sqrt(std::abs(det));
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
    sampleSpriteRow(sp, row, xa, xb, step, static_cast<std::uint32_t>(ga));
  }
}

// Pixels xa <= x < xb of a surface row, each laid over by the sprite sampled where `step`
// puts it.
void SoftCanvas::sampleSpriteRow(const Sprite& sp, std::uint32_t* row, int xa, int xb,
                                 SpriteStep step, std::uint32_t ga) {
  const int W = sp.width, H = sp.height;
  const std::uint32_t* px = sp.pixels.data();
  std::int64_t u = step.u, v = step.v;
  const std::int64_t uMax = static_cast<std::int64_t>(W - 1) << 16,
                     vMax = static_cast<std::int64_t>(H - 1) << 16;
  for (int xx = xa; xx < xb; ++xx, u += step.du, v += step.dv) {
    if (u < 0 || v < 0 || u >= uMax || v >= vMax) continue;
    const auto iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
    const auto fu = static_cast<std::uint32_t>((u >> 8) & 0xFF),
               fv = static_cast<std::uint32_t>((v >> 8) & 0xFF);
    const std::uint32_t* q = px + static_cast<std::ptrdiff_t>(iv) * W + iu;
    const std::uint32_t q00 = q[0], q01 = q[1], q10 = q[W], q11 = q[W + 1];
    if ((q00 | q01 | q10 | q11) == 0) continue;
    // Inside a flat colour nothing needs mixing.
    const std::uint32_t out =
        (q00 == q01 && q00 == q10 && q00 == q11)
            ? q00
            : lerpPixels(lerpPixels(q00, q01, fu), lerpPixels(q10, q11, fu), fv);
    if ((out >> 24) == 255 && ga >= 255)
      row[xx] = out;
    else
      row[xx] = overPremultiplied(out, row[xx], ga);
  }
}

// ---- text --------------------------------------------------------------------------------------

int SoftCanvas::fontPixels(double size) const {
  return static_cast<int>(std::lround(size * rootScale_));
}

// A rendered run's coverage (the alpha of its ARGB8888 pixels), plain and with a blank border.
void SoftCanvas::takeCoverage(SDL_Surface* argb, Run& r) {
  r.width = argb->w;
  r.height = argb->h;
  r.alpha.resize(static_cast<std::size_t>(r.width) * r.height);
  SDL_LockSurface(argb);
  for (int y = 0; y < r.height; ++y) {
    auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < r.width; ++x)
      r.alpha[static_cast<std::size_t>(y) * r.width + x] = static_cast<std::uint8_t>(src[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  r.padded.assign(static_cast<std::size_t>(r.width + 2) * (r.height + 2), 0);
  for (int y = 0; y < r.height; ++y)
    std::copy_n(r.alpha.data() + static_cast<std::size_t>(y) * r.width, r.width,
                r.padded.data() + static_cast<std::size_t>(y + 1) * (r.width + 2) + 1);
}

const SoftCanvas::Run* SoftCanvas::run(const std::string& utf8, FontWeight weight, int px) {
  std::string key = runKey(utf8, weight, px);
  if (const Run* kept = runs_.find(key)) return kept->width > 0 ? kept : nullptr;
  Run r;
  if (TTF_Font* f = fonts_.get(weight, px)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterized_;
    if (s) {
      SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? s
                              : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        takeCoverage(argb, r);
        if (argb != s) SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(s);
    }
    r.capMiddle = fonts_.capMiddle(weight, px);
  }
  const Run& kept = runs_.insert(std::move(key), std::move(r));
  return kept.width > 0 ? &kept : nullptr;
}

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
  if (preparing_) {
    // Only rendered (and kept), while the time lasts.
    if (runs_.contains(runKey(utf8, weight, px)) || prepareTimeLeft()) run(utf8, weight, px);
    return;
  }
  int alpha = 0;
  const std::uint32_t rgb = packed(c, 1, alpha);
  if (alpha <= 0) return;
  const Run* r = run(utf8, weight, px);
  if (!r) return;
  const double wS = r->width / rootScale_;
  const double left = align == TextAlign::Left    ? x
                      : align == TextAlign::Right ? x - wS
                                                  : x - wS / 2;
  const double top = y - r->capMiddle / rootScale_;
  const Affine& m = state_.m;
  const Point p0 = m.apply(left, top);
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
  const int xa = std::max(state_.cx0, ox), xb = std::min(state_.cx1, ox + r.width);
  for (int yy = ya; yy < yb; ++yy) {
    const std::uint8_t* src = r.alpha.data() + static_cast<std::size_t>(yy - oy) * r.width;
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(yy) * pitch_;
    for (int xx = xa; xx < xb; ++xx) {
      const std::uint32_t g = src[xx - ox];
      if (g)
        blendPixel(row + xx, rgb, static_cast<int>(div255(g * static_cast<std::uint32_t>(alpha))));
    }
  }
}

// A scaled or turned run: each covered pixel samples it through the inverse transform.
void SoftCanvas::textSampled(const Run& r, Point p0, std::uint32_t rgb, int alpha) {
  const Affine& m = state_.m;
  const double ia = m.a / rootScale_, ib = m.b / rootScale_, ic = m.c / rootScale_,
               id = m.d / rootScale_;
  const double det = ia * id - ib * ic;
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
    double sl = 1e18, sr = -1e18;
    for (double sy : {yy + 0.0, yy + 1.0}) widenToCrossings(corners, sy, sl, sr);
    for (const Point& p : corners)
      if (p.y >= yy && p.y <= yy + 1) {
        sl = std::min(sl, p.x);
        sr = std::max(sr, p.x);
      }
    if (sr < sl) continue;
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
  const double u = ja * dx + jc * dy + 0.5, v = jb * dx + jd * dy + 0.5;  // padded plane
  if (u < 0 || v < 0 || u >= run->width + 1 || v >= run->height + 1) return -1;
  const int iu = static_cast<int>(u), iv = static_cast<int>(v);
  const float fu = static_cast<float>(u - iu), fv = static_cast<float>(v - iv);
  const std::uint8_t* q = plane + static_cast<std::ptrdiff_t>(iv) * pw + iu;
  const float g =
      (q[0] * (1 - fu) + q[1] * fu) * (1 - fv) + (q[pw] * (1 - fu) + q[pw + 1] * fu) * fv;
  if (!(g > 0.5f)) return -1;
  return static_cast<int>(g * static_cast<float>(alpha) / 255 + 0.5f);
}

}  // namespace glintmoss
