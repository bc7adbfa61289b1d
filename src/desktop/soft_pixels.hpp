#pragma once
// The CPU canvas's pixel arithmetic shared by its shapes, its pictures and its text (one file
// each): the exact division by 255, the premultiplied blend of a pixel, and where a turned
// box's outline crosses a row.
#include <algorithm>
#include <cstdint>

#include "desktop/soft_canvas.hpp"

namespace glintmoss::soft {

inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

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
