// The icons of the maker's apps: one picture each, drawn from the canvas's primitives in a box
// of 100 x 100 units that the caller scales.
#include <array>
#include <cmath>
#include <vector>

#include "render/skin.hpp"
#include "render/skin_parts.hpp"

namespace glintmoss {

namespace {

using skin_parts::kPi;

// Holds a reference to the caller's canvas, so a pen must not outlive it. The helpers keep no
// state of their own: coordinates go to the canvas unchanged and rely on the scale set before the
// pen is used. Later shapes paint over earlier ones, so the order of calls inside a picture is
// part of the picture.
struct Pen {
  Canvas& c;
  Color rgb(std::uint32_t hex, std::uint8_t a = 255) const { return Color::rgb(hex, a); }
  // The corner radius picks the primitive: the default of 0, or a negative value, gives square
  // corners.
  void rect(double x, double y, double w, double h, std::uint32_t col, double r = 0) {
    if (r > 0)
      c.fillRoundRect(x, y, w, h, r, rgb(col));
    else
      c.fillRect(x, y, w, h, rgb(col));
  }
  void circle(double x, double y, double r, std::uint32_t col, std::uint8_t a = 255) {
    c.fillCircle(x, y, r, rgb(col, a));
  }
  // Differs from circle in handing a softness on to the canvas. The pictures that use it draw it
  // first, so the solid shapes cover its middle and leave a halo.
  void glow(double x, double y, double r, std::uint32_t col, std::uint8_t a, double soft) {
    c.fillCircle(x, y, r, rgb(col, a), soft);
  }
  void poly(const std::vector<Point>& pts, std::uint32_t col) { c.fillPolygon(pts, rgb(col)); }
  void line(double x0, double y0, double x1, double y1, double w, std::uint32_t col) {
    c.line(x0, y0, x1, y1, w, rgb(col));
  }
  // An ellipse, turned by `turn` degrees.
  void ellipse(double cx, double cy, double rx, double ry, std::uint32_t col, double turn = 0) {
    std::vector<Point> pts;
    const double t = turn * kPi / 180;
    // 32 points stand 11.25 degrees apart. The loop stops before i = 32, which would repeat the
    // first point; the polygon closes by itself.
    for (int i = 0; i < 32; ++i) {
      double a = i * 2 * kPi / 32;
      double ex = rx * std::cos(a), ey = ry * std::sin(a);
      // The point is found on the upright ellipse, then rotated about the centre. With y pointing
      // down, a positive turn is clockwise. A turn of -25 with rx 10 around (63, 26) puts the
      // right-hand end near (72.1, 21.8), tipped upwards.
      pts.push_back(
          {cx + ex * std::cos(t) - ey * std::sin(t), cy + ex * std::sin(t) + ey * std::cos(t)});
    }
    c.fillPolygon(pts, rgb(col));
  }
  // The upper half of a circle (a dome), flat side down at cy.
  void dome(double cx, double cy, double r, std::uint32_t col, double squash = 1) {
    std::vector<Point> pts;
    // Runs from 180 to 360 degrees with both ends included, 17 points in all, so the closing edge
    // of the polygon is the flat side. The sine is negative over this range, which is upwards on
    // the canvas. Squash scales the height alone: r 32 with 0.85 rises 27.2 units, and a negative
    // squash hangs the dome below cy.
    for (int i = 0; i <= 16; ++i) {
      double a = kPi + i * kPi / 16;
      pts.push_back({cx + r * std::cos(a), cy + r * squash * std::sin(a)});
    }
    c.fillPolygon(pts, rgb(col));
  }
  // A stroked arc; degrees, 0 to the right, growing clockwise (y points down).
  void arc(double cx, double cy, double r, double a0, double a1, double w, std::uint32_t col) {
    // About one straight segment for every 8 degrees, cut down to a whole number, but at least 6
    // so that short arcs still look curved. A span of 180 gives 22 segments; a span of 30 would
    // give 3 and is raised to 6. The absolute value lets a1 be smaller than a0.
    const int n = std::max(6, static_cast<int>(std::abs(a1 - a0) / 8));
    for (int i = 0; i < n; ++i) {
      // Both angles come from the index instead of a running sum, so each segment starts exactly
      // where the previous one ended and the last one lands on a1.
      double p = (a0 + (a1 - a0) * i / n) * kPi / 180,
             q = (a0 + (a1 - a0) * (i + 1) / n) * kPi / 180;
      c.line(cx + r * std::cos(p), cy + r * std::sin(p), cx + r * std::cos(q), cy + r * std::sin(q),
             w, rgb(col));
    }
    double e0 = a0 * kPi / 180, e1 = a1 * kPi / 180;
    // Discs half as wide as the stroke round off the two ends, so an arc reaches w / 2 beyond a0
    // and a1. Allow for that when joining an arc to another shape.
    c.fillCircle(cx + r * std::cos(e0), cy + r * std::sin(e0), w / 2, rgb(col));
    c.fillCircle(cx + r * std::cos(e1), cy + r * std::sin(e1), w / 2, rgb(col));
  }
  // Built from a core polygon of the n inner corners and one triangle for each tip, so the concave
  // outline is never given to the canvas as a single polygon. The core needs n of at least 3.
  void star(double cx, double cy, double ro, double ri, std::uint32_t col, int n = 5) {
    std::vector<Point> inner;
    for (int i = 0; i < n; ++i) {
      // Inner corners sit half a step after the tips. With n = 5 the tips start at -90 degrees,
      // straight up, and the first inner corner is at -54.
      double a = -kPi / 2 + (i + 0.5) * 2 * kPi / n;
      inner.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
    }
    c.fillPolygon(inner, rgb(col));
    for (int i = 0; i < n; ++i) {
      double a = -kPi / 2 + i * 2 * kPi / n;
      // Tip i stands between inner corners i - 1 and i. Adding n before the remainder keeps the
      // index from going negative: for i = 0 and n = 5 it is 4, the last corner.
      const Point& l = inner[static_cast<std::size_t>((i + n - 1) % n)];
      const Point& r = inner[static_cast<std::size_t>(i)];
      c.fillPolygon({{cx + ro * std::cos(a), cy + ro * std::sin(a)}, r, l}, rgb(col));
    }
  }
  // Two discs make the lobes and a triangle makes the point. The discs overlap in the middle
  // because their radius, 0.55 s, exceeds their distance from the centre line, 0.5 s. The
  // triangle's top corners, at 1.02 s, stay just inside the lobes' outer reach of 1.05 s. With s =
  // 19 and cy = 48 the tip lies at 68.9.
  void heart(double cx, double cy, double s, std::uint32_t col) {
    circle(cx - s * 0.5, cy - s * 0.25, s * 0.55, col);
    circle(cx + s * 0.5, cy - s * 0.25, s * 0.55, col);
    poly({{cx - s * 1.02, cy - s * 0.05}, {cx + s * 1.02, cy - s * 0.05}, {cx, cy + s * 1.1}}, col);
  }
  // The first corner is at 0 degrees, so corners point left and right and the top and bottom edges
  // are flat. With r = 16 a cell is 32 wide and about 27.7 high, which is why cells stacked 28
  // apart nearly touch.
  void hexagon(double cx, double cy, double r, std::uint32_t col) {
    std::vector<Point> pts;
    pts.reserve(6);
    for (int i = 0; i < 6; ++i)
      pts.push_back({cx + r * std::cos(i * kPi / 3), cy + r * std::sin(i * kPi / 3)});
    c.fillPolygon(pts, rgb(col));
  }
  // Three discs rest on a bar whose corner radius is half its height, giving it fully round ends.
  // The bar's lower edge, 0.38 s below cy, is as low as any of the discs reach, so the cloud keeps
  // a flat base.
  void cloud(double cx, double cy, double s, std::uint32_t col) {
    circle(cx - s * 0.45, cy + s * 0.05, s * 0.32, col);
    circle(cx, cy - s * 0.12, s * 0.42, col);
    circle(cx + s * 0.45, cy + s * 0.08, s * 0.3, col);
    rect(cx - s * 0.75, cy + s * 0.02, s * 1.5, s * 0.36, col, s * 0.18);
  }
};

void motifs1to15(Pen& p, int app) {
  switch (app) {
    case 1:  // Lantern Lane: a glowing lantern on its hook
      // From 180 to 360 degrees is the upper half: the hook runs from (40, 26) over (50, 16) to
      // (60, 26).
      p.arc(50, 26, 10, 180, 360, 4, 0x1F2937);
      p.glow(50, 56, 22, 0xFFE08A, 120, 16);
      p.rect(36, 30, 28, 8, 0x374151, 3);
      p.rect(34, 38, 32, 36, 0xFFC83D, 8);
      p.rect(40, 44, 20, 24, 0xFFF3C4, 5);
      p.rect(36, 74, 28, 7, 0x374151, 3);
      break;
    case 2:  // Star Hopper: a big star and a little one
      p.star(46, 54, 32, 13, 0xFFC83D);
      p.star(78, 24, 11, 4.5, 0xFFFFFF);
      p.circle(22, 22, 2.5, 0xFFFFFF);
      break;
    case 3:  // Tidepool Tap: rolling waves
      for (int k = 0; k < 3; ++k) {
        double y = 34 + k * 17;
        // Twenty chords of 3.6 units follow a sine from x = 14 to x = 86. Adding k to the angle
        // moves each row 9 units to the left of the one above, so the crests do not line up.
        for (int i = 0; i < 20; ++i) {
          double x0 = 14 + i * 3.6, x1 = x0 + 3.6;
          p.line(x0, y + 6 * std::sin(x0 / 9.0 + k), x1, y + 6 * std::sin(x1 / 9.0 + k), 5,
                 k == 1 ? 0xA5F3FC : 0xFFFFFF);
        }
      }
      break;
    case 4:  // Pocket Orchard: an apple with its leaf
      p.circle(41, 58, 21, 0xDC2626);
      p.circle(59, 58, 21, 0xDC2626);
      p.circle(44, 50, 6, 0xF87171);
      p.line(50, 38, 53, 22, 4, 0x78350F);
      p.ellipse(63, 26, 10, 5, 0x15803D, -25);
      break;
    case 5:  // Cloud Courier: a cloud carrying a parcel
      p.cloud(50, 42, 34, 0xFFFFFF);
      p.line(50, 58, 50, 66, 2, 0x6B7280);
      p.rect(40, 64, 20, 16, 0xB45309, 2);
      p.line(50, 64, 50, 80, 2.5, 0xFDE68A);
      break;
    case 6:  // Moon Garden: a crescent over little flowers
      p.circle(52, 40, 24, 0xFEF3C7);
      // The crescent is what this second disc leaves of the first. Its colour equals the sixth
      // entry of kBackdrops, so the two have to be changed together.
      p.circle(63, 33, 22, 0x312E81);
      for (int i = 0; i < 3; ++i) {
        double x = 28 + i * 22;
        p.line(x, 86, x, 74, 2.5, 0x4ADE80);
        // 1.256 radians is close to a fifth of a turn, which spreads five petals evenly. They are
        // drawn after the stem and before the centre, hiding the stem's top end.
        for (int k = 0; k < 5; ++k)
          p.circle(x + 5 * std::cos(k * 1.256), 72 + 5 * std::sin(k * 1.256), 3, 0xF9A8D4);
        p.circle(x, 72, 2.5, 0xFDE047);
      }
      break;
    case 7:  // Sunny Stacks: the sun over a stack of blocks
      // Rays stand 45 degrees apart and run from 20 to 28 units out. The sun's radius is 15, so a
      // gap separates them from the disc.
      for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        p.line(50 + 20 * std::cos(a), 34 + 20 * std::sin(a), 50 + 28 * std::cos(a),
               34 + 28 * std::sin(a), 4, 0xFEF08A);
      }
      p.circle(50, 34, 15, 0xFDE047);
      p.rect(22, 70, 26, 14, 0x2563EB, 2);
      p.rect(52, 70, 26, 14, 0x16A34A, 2);
      p.rect(37, 56, 26, 14, 0xDB2777, 2);
      break;
    case 8:  // Honeycomb Hex: three cells of honey
      p.hexagon(38, 40, 16, 0xF59E0B);
      p.hexagon(63, 54, 16, 0xFBBF24);
      p.hexagon(38, 68, 16, 0xD97706);
      p.circle(63, 54, 5, 0xFEF3C7);
      break;
    case 9:  // Pebble Drop: a drop above its ripples
      // Each ellipse is smaller than the one before and covers its middle, so the alternating
      // colours read as rings. Drawn in the other order, the largest would hide the rest.
      p.ellipse(50, 76, 32, 9, 0x7DD3FC);
      p.ellipse(50, 76, 24, 6, 0x0EA5E9);
      p.ellipse(50, 76, 14, 3.5, 0x7DD3FC);
      p.circle(50, 48, 14, 0xFFFFFF);
      // The triangle's base lies inside the disc: at y = 44 the disc is about 13.4 units to either
      // side and the base 13, so its corners do not stick out.
      p.poly({{37, 44}, {63, 44}, {50, 20}}, 0xFFFFFF);
      break;
    case 10:  // Leaf Ledger: a leaf with its veins
      p.ellipse(52, 48, 32, 17, 0x86EFAC, -40);
      p.line(30, 72, 74, 24, 3, 0x166534);
      p.line(46, 54, 40, 42, 2, 0x166534);
      p.line(56, 44, 64, 54, 2, 0x166534);
      p.line(22, 80, 32, 70, 4, 0x14532D);
      break;
    case 11:  // Kite Season: a kite and its tail
      // Four triangles meet at (50, 40), and the ones diagonally opposite share a colour.
      p.poly({{50, 14}, {72, 40}, {50, 40}}, 0xEF4444);
      p.poly({{50, 14}, {50, 40}, {28, 40}}, 0xFDE047);
      p.poly({{28, 40}, {50, 40}, {50, 72}}, 0xEF4444);
      p.poly({{50, 40}, {72, 40}, {50, 72}}, 0xFDE047);
      p.line(50, 72, 40, 88, 2, 0xFFFFFF);
      p.line(40, 88, 56, 94, 2, 0xFFFFFF);
      p.circle(44, 81, 3, 0x2563EB);
      p.circle(49, 91, 3, 0x2563EB);
      break;
    case 12:  // Rocket Rally: a rocket on its flame
      // Flames and fins come before the hull, which reaches down to y = 76 and so covers their
      // inner edges.
      p.poly({{42, 70}, {58, 70}, {50, 92}}, 0xF97316);
      p.poly({{45, 70}, {55, 70}, {50, 84}}, 0xFDE047);
      p.poly({{38, 52}, {38, 74}, {28, 76}}, 0xDC2626);
      p.poly({{62, 52}, {62, 74}, {72, 76}}, 0xDC2626);
      p.ellipse(50, 48, 13, 28, 0xF3F4F6);
      p.poly({{39, 34}, {61, 34}, {50, 14}}, 0xDC2626);
      p.circle(50, 46, 6, 0x38BDF8);
      break;
    case 13:  // Heart Tiles: a heart on a tile
      p.rect(20, 20, 60, 60, 0xFFFFFF, 10);
      p.heart(50, 48, 19, 0xE11D48);
      break;
    case 14:  // Tiny Crowns: a jewelled crown
      p.rect(24, 58, 52, 16, 0xFFC83D, 3);
      // The points reach down to y = 60 while the band starts at 58, so the overlap in one colour
      // leaves no seam.
      p.poly({{24, 60}, {24, 30}, {38, 60}}, 0xFFC83D);
      p.poly({{36, 60}, {50, 24}, {64, 60}}, 0xFFC83D);
      p.poly({{62, 60}, {76, 30}, {76, 60}}, 0xFFC83D);
      p.circle(24, 28, 4, 0xFDE68A);
      p.circle(50, 22, 4, 0xFDE68A);
      p.circle(76, 28, 4, 0xFDE68A);
      p.circle(38, 66, 3.5, 0xDC2626);
      p.circle(50, 66, 3.5, 0x2563EB);
      p.circle(62, 66, 3.5, 0x16A34A);
      break;
    case 15:  // Fishbowl Friends: a fish and its bubbles
      p.poly({{62, 54}, {84, 40}, {84, 68}}, 0xFB923C);
      p.ellipse(46, 54, 24, 15, 0xF97316);
      p.circle(36, 50, 4, 0xFFFFFF);
      p.circle(35, 50, 2, 0x111827);
      p.circle(28, 28, 5, 0xBAE6FD);
      p.circle(38, 18, 3.5, 0xBAE6FD);
      break;
    default:
      break;
  }
}

void motifs16to30(Pen& p, int app) {
  switch (app) {
    case 16:  // Mushroom Match: a spotted mushroom
      p.rect(40, 50, 20, 32, 0xFEF3C7, 8);
      p.dome(50, 54, 32, 0xDC2626, 0.85);
      p.circle(38, 40, 5, 0xFFFFFF);
      p.circle(56, 33, 6, 0xFFFFFF);
      p.circle(68, 46, 4, 0xFFFFFF);
      break;
    case 17:  // Snowfall Solitaire: a snowflake on a playing card
      p.rect(26, 16, 48, 68, 0xFFFFFF, 7);
      for (int i = 0; i < 3; ++i) {
        // Three full strokes, 60 degrees apart and starting upright, make the six arms.
        double a = i * kPi / 3 + kPi / 2;
        double dx = 20 * std::cos(a), dy = 20 * std::sin(a);
        p.line(50 - dx, 50 - dy, 50 + dx, 50 + dy, 3, 0x2563EB);
        // The sign s visits both ends of the stroke. It also multiplies the twigs' direction, so
        // they lean outwards at either end. They branch off at 60 percent of the arm, 12 units
        // from the centre.
        for (int s = -1; s <= 1; s += 2) {
          double bx = 50 + s * dx * 0.6, by = 50 + s * dy * 0.6;
          p.line(bx, by, bx + s * 7 * std::cos(a + 0.8), by + s * 7 * std::sin(a + 0.8), 2,
                 0x2563EB);
          p.line(bx, by, bx + s * 7 * std::cos(a - 0.8), by + s * 7 * std::sin(a - 0.8), 2,
                 0x2563EB);
        }
      }
      break;
    case 18:  // Key Keeper: an old key
      p.circle(30, 50, 15, 0xFFC83D);
      // The hole in the key's bow is a disc in the backdrop colour of app 18, not a real opening;
      // a new backdrop needs the same change here.
      p.circle(30, 50, 7, 0x92400E);
      p.rect(42, 46, 42, 8, 0xFFC83D, 2);
      p.rect(70, 54, 6, 12, 0xFFC83D);
      p.rect(78, 54, 6, 16, 0xFFC83D);
      break;
    case 19:  // Bell Tower Trivia: a ringing bell
      p.dome(50, 44, 20, 0xFFC83D, 1.1);
      // The top edge runs from x = 30 to x = 70 at y = 44, exactly the flat side of the dome
      // above, so the two read as one outline.
      p.poly({{30, 44}, {70, 44}, {78, 70}, {22, 70}}, 0xFFC83D);
      p.rect(18, 68, 64, 7, 0xEAB308, 3);
      p.circle(50, 80, 6, 0xB45309);
      p.circle(50, 20, 4, 0xEAB308);
      // The two arcs mirror each other about the vertical: 200 to 230 degrees lies at the upper
      // left, 310 to 340 at the upper right.
      p.arc(50, 48, 40, 200, 230, 3, 0xFFFFFF);
      p.arc(50, 48, 40, 310, 340, 3, 0xFFFFFF);
      break;
    case 20:  // Dice Dash: a die showing five
      p.rect(22, 22, 56, 56, 0xFFFFFF, 10);
      for (auto [x, y] :
           std::vector<std::pair<double, double>>{{36, 36}, {64, 36}, {50, 50}, {36, 64}, {64, 64}})
        p.circle(x, y, 6, 0x111827);
      break;
    case 21:  // Bullseye Bay: a target and its arrow
      p.circle(46, 54, 30, 0xFFFFFF);
      p.circle(46, 54, 24, 0xDC2626);
      p.circle(46, 54, 17, 0xFFFFFF);
      p.circle(46, 54, 10, 0xDC2626);
      p.line(46, 54, 82, 18, 4, 0xFDE68A);
      p.poly({{78, 14}, {88, 12}, {86, 22}}, 0x22C55E);
      break;
    case 22:  // Compass Quest: a compass rose
      p.circle(50, 50, 32, 0xE5E7EB);
      p.circle(50, 50, 27, 0x1E293B);
      p.poly({{50, 24}, {57, 50}, {43, 50}}, 0xEF4444);
      p.poly({{50, 76}, {43, 50}, {57, 50}}, 0xFFFFFF);
      p.circle(50, 50, 4, 0xFFC83D);
      break;
    case 23:  // Music Box Melody: two joined notes
      p.ellipse(34, 70, 10, 7, 0xFFFFFF, -20);
      p.ellipse(68, 62, 10, 7, 0xFFFFFF, -20);
      p.rect(41, 26, 5, 44, 0xFFFFFF);
      p.rect(75, 18, 5, 44, 0xFFFFFF);
      // The beam rises 8 units to the right, matching the second note, whose head and stem sit 8
      // units higher than the first's.
      p.poly({{41, 26}, {80, 18}, {80, 28}, {41, 36}}, 0xFFFFFF);
      break;
    case 24:  // Paper Boats: a boat on the water
      p.poly({{52, 18}, {52, 58}, {78, 58}}, 0xFFFFFF);
      p.poly({{48, 26}, {48, 58}, {26, 58}}, 0xE0F2FE);
      p.poly({{18, 60}, {82, 60}, {70, 74}, {30, 74}}, 0xFDE68A);
      p.rect(10, 78, 80, 6, 0x93C5FD, 3);
      break;
    case 25:  // Pine Peaks: snowy peaks and a pine
      p.poly({{8, 82}, {42, 24}, {76, 82}}, 0x64748B);
      // The cap's lower corners follow the slopes: 17 units below the summit the peak is about 10
      // units wide to either side. Moving a summit means working out its cap again.
      p.poly({{42, 24}, {52, 41}, {32, 41}}, 0xFFFFFF);
      p.poly({{44, 82}, {68, 40}, {92, 82}}, 0x475569);
      p.poly({{68, 40}, {75, 52}, {61, 52}}, 0xFFFFFF);
      p.poly({{22, 58}, {32, 82}, {12, 82}}, 0x15803D);
      p.poly({{22, 48}, {30, 68}, {14, 68}}, 0x16A34A);
      break;
    case 26:  // Umbrella Run: an umbrella in the rain
      for (int i = 0; i < 4; ++i) p.line(16 + i * 22, 10, 12 + i * 22, 20, 2.5, 0xBFDBFE);
      p.dome(50, 50, 32, 0xF43F5E, 0.8);
      // A squash of 2.3 makes a narrow panel 25.3 units high, just under the canopy's 25.6, so it
      // stays inside the outline.
      p.dome(50, 50, 11, 0xFDE047, 2.3);
      p.line(50, 50, 50, 80, 4, 0x1F2937);
      // With y pointing down, 0 to 180 degrees is the lower half. The handle starts at (62, 80),
      // dips to y = 86 and ends at (50, 80), where the shaft stops.
      p.arc(56, 80, 6, 0, 180, 4, 0x1F2937);
      break;
    case 27:  // Cactus Crossing: a cactus under the sun
      p.circle(76, 24, 10, 0xFEF08A);
      p.rect(42, 28, 16, 60, 0x15803D, 8);
      p.rect(24, 44, 10, 24, 0x15803D, 5);
      // The crossbars run 4 units into the trunk on either side, joining the arms to it without a
      // gap.
      p.rect(24, 60, 22, 9, 0x15803D, 4);
      p.rect(66, 38, 10, 22, 0x15803D, 5);
      p.rect(54, 52, 22, 9, 0x15803D, 4);
      p.rect(10, 86, 80, 6, 0xD97706, 3);
      break;
    case 28:  // Anchor Bay: an anchor
      p.circle(50, 22, 7, 0xFFFFFF);
      // The ring's opening is painted in the backdrop colour of app 28, so the two must stay
      // equal.
      p.circle(50, 22, 3.5, 0x1E40AF);
      p.rect(47, 28, 6, 50, 0xFFFFFF);
      p.rect(34, 36, 32, 6, 0xFFFFFF, 3);
      p.arc(50, 56, 26, 20, 160, 6, 0xFFFFFF);
      p.poly({{20, 60}, {30, 62}, {22, 52}}, 0xFFFFFF);
      p.poly({{80, 60}, {70, 62}, {78, 52}}, 0xFFFFFF);
      break;
    case 29:  // Clockwork Clues: a clock face
      p.circle(50, 50, 32, 0xB45309);
      p.circle(50, 50, 27, 0xFEF3C7);
      // Twelve ticks, 30 degrees apart. Every third one is thicker; as i = 0 points right, those
      // are at three, six, nine and twelve o'clock.
      for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        p.line(50 + 21 * std::cos(a), 50 + 21 * std::sin(a), 50 + 25 * std::cos(a),
               50 + 25 * std::sin(a), i % 3 == 0 ? 3 : 1.5, 0x44403C);
      }
      p.line(50, 50, 50, 32, 4, 0x111827);
      p.line(50, 50, 63, 57, 3, 0x111827);
      p.circle(50, 50, 3, 0xDC2626);
      break;
    case 30:  // Lightbulb Logic: a bright bulb
      p.glow(50, 42, 26, 0xFDE047, 90, 14);
      p.circle(50, 42, 20, 0xFDE047);
      p.poly({{38, 52}, {62, 52}, {58, 66}, {42, 66}}, 0xFDE047);
      p.rect(41, 66, 18, 5, 0x9CA3AF, 2);
      p.rect(42, 72, 16, 5, 0x9CA3AF, 2);
      p.rect(45, 78, 10, 4, 0x6B7280, 2);
      p.line(45, 48, 50, 40, 2, 0xF59E0B);
      p.line(50, 40, 55, 48, 2, 0xF59E0B);
      break;
    default:
      break;
  }
}

void motifs31to45(Pen& p, int app) {
  switch (app) {
    case 31:  // Cupcake Cafe: a cupcake with a cherry
      p.poly({{28, 56}, {72, 56}, {64, 84}, {36, 84}}, 0xF472B6);
      // The stripes start 8 units apart and end 7 apart, closing in as the case narrows. The icing
      // comes later and covers the upper ends of some of them.
      for (int i = 0; i < 4; ++i) p.line(38 + i * 8, 58, 40 + i * 7, 82, 2, 0xDB2777);
      p.circle(36, 50, 12, 0xFFF1F2);
      p.circle(64, 50, 12, 0xFFF1F2);
      p.circle(50, 40, 15, 0xFFF1F2);
      p.circle(50, 22, 6, 0xDC2626);
      break;
    case 32:  // Ladybug Lanes: a ladybug
      p.circle(50, 30, 11, 0x111827);
      p.circle(50, 56, 26, 0xDC2626);
      p.line(50, 32, 50, 82, 2.5, 0x111827);
      for (auto [x, y] :
           std::vector<std::pair<double, double>>{{38, 48}, {62, 48}, {36, 64}, {64, 64}, {50, 72}})
        p.circle(x, y, 4.5, 0x111827);
      p.line(44, 22, 38, 12, 2, 0x111827);
      p.line(56, 22, 62, 12, 2, 0x111827);
      break;
    case 33:  // Balloon Bounce: three balloons
      // The strings meet at (48, 86) and are drawn before the balloons, which hide their upper
      // ends.
      p.line(30, 48, 48, 86, 1.5, 0x475569);
      p.line(50, 40, 48, 86, 1.5, 0x475569);
      p.line(70, 50, 48, 86, 1.5, 0x475569);
      p.ellipse(30, 40, 13, 16, 0xEF4444);
      p.ellipse(70, 42, 13, 16, 0x3B82F6);
      p.ellipse(50, 30, 14, 17, 0xFACC15);
      p.circle(46, 24, 3.5, 0xFFFFFF, 160);
      break;
    case 34:  // Domino Drift: two dominoes
      p.rect(18, 26, 26, 50, 0xE5E7EB, 5);
      p.rect(46, 20, 30, 60, 0xFFFFFF, 5);
      p.rect(49, 49, 24, 2.5, 0x111827);
      for (auto [x, y] : std::vector<std::pair<double, double>>{
               {55, 30}, {67, 40}, {55, 60}, {67, 60}, {55, 70}, {67, 70}})
        p.circle(x, y, 3.5, 0x111827);
      p.circle(31, 40, 3, 0x6B7280);
      p.circle(31, 62, 3, 0x6B7280);
      break;
    case 35:  // Magnet Maze: a horseshoe magnet
      // A stroke of 14 around radius 22 covers 15 to 29 units from the centre, so on the left it
      // spans x = 21 to 35, exactly the leg below. The round ends of the arc disappear into the
      // legs.
      p.arc(50, 46, 22, 180, 360, 14, 0xDC2626);
      p.rect(21, 46, 14, 22, 0xDC2626);
      p.rect(65, 46, 14, 22, 0xDC2626);
      p.rect(21, 68, 14, 12, 0x9CA3AF);
      p.rect(65, 68, 14, 12, 0x9CA3AF);
      break;
    case 36:  // Night Owl Words: an owl
      p.poly({{28, 28}, {38, 34}, {30, 40}}, 0x92400E);
      p.poly({{72, 28}, {62, 34}, {70, 40}}, 0x92400E);
      p.ellipse(50, 58, 24, 28, 0xB45309);
      p.ellipse(50, 68, 14, 16, 0xFDE68A);
      p.circle(40, 44, 10, 0xFFFFFF);
      p.circle(60, 44, 10, 0xFFFFFF);
      p.circle(40, 44, 5, 0x111827);
      p.circle(60, 44, 5, 0x111827);
      p.poly({{46, 52}, {54, 52}, {50, 60}}, 0xF59E0B);
      break;
    case 37:  // Tulip Time: a red tulip
      p.line(50, 56, 50, 88, 4, 0x15803D);
      p.ellipse(38, 76, 12, 5, 0x16A34A, -40);
      // The negative squash turns the dome over: its flat side stays at y = 44 and the bowl hangs
      // down to 62, over the top of the stem.
      p.dome(50, 44, 18, 0xDC2626, -1);
      p.poly({{32, 46}, {34, 24}, {44, 40}}, 0xDC2626);
      p.poly({{42, 40}, {50, 20}, {58, 40}}, 0xEF4444);
      p.poly({{56, 40}, {66, 24}, {68, 46}}, 0xDC2626);
      p.rect(32, 40, 36, 8, 0xDC2626);
      break;
    case 38:  // Bubble Burst: bubbles of every size
      // Each entry is x, y and radius. Rim, fill and highlight are all fractions of the radius, so
      // any size keeps its look: radius 20 at (40, 56) gets a fill of 16 and a highlight of 4.4 at
      // (33, 49).
      for (auto [x, y, r] : std::vector<std::array<double, 3>>{
               {40, 56, 20}, {70, 34, 13}, {70, 72, 9}, {26, 24, 8}}) {
        p.circle(x, y, r, 0xC4B5FD);
        p.circle(x, y, r * 0.8, 0x8B5CF6);
        p.circle(x - r * 0.35, y - r * 0.35, r * 0.22, 0xFFFFFF);
      }
      break;
    case 39:  // Glow Gems: a cut gem
      p.glow(50, 50, 30, 0x22D3EE, 70, 12);
      p.poly({{30, 36}, {70, 36}, {82, 48}, {18, 48}}, 0x67E8F9);
      p.poly({{36, 26}, {64, 26}, {70, 36}, {30, 36}}, 0xA5F3FC);
      p.poly({{18, 48}, {82, 48}, {50, 84}}, 0x06B6D4);
      // This facet shares its top edge and bottom point with the larger triangle before it and
      // repaints the middle, leaving a darker strip on each side.
      p.poly({{38, 48}, {62, 48}, {50, 84}}, 0x22D3EE);
      break;
    case 40:  // Pirate Map: a map where X marks the spot
      p.poly({{16, 24}, {84, 18}, {88, 78}, {12, 82}}, 0xFDE68A);
      for (int i = 0; i < 5; ++i) p.circle(24 + i * 8, 66 - i * 5, 2, 0x92400E);
      p.line(62, 34, 76, 48, 5, 0xDC2626);
      p.line(76, 34, 62, 48, 5, 0xDC2626);
      p.circle(26, 32, 6, 0x2563EB);
      break;
    case 41:  // Acorn Hoard: an acorn
      p.ellipse(50, 60, 18, 22, 0xD97706);
      p.circle(44, 54, 4, 0xFBBF24);
      p.dome(50, 46, 24, 0x78350F, 0.6);
      // The bar is as wide as the dome, 48 units, and lies across its flat side at y = 46, giving
      // the cap a rounded rim.
      p.rect(26, 42, 48, 6, 0x78350F, 3);
      p.line(50, 32, 56, 20, 4, 0x78350F);
      break;
    case 42:  // Snail Mail: a sealed letter and its snail
      p.rect(16, 24, 68, 46, 0xFFFFFF, 4);
      p.line(18, 27, 50, 50, 3, 0xD1D5DB);
      p.line(82, 27, 50, 50, 3, 0xD1D5DB);
      p.circle(50, 50, 6, 0xDC2626);
      p.rect(40, 80, 34, 8, 0x86EFAC, 4);
      p.circle(58, 76, 10, 0xF59E0B);
      p.circle(58, 76, 5, 0xFCD34D);
      p.line(40, 82, 36, 72, 2, 0x86EFAC);
      break;
    case 43:  // Rainbow Roads: a rainbow between clouds
      // The radii fall by 7, the same as the stroke width, so the bands touch without gap or
      // overlap: 34 covers 30.5 to 37.5 and 27 covers 23.5 to 30.5. Change both numbers together.
      // The clouds come last, over the feet of the outer bands.
      p.arc(50, 70, 34, 180, 360, 7, 0xEF4444);
      p.arc(50, 70, 27, 180, 360, 7, 0xF59E0B);
      p.arc(50, 70, 20, 180, 360, 7, 0x22C55E);
      p.arc(50, 70, 13, 180, 360, 7, 0x3B82F6);
      p.cloud(18, 70, 16, 0xFFFFFF);
      p.cloud(82, 70, 16, 0xFFFFFF);
      break;
    case 44:  // Cherry Chase: a pair of cherries
      p.line(36, 64, 52, 22, 3, 0x15803D);
      p.line(66, 60, 52, 22, 3, 0x15803D);
      p.ellipse(62, 22, 12, 6, 0x22C55E, -20);
      p.circle(34, 66, 14, 0xBE123C);
      p.circle(66, 62, 14, 0xE11D48);
      p.circle(30, 61, 3.5, 0xFFFFFF, 170);
      p.circle(62, 57, 3.5, 0xFFFFFF, 170);
      break;
    case 45:  // Thunder Tap: a storm cloud and its bolt
      p.cloud(50, 30, 30, 0xCBD5E1);
      p.poly({{54, 44}, {40, 66}, {52, 66}}, 0xFDE047);
      p.poly({{44, 64}, {62, 62}, {42, 92}}, 0xFDE047);
      p.poly({{48, 44}, {60, 44}, {52, 62}, {40, 66}}, 0xFDE047);
      break;
    default:
      p.circle(50, 50, 20, 0xFFFFFF);
      break;
  }
}

// Each app's picture, in three runs of fifteen.
void motif(Pen& p, int app) {
  // Number 0, which paintAppIcon passes for an unknown app, goes to the first group and matches no
  // case there, so nothing is drawn.
  if (app <= 15)
    motifs1to15(p, app);
  else if (app <= 30)
    motifs16to30(p, app);
  else
    motifs31to45(p, app);
}

// Indexed by app number less one, so the order must follow the case numbers. Apps 6, 18 and 28
// repeat their entry inside their picture to fake a cut-out.
constexpr std::uint32_t kBackdrops[45] = {
    0x22306B, 0x1B1F4B, 0x0E7490, 0x86C232, 0x38BDF8, 0x312E81, 0xF97316, 0x78350F, 0x0369A1,
    0x166534, 0x7DD3FC, 0x111827, 0xFBCFE8, 0x6D28D9, 0x0284C7, 0x65A30D, 0x1E3A8A, 0x92400E,
    0x0F766E, 0xDC2626, 0x1F2937, 0x0F172A, 0xBE185D, 0x2563EB, 0x93C5FD, 0x64748B, 0xFDBA74,
    0x1E40AF, 0x44403C, 0x1E1B4B, 0xFDE68A, 0x4ADE80, 0xA5F3FC, 0x0D9488, 0xE5E7EB, 0x1E293B,
    0xBBF7D0, 0x7C3AED, 0x134E4A, 0x0C4A6E, 0xFCD34D, 0xF0ABFC, 0x38BDF8, 0xFFE4E6, 0x4338CA};

}  // namespace

// Takes x and y as the tile's top left corner and size as its side. The canvas state is saved
// first and restored last, so the shift and scale do not reach whatever the caller draws next.
void paintAppIcon(Canvas& c, double x, double y, double size, int app) {
  c.save();
  // Shifting before scaling keeps x and y in the caller's units; only the picture's own
  // coordinates shrink or grow by size / 100.
  c.translate(x, y);
  c.scale(size / 100, size / 100);
  // Numbers outside 1 to 45 become 0. That keeps the table lookup below in range, since k - 1 is
  // used only when k is not 0, and gives a plain grey tile without a picture.
  const int k = (app >= 1 && app <= 45) ? app : 0;
  const std::uint32_t back = k ? kBackdrops[k - 1] : 0x374151;
  // The shadow sits 3 units lower than the tile and so reaches below the 100-unit box; callers
  // packing icons closely should leave room for it.
  c.fillRoundRect(0, 3, 100, 100, 22, Color::rgb(0x000000, 70), 4);
  c.fillRoundRect(0, 0, 100, 100, 22, Color::rgb(back));
  // A faint light patch over the upper part of the tile. It is painted before the picture, so it
  // tints the backdrop and not the motif.
  c.fillRoundRect(4, 4, 92, 42, 18, Color::rgb(0xFFFFFF, 26));
  Pen pen{c};
  motif(pen, k);
  c.restore();
}

// Takes no position: the icon starts at the canvas's current origin, so the caller moves the
// canvas beforehand.
void paintGameIcon(Canvas& c, double size) {
  // Drawn in the installed icon's 256-unit box.
  c.save();
  c.scale(size / 256, size / 256);
  c.fillRect(0, 0, 256, 256, Color::rgb(0x0E1A3A));
  c.fillCircle(128, 136, 104, Color::rgb(0xFFC83D));
  c.fillCircle(128, 136, 94, Color::rgb(0x3A2A00));
  // Colours run clockwise from the top wedge; the seventh, the near-black one, ends up at the
  // bottom.
  const std::uint32_t wedges[12] = {0xE94F37, 0xF6AE2D, 0x3BB273, 0x3E7CB1, 0xE94F37, 0xF6AE2D,
                                    0x111111, 0x3E7CB1, 0xE94F37, 0xF6AE2D, 0x3BB273, 0x3E7CB1};
  for (int i = 0; i < 12; ++i) {
    // Half a wedge is taken off so that wedge 0 is centred on straight up: it spans -105 to -75
    // degrees, and each later one starts 30 degrees on.
    const double a0 = (i - 0.5) * kPi / 6 - kPi / 2;
    std::vector<Point> pts{{128, 136}};
    // The hub plus five rim points, 7.5 degrees apart, make one wedge with a slightly faceted
    // edge. The radius of 92 leaves 2 units of the dark disc showing inside the gold ring.
    for (int k = 0; k <= 4; ++k) {
      const double a = a0 + k * (kPi / 6) / 4;
      pts.push_back({128 + 92 * std::cos(a), 136 + 92 * std::sin(a)});
    }
    c.fillPolygon(pts, Color::rgb(wedges[i]));
  }
  // The pointer is drawn after the wheel because its tip, at y = 58, reaches 14 units into the
  // wedges, whose top is at 44. The smaller triangle on top leaves a white border.
  c.fillPolygon({{108, 22}, {148, 22}, {128, 58}}, Color::rgb(0xFFFFFF));
  c.fillPolygon({{115, 26}, {141, 26}, {128, 50}}, Color::rgb(0xE94F37));
  c.fillRoundRect(88, 100, 80, 96, 12, Color::rgb(0x000000, 90));
  // The card covers the hub where the wedges meet. Its middle is x = 124, the same x the centred
  // letter uses, so move the two together.
  c.fillRoundRect(84, 92, 80, 96, 12, Color::rgb(0xFFFFFF));
  c.text("G", 124, 142, 72, FontWeight::Bold, Color::rgb(0x111827), TextAlign::Center);
  c.restore();
}

}  // namespace glintmoss
