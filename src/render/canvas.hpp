#pragma once
// The drawing surface the skin paints on. Every coordinate is in stage units (the portrait
// stage, 480 units wide and 800 or more tall); a front end maps them to pixels. The interface is
// kept to a dozen primitives so that a second front end (a browser Canvas 2D) can implement it
// in an afternoon: anything the skin needs beyond these it builds from them.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glintmoss {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  static constexpr Color rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
    return Color{static_cast<std::uint8_t>((hex >> 16) & 0xFF),
                 static_cast<std::uint8_t>((hex >> 8) & 0xFF),
                 static_cast<std::uint8_t>(hex & 0xFF), alpha};
  }
  constexpr Color withAlpha(double alpha) const {
    double v = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    return Color{r, g, b, static_cast<std::uint8_t>(a * v + 0.5)};
  }
  bool operator==(const Color&) const = default;
};

// Linear mix of two colours, t = 0 gives a, t = 1 gives b.
Color mix(Color a, Color b, double t);

struct Point {
  double x = 0, y = 0;
};

// The transform of a canvas's save/restore stack: x' = a x + c y + e, y' = b x + d y + f.
// Canvases share its arithmetic and map points with it in their own point types.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  bool axisAligned() const { return b == 0 && c == 0; }
  void translateBy(double dx, double dy) {
    e += a * dx + c * dy;
    f += b * dx + d * dy;
  }
  void scaleBy(double sx, double sy) {
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
  }
  void rotateBy(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    const double na = a * cs + c * sn, nb = b * cs + d * sn;
    const double nc = -a * sn + c * cs, nd = -b * sn + d * cs;
    a = na;
    b = nb;
    c = nc;
    d = nd;
  }
};

enum class FontWeight { Regular, Bold };
enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Filled shapes. `soft` > 0 lets the shape's edge fade out to nothing over that many units
  // beyond its outline (shadows and glows); 0 is a crisp, anti-aliased edge.
  virtual void fillRect(double x, double y, double w, double h, Color c) = 0;
  virtual void fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                             double soft = 0) = 0;
  virtual void fillCircle(double cx, double cy, double r, Color c, double soft = 0) = 0;
  // A convex polygon, points in order (either winding).
  virtual void fillPolygon(const std::vector<Point>& points, Color c) = 0;
  virtual void line(double x0, double y0, double x1, double y1, double width, Color c) = 0;

  // One line of text. `x` is the left edge, centre or right edge by `align`; `y` is the middle
  // of the capital letters, so a run centred on a box's middle looks centred.
  virtual void text(const std::string& utf8, double x, double y, double size, FontWeight weight,
                    Color c, TextAlign align) = 0;
  // The advance width of a run, in stage units.
  virtual double measureText(const std::string& utf8, double size, FontWeight weight) = 0;

  // State: the clip rectangle (intersected with the present one, in the present transform's
  // axis-aligned frame), a global alpha multiplied into every colour, and a stack of both
  // together with the transform.
  virtual void clipRect(double x, double y, double w, double h) = 0;
  virtual void setAlpha(double alpha) = 0;  // absolute, 0..1
  virtual double alpha() const = 0;
  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double dx, double dy) = 0;
  virtual void scale(double sx, double sy) = 0;
  // Radians, clockwise on the y-down stage. The wheel is the one thing that turns.
  virtual void rotate(double radians) = 0;

  // A picture that looks the same whenever `key` is the same: `paint` draws it in the box
  // (x, y, w, h) of the present frame, which it must not leave; it may be partly transparent.
  // A canvas that draws on the CPU may keep the pixels and show them again, moved, turned or
  // faded by the transform and alpha in force. By default it just paints.
  virtual void picture(const std::string& key, double x, double y, double w, double h,
                       const std::function<void()>& paint) {
    (void)key, (void)x, (void)y, (void)w, (void)h;
    paint();
  }
  // Two pictures of the same box, the second faded in over the first by `t` (0..1): the first,
  // then the second at `t` of the alpha in force. A canvas that keeps pictures may lay the two
  // on in one pass.
  virtual void pictureFade(const std::string& firstKey, const std::function<void()>& first,
                           const std::string& secondKey, const std::function<void()>& second,
                           double t, double x, double y, double w, double h) {
    picture(firstKey, x, y, w, h, first);
    const double a = alpha();
    setAlpha(a * t);
    picture(secondKey, x, y, w, h, second);
    setAlpha(a);
  }
  // Pictures made ahead of need: between these, a canvas that keeps pictures shows nothing,
  // and makes the pictures (and text) it has not got yet until about `budgetMs` into the
  // frame, keeping the ones it has. False (and nothing to end) where a canvas keeps nothing.
  virtual bool beginPrepare(double budgetMs) {
    (void)budgetMs;
    return false;
  }
  virtual void endPrepare() {}
};

}  // namespace glintmoss
