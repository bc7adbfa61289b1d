#pragma once
// The CPU canvas's pixel arithmetic shared by its shapes, its pictures and its text (one file
// each): the exact division by 255, the premultiplied blend of a pixel, and where a turned
// box's outline crosses a row.
#include <algorithm>
#include <cstdint>

#include "desktop/soft_canvas.hpp"

namespace glintmoss::soft {

inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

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

}  // namespace glintmoss::soft

namespace glintmoss {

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
  std::uint32_t A = a + soft::div255((d >> 24) * na);
  std::uint32_t r = soft::div255(((rgb >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na);
  std::uint32_t g = soft::div255(((rgb >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na);
  std::uint32_t b = soft::div255((rgb & 0xFF) * a + (d & 0xFF) * na);
  *p = (A << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace glintmoss
