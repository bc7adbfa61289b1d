// Effects: the pieces of the game's bursts (confetti, rings of light, sparks), each in its tint.
#include "render/skin.hpp"
#include "render/skin_parts.hpp"

namespace glintmoss {

using namespace skin_parts;

void Skin::paintPiece(Canvas& c, const Control& ctl) {
  const std::string& s = ctl.style;
  // Decorative pieces with a colour of their own: bursts of confetti and sparks.
  Color col = rgb(*ctl.tint);
  if (s == "confetti") {
    // A paper scrap, turned as its piece says, with a fold of shade across it.
    c.save();
    c.translate(ctl.width / 2, ctl.height / 2);
    c.rotate(ctl.value);
    const double hw = ctl.width / 2, hh = ctl.height / 2;
    const std::vector<Point> scrap{
        {-hw, -hh * 0.6}, {hw * 0.8, -hh}, {hw, hh * 0.6}, {-hw * 0.8, hh}};
    std::vector<Point> shadow = scrap;
    for (Point& pt : shadow) pt.y += hh * 0.7;
    c.fillPolygon(shadow, rgb(0x000000, 70));  // reads on white tiles and panels too
    c.fillPolygon(scrap, col);
    c.fillPolygon({{0, -hh * 0.8}, {hw * 0.8, -hh}, {hw, hh * 0.6}, {0, hh * 0.8}},
                  darker(col, 0.3));
    c.restore();
    return;
  }
  if (s == "ring") {
    // The ring of a burst: a thin circle of light.
    const double cx = ctl.width / 2, cy = ctl.height / 2;
    const double r = std::min(ctl.width, ctl.height) / 2;
    constexpr int kSegments = 28;
    for (int k = 0; k < kSegments; ++k) {
      const double a0 = k * 2 * kPi / kSegments, a1 = (k + 1) * 2 * kPi / kSegments;
      c.line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
             cy + r * std::sin(a1), 0.7, col);
    }
    return;
  }
  if (s == "spark" || s == "dot" || s == "circle" || startsWith(s, "particle")) {
    double r = std::min(ctl.width, ctl.height) / 2;
    c.fillCircle(ctl.width / 2, ctl.height / 2, r, col);
  } else {
    double r = std::min(ctl.width, ctl.height) / 4;
    c.fillRoundRect(0, 0, ctl.width, ctl.height, r, col);
  }
}

}  // namespace glintmoss
