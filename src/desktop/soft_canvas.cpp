// The CPU canvas's frame, clip and shapes: spans blended row by row, convex polygons by exact
// horizontal and sub-sampled vertical coverage, rounded boxes and circles from their distance
// fields. Its pictures are in soft_pictures.cpp, its text in soft_text.cpp.
#include "desktop/soft_canvas.hpp"
#include "desktop/soft_pixels.hpp"
#include "desktop/soft_rows.hpp"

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
  madeThisFrame_ = 0;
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
  runs_.setBudget(runBudgetAsked_ ? runBudgetAsked_
                                   : std::max<std::size_t>(1u << 20, frameBytes() / 2));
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
    PixelBuffer& px = oldest->second.pixels;
    spriteBytes_ -= px.capacity() * sizeof(std::uint32_t);
    // Kept for the next pictures made while they fit a frame's worth of pixels, the rest
    // freed: spares count in the process's memory as much as the pictures do.
    const std::size_t bytes = px.capacity() * sizeof(std::uint32_t);
    if (spare_.size() < kSpareBuffers && spareBytes_ + bytes <= frameBytes()) {
      spareBytes_ += bytes;
      spare_.push_back(std::move(px));
    }
    sprites_.erase(oldest);
  }
}

std::size_t SoftCanvas::frameBytes() const {
  return static_cast<std::size_t>(width_) * height_ * sizeof(std::uint32_t);
}

std::size_t SoftCanvas::pictureBudget() const {
  if (budget_) return budget_;
  // A few frames' worth of pixels, and never less than a few MiB.
  return std::max<std::size_t>(6u << 20, 3 * frameBytes());
}

// A pixel buffer of n pixels, all clear: a spare one where one is big enough.
PixelBuffer SoftCanvas::takeBuffer(std::size_t n) {
  auto best = spare_.end();
  for (auto it = spare_.begin(); it != spare_.end(); ++it)
    if (it->capacity() >= n && (best == spare_.end() || it->capacity() < best->capacity()))
      best = it;
  PixelBuffer px;
  if (best != spare_.end()) {
    spareBytes_ -= best->capacity() * sizeof(std::uint32_t);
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
  soft::blendRow(row + x0, x1 - x0, rgb, static_cast<std::uint32_t>(alpha));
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
  // The alphas of n pixels of a row from pixel x0, the middle at cx, the row at qy past the
  // straight sides' end (bx: the same across).
  void edgeAlphas(std::uint8_t* out, int n, int x0, double cx, double bx, double qy, bool circle,
                  int alpha) const {
    for (int i = 0; i < n; ++i) {
      const double qx = std::abs(x0 + i + 0.5 - cx) - bx;
      double d;
      if ((qx > 0 && qy > 0) || circle)
        d = std::sqrt(qx * qx + qy * qy) - r;  // in a corner, or anywhere on a circle
      else
        d = std::max(qx, qy) - r;  // along a straight side
      out[i] = static_cast<std::uint8_t>(alpha * coverage(d) + 0.5);
    }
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
    // An edge's alphas a piece at a time, then blended in one go.
    auto edge = [&](int from, int to) {
      constexpr int kPiece = 256;
      std::uint8_t alphas[kPiece];
      for (int x = std::max(from, ox0), end = std::min(to, ox1); x < end; x += kPiece) {
        const int n = std::min(kPiece, end - x);
        outline.edgeAlphas(alphas, n, x, cx, bx, qy, circle, alpha);
        soft::blendRowAlphas(row + x, n, rgb, alphas, 255);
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

}  // namespace glintmoss
