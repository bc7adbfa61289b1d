#pragma once
// The skin's Canvas on the page's Canvas 2D context. A frame's primitives are kept as a list,
// each drawing one with the place it covers on the canvas (its transform, clip and alpha
// included); at the frame's end the list is compared with the last frame's. Nothing changed:
// nothing is painted. Otherwise only the region that changed is cleared and painted again, by
// one call that plays the list on the context (page/app.js, Module.gmPlay), skipping what lies
// outside that region. Text goes through canvas text in the page's web fonts; soft edges are
// canvas shadows.
//
// One picture drawn turned (the wheel's face while it spins, and as it rests) is not painted at
// all: the page shows it on a layer of its own that the browser's compositor turns, between the
// canvas (what is drawn before it) and a transparent canvas above (what is drawn after it over
// it), so a spin repaints neither canvas, only what changes on them.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/canvas.hpp"

namespace glintmoss {

class Canvas2D : public Canvas {
 public:
  // Starts a frame on a canvas of pixelW x pixelH, the stage mapped to pixels by `scale` and
  // the offsets (the letterbox around it).
  void beginFrame(int pixelW, int pixelH, double scale, double offX, double offY);
  // Paints what changed; false when nothing did (no frame painted).
  bool endFrame();
  // The region painted by the last frame that painted, in canvas pixels (x, y, w, h).
  const std::array<double, 4>& painted() const { return painted_; }

  void fillRect(double x, double y, double w, double h, Color c) override;
  void fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                     double soft) override;
  void fillCircle(double cx, double cy, double r, Color c, double soft) override;
  void fillPolygon(const std::vector<Point>& points, Color c) override;
  void line(double x0, double y0, double x1, double y1, double width, Color c) override;
  void text(const std::string& utf8, double x, double y, double size, FontWeight weight, Color c,
            TextAlign align) override;
  double measureText(const std::string& utf8, double size, FontWeight weight) override;
  void clipRect(double x, double y, double w, double h) override;
  void setAlpha(double alpha) override;
  double alpha() const override { return state_.alpha; }
  void save() override;
  void restore() override;
  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;
  // Pictures are kept by the page as pixels (a canvas of their own, made once at the stage's
  // present scale) and shown again under the transform and alpha in force.
  void picture(const std::string& key, double x, double y, double w, double h,
               const std::function<void()>& paint) override;

 private:
  struct State {
    std::array<double, 6> m{1, 0, 0, 1, 0, 0};  // stage to canvas pixels: a, b, c, d, e, f
    std::array<double, 4> clip{-1e9, -1e9, 2e9, 2e9};  // canvas pixels: x0, y0, x1, y1
    double alpha = 1;
  };
  // One primitive: its words in the list played on the context, and for a drawing one the
  // canvas box it covers (x0, y0, x1, y1) and its key (its words, transform, clip, alpha).
  struct Op {
    std::size_t at = 0, count = 0;
    bool draws = false;
    bool turned = false;  // a square picture whose round drawing is not clipped: it may go on a layer
    int layer = 0;        // 0 the canvas, 1 the canvas above the turning picture, 2 that picture
    std::array<double, 4> box{};
    std::size_t keyAt = 0, keyCount = 0;
  };
  struct Frame {
    std::vector<double> words;
    std::vector<double> keys;
    std::vector<Op> ops;
    std::deque<std::string> texts;
    int w = 0, h = 0;
  };

  void emit(std::initializer_list<double> words);
  void draw(std::initializer_list<double> words, double x0, double y0, double x1, double y1,
            double grow);
  bool same(const Frame& a, const Op& x, const Frame& b, const Op& y) const;
  // Whether the primitive being drawn may go on the turning layer.
  bool layerable(std::initializer_list<double> words, double x0, double y0, double x1,
                 double y1) const;
  // The region of layer `layer` that differs between the last frame and this one.
  std::array<double, 4> changed(int layer) const;
  // The ops of the pictures that go on the turning layer (none: none does).
  std::vector<std::size_t> facesForLayer() const;
  // Which ops turn (or none), and each op's layer.
  void sortLayers();
  // The region where two lists of drawing primitives differ.
  std::array<double, 4> differing(const std::vector<const Op*>& a,
                                  const std::vector<const Op*>& b) const;
  // Shows the turning picture's layer as this frame has it; true when that changed the screen.
  bool showTurning();
  bool playLayer(int layer, const std::array<double, 4>& dirty);

  State state_;
  std::vector<State> stack_;
  std::array<double, 6> base_{};
  Frame now_, last_;
  bool fresh_ = true;  // the canvas holds nothing of the last frame (first, or resized)
  std::array<double, 4> painted_{};
  std::array<double, 4> over_{}, lastOver_{};  // the canvas above the turning picture, in pixels
  std::vector<double> turning_;  // the turning layer as shown (gm_turning's numbers)
  std::map<std::string, int> pictures_;
  int nextPicture_ = 1;
};

}  // namespace glintmoss
