/*
 * Each drawing call is mapped through the current matrix and appended, in call order, to a list of
 * shapes or a list of text runs, so a test can read paint order from the indices within one list.
 * Matrix and alpha travel together through save() and restore(), and both are applied at the
 * moment of recording, so later changes leave earlier entries alone. Order between a shape and a
 * text run is not kept.
 */
#pragma once
// A Canvas that records what is drawn, in stage units after the transform, with text measured
// at a fixed advance: enough to check what the skin paints without a screen.
#include <cmath>
#include <string>
#include <vector>

#include "render/canvas.hpp"

namespace glintmoss::testing {

class RecordingCanvas : public Canvas {
 public:
  struct Shape {
    std::string what;           // "rect", "round", "circle", "polygon", "line"
    std::vector<Point> points;  // the outline (corners; centre and a rim point for circles)
    Color color;
    double alpha;  // the global alpha in force
    double soft = 0;
  };
  struct Run {
    std::string text;
    Point at;
    double size;
    FontWeight weight;
    Color color;
    double alpha;
    TextAlign align;
  };
  std::vector<Shape> shapes;
  std::vector<Run> runs;
  double advance = 0.6;  // of the size, per byte

  void fillRect(double x, double y, double w, double h, Color c) override {
    add("rect", {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
  }
  void fillRoundRect(double x, double y, double w, double h, double, Color c,
                     double soft) override {
    add("round", {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c, soft);
  }
  // The distance between the two recorded points is the radius after the transform: r 40 under
  // scale(2, 2) gives 80. With unequal scales it reflects sx only.
  void fillCircle(double cx, double cy, double r, Color c, double soft) override {
    add("circle", {{cx, cy}, {cx + r, cy}}, c, soft);
  }
  void fillPolygon(const std::vector<Point>& pts, Color c) override { add("polygon", pts, c); }
  void line(double x0, double y0, double x1, double y1, double, Color c) override {
    add("line", {{x0, y0}, {x1, y1}}, c);
  }
  // Only the anchor is transformed; size stays as passed, so 20 under scale(2, 2) is still
  // recorded as 20.
  void text(const std::string& s, double x, double y, double size, FontWeight w, Color c,
            TextAlign a) override {
    runs.push_back(Run{s, apply({x, y}), size, w, c, state_.alpha, a});
  }
  double measureText(const std::string& s, double size, FontWeight) override {
    return static_cast<double>(s.size()) * size * advance;
  }
  // Clipping is ignored: a shape outside the clip is still recorded, whole.
  void clipRect(double, double, double, double) override {}
  void setAlpha(double a) override { state_.alpha = a; }
  double alpha() const override { return state_.alpha; }
  void save() override { stack_.push_back(state_); }
  // Needs an earlier unmatched save(), since back() on an empty vector is undefined.
  void restore() override {
    state_ = stack_.back();
    stack_.pop_back();
  }
  // The offset goes through the current matrix first: after scale(2, 2), translate(10, 0) adds 20
  // to e.
  void translate(double dx, double dy) override {
    state_.e += state_.a * dx + state_.c * dy;
    state_.f += state_.b * dx + state_.d * dy;
  }
  void scale(double sx, double sy) override {
    state_.a *= sx;
    state_.b *= sx;
    state_.c *= sy;
    state_.d *= sy;
  }
  // All four new values are computed before any is stored, as each needs the old ones. A quarter
  // turn sends (40, 0) to (0, 40), clockwise with y pointing down.
  void rotate(double r) override {
    double cs = std::cos(r), sn = std::sin(r);
    double a = state_.a * cs + state_.c * sn, b = state_.b * cs + state_.d * sn;
    double c = -state_.a * sn + state_.c * cs, d = -state_.b * sn + state_.d * cs;
    state_.a = a;
    state_.b = b;
    state_.c = c;
    state_.d = d;
  }

  std::size_t depth() const { return stack_.size(); }
  // Drops the records but keeps the matrix, alpha and save stack.
  void clear() {
    shapes.clear();
    runs.clear();
  }
  bool hasText(const std::string& s) const {
    for (const auto& r : runs)
      if (r.text == s) return true;
    return false;
  }
  // Returns the first match or null; the pointer dies with clear() or when a later text() makes
  // the vector grow.
  const Run* run(const std::string& s) const {
    for (const auto& r : runs)
      if (r.text == s) return &r;
    return nullptr;
  }

 private:
  struct State {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    double alpha = 1;
  };
  Point apply(Point p) const {
    return {state_.a * p.x + state_.c * p.y + state_.e, state_.b * p.x + state_.d * p.y + state_.f};
  }
  void add(const char* what, std::vector<Point> pts, Color c, double soft = 0) {
    for (auto& p : pts) p = apply(p);
    shapes.push_back(Shape{what, std::move(pts), c, state_.alpha, soft});
  }
  State state_;
  std::vector<State> stack_;
};

// Whether a point lies inside a convex polygon (either winding).
inline bool inside(const std::vector<Point>& poly, Point p) {
  int sign = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % poly.size()];
    double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge's line decides nothing here, so points on the border count as inside.
    if (std::abs(cross) < 1e-9) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

}  // namespace glintmoss::testing
