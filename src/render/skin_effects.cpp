// Effects: the pieces of the game's bursts, drawn as sparks and rings of light in their tint.
#include "render/skin.hpp"
#include "render/skin_parts.hpp"

namespace glintmoss {

using namespace skin_parts;

// A burst's colour as it is drawn: the plain white of a burst is drawn as warm gold and white,
// so it reads as light on the navy and on the white cards alike.
namespace {

Color sparkColour(std::uint32_t tint, double lift) {
  if (tint == 0xFFFFFF) return mix(rgb(palette::gold), rgb(0xFFF4C8), lift);
  return lighter(rgb(tint), 0.15 + 0.4 * lift);
}

}  // namespace

void Skin::paintPiece(Canvas& c, const Control& ctl) {
  const std::string& s = ctl.style;
  const std::uint32_t tint = *ctl.tint;
  const bool card = now_ - keyFigureAt_ < 200;
  if (card && (s == "confetti" || s == "ring")) {
    // Over the results card the key figure stays clear: a piece fades as it nears it.
    const StageRect& k = keyFigure_;
    const double dx = std::max({k.x - pieceAt_.x, 0.0, pieceAt_.x - (k.x + k.w)});
    const double dy = std::max({k.y - pieceAt_.y, 0.0, pieceAt_.y - (k.y + k.h)});
    const double near = std::clamp(std::hypot(dx, dy) / 28, 0.12, 1.0);
    if (near < 1) c.setAlpha(c.alpha() * near);
  }
  if (reduced_ && (s == "confetti" || s == "ring")) {
    // Reduced motion: a ring is not drawn, and a spark is a small plain dot without its glow,
    // star or halo, so a burst is a light sprinkle that moves as the game moves it.
    if (s == "confetti")
      c.fillCircle(ctl.width / 2, ctl.height / 2, std::max(ctl.width, ctl.height) * 0.22,
                   sparkColour(tint, 0.35).withAlpha(0.7));
    return;
  }
  if (card && bonusWon_ && (s == "confetti" || s == "ring")) {
    // A won bonus round celebrates larger than a round.
    c.translate(ctl.width / 2, ctl.height / 2);
    c.scale(1.6, 1.6);
    c.translate(-ctl.width / 2, -ctl.height / 2);
  }
  if (s == "confetti") {
    // A spark: a soft glow, a four-pointed star turned as its piece says, a white-hot core.
    // A dark halo under it keeps it readable where it crosses a white card.
    const double cx = ctl.width / 2, cy = ctl.height / 2;
    const double r = std::max(ctl.width, ctl.height) * 0.55;
    // (One soft shape a spark: a flurry puts dozens on the stage at once.)
    c.fillCircle(cx, cy, r * 0.75, rgb(0x3A2400, 55));
    c.fillCircle(cx, cy, r * 0.5, sparkColour(tint, 0).withAlpha(0.6), r * 0.6);
    c.save();
    c.translate(cx, cy);
    c.rotate(ctl.value);
    const double a = r * 1.25, b = r * 0.28;
    const Color star = sparkColour(tint, 0.35);
    // Two crossed diamonds (the canvas fills convex shapes only).
    c.fillPolygon({{0, -a}, {b, 0}, {0, a}, {-b, 0}}, star);
    c.fillPolygon({{-a, 0}, {0, -b}, {a, 0}, {0, b}}, star);
    c.restore();
    c.fillCircle(cx, cy, r * 0.32, sparkColour(tint, 1));
    return;
  }
  if (s == "ring") {
    // The ring of a burst: a band of light with a glow inside and out, and a bright edge.
    const double cx = ctl.width / 2, cy = ctl.height / 2;
    const double r = std::min(ctl.width, ctl.height) / 2;
    const Color band = sparkColour(tint, 0.2);
    constexpr int kSegments = 20;
    for (int k = 0; k < kSegments; ++k) {
      const double a0 = k * 2 * kPi / kSegments, a1 = (k + 1) * 2 * kPi / kSegments;
      const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
      const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
      c.line(x0, y0, x1, y1, 1.6, band.withAlpha(0.45));
      c.line(x0, y0, x1, y1, 0.6, sparkColour(tint, 1));
    }
    return;
  }
  Color col = rgb(tint);
  if (s == "spark" || s == "dot" || s == "circle" || startsWith(s, "particle")) {
    double r = std::min(ctl.width, ctl.height) / 2;
    c.fillCircle(ctl.width / 2, ctl.height / 2, r, col);
  } else {
    double r = std::min(ctl.width, ctl.height) / 4;
    c.fillRoundRect(0, 0, ctl.width, ctl.height, r, col);
  }
}

}  // namespace glintmoss
