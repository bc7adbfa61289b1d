#pragma once
// The skin's Canvas on the page's Canvas 2D context: each primitive is one or a few calls on the
// context (page/app.js hands it to the module as Module.gmCtx). Text goes through canvas text
// in the DejaVu web fonts; soft edges are canvas shadows.
#include <vector>

#include "render/canvas.hpp"

namespace glintmoss {

class Canvas2D : public Canvas {
 public:
  // Starts a frame: clears the canvas (pixelW x pixelH) to the letterbox colour and maps the
  // stage to pixels by `scale` and the offsets.
  void beginFrame(int pixelW, int pixelH, double scale, double offX, double offY);
  void endFrame();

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
  double alpha() const override { return alpha_; }
  void save() override;
  void restore() override;
  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;

 private:
  double alpha_ = 1;
  std::vector<double> alphas_;
  std::vector<double> points_;
};

}  // namespace glintmoss
