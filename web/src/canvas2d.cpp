/*
 * Draws the skin's primitives on the browser's 2D context, in two layers: the methods drop calls
 * that would paint nothing and convert colours, enums and point lists to plain numbers, and the
 * EM_JS functions hand those to the context at Module.gmCtx. A frame runs from beginFrame to
 * endFrame, which bracket the drawing with one save and restore of their own. The current alpha is
 * kept on both sides, so alpha() can answer without a call into JavaScript, and the two must
 * change together.
 */
#include "canvas2d.hpp"

#include <emscripten.h>

// The context calls. `c` is a colour packed as 0xRRGGBBAA.
// clang-format off
EM_JS(void, gm_begin, (int w, int h, double s, double ox, double oy), {
  const ctx = Module.gmCtx;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = 1;
  ctx.fillStyle = '#050916';
  ctx.fillRect(0, 0, w, h);
  ctx.setTransform(s, 0, 0, s, ox, oy);
  ctx.save();
});
EM_JS(void, gm_end, (), { Module.gmCtx.restore(); });
EM_JS(void, gm_fill_rect, (double x, double y, double w, double h, unsigned c), {
  const ctx = Module.gmCtx;
  ctx.fillStyle = Module.gmColor(c);
  ctx.fillRect(x, y, w, h);
});
// The radius is held to half the shorter side: a 40 by 10 box asked for 8 gets 5. The path is
// passed on as a function of a sideways shift, so every x in it has to include dx.
EM_JS(void, gm_fill_round_rect, (double x, double y, double w, double h, double r, unsigned c, double soft), {
  const ctx = Module.gmCtx;
  r = Math.max(0, Math.min(r, w / 2, h / 2));
  const shape = (dx) => {
    ctx.beginPath();
    ctx.moveTo(x + dx + r, y);
    ctx.arcTo(x + dx + w, y, x + dx + w, y + h, r);
    ctx.arcTo(x + dx + w, y + h, x + dx, y + h, r);
    ctx.arcTo(x + dx, y + h, x + dx, y, r);
    ctx.arcTo(x + dx, y, x + dx + w, y, r);
    ctx.closePath();
  };
  Module.gmSoft(c, soft, shape);
});
EM_JS(void, gm_fill_circle, (double cx, double cy, double r, unsigned c, double soft), {
  const ctx = Module.gmCtx;
  Module.gmSoft(c, soft, (dx) => {
    ctx.beginPath();
    ctx.arc(cx + dx, cy, Math.max(0, r), 0, 2 * Math.PI);
  });
});
// `pts` is a byte address, and shifting by 3 makes it an index into the heap's doubles: address 64
// gives 8, so the second point is read from 10 and 11.
EM_JS(void, gm_fill_polygon, (const double* pts, int n, unsigned c), {
  const ctx = Module.gmCtx;
  const p = pts >> 3;
  ctx.beginPath();
  ctx.moveTo(HEAPF64[p], HEAPF64[p + 1]);
  for (let i = 1; i < n; ++i) ctx.lineTo(HEAPF64[p + 2 * i], HEAPF64[p + 2 * i + 1]);
  ctx.closePath();
  ctx.fillStyle = Module.gmColor(c);
  ctx.fill();
});
EM_JS(void, gm_line, (double x0, double y0, double x1, double y1, double width, unsigned c), {
  const ctx = Module.gmCtx;
  ctx.beginPath();
  ctx.moveTo(x0, y0);
  ctx.lineTo(x1, y1);
  ctx.lineWidth = width;
  ctx.lineCap = 'butt';
  ctx.strokeStyle = Module.gmColor(c);
  ctx.stroke();
});
// `y` is the middle of the capitals, not the baseline: half of 0.729 is 0.3645, so size 20 puts
// the baseline 7.29 below it.
EM_JS(void, gm_text, (const char* s, double x, double y, double size, int bold, unsigned c, int align), {
  const ctx = Module.gmCtx;
  ctx.font = Module.gmFont(size, bold);
  ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
  ctx.textBaseline = 'alphabetic';
  ctx.fillStyle = Module.gmColor(c);
  // DejaVu Sans's capitals stand 0.729 of the size above the baseline.
  ctx.fillText(UTF8ToString(s), x, y + size * 0.3645);
});
EM_JS(double, gm_measure, (const char* s, double size, int bold), {
  const ctx = Module.gmCtx;
  ctx.font = Module.gmFont(size, bold);
  return ctx.measureText(UTF8ToString(s)).width;
});
EM_JS(void, gm_clip, (double x, double y, double w, double h), {
  const ctx = Module.gmCtx;
  ctx.beginPath();
  ctx.rect(x, y, w, h);
  ctx.clip();
});
EM_JS(void, gm_alpha, (double a), { Module.gmCtx.globalAlpha = a; });
EM_JS(void, gm_save, (), { Module.gmCtx.save(); });
EM_JS(void, gm_restore, (), { Module.gmCtx.restore(); });
EM_JS(void, gm_translate, (double x, double y), { Module.gmCtx.translate(x, y); });
EM_JS(void, gm_scale, (double x, double y), { Module.gmCtx.scale(x, y); });
EM_JS(void, gm_rotate, (double r), { Module.gmCtx.rotate(r); });
// clang-format on

namespace glintmoss {

namespace {
unsigned pack(Color c) {
  // The casts come before the shifts because a red of 128 or more shifted by 24 would not fit a
  // signed int. Red 0x12, green 0x34, blue 0x56 and alpha 0xFF give 0x123456FF.
  return (static_cast<unsigned>(c.r) << 24) | (static_cast<unsigned>(c.g) << 16) |
         (static_cast<unsigned>(c.b) << 8) | c.a;
}
}  // namespace

void Canvas2D::beginFrame(int pixelW, int pixelH, double scale, double offX, double offY) {
  alpha_ = 1;
  alphas_.clear();
  gm_begin(pixelW, pixelH, scale, offX, offY);
}

void Canvas2D::endFrame() { gm_end(); }

void Canvas2D::fillRect(double x, double y, double w, double h, Color c) {
  if (c.a == 0 || w <= 0 || h <= 0) return;
  gm_fill_rect(x, y, w, h, pack(c));
}

void Canvas2D::fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                             double soft) {
  if (c.a == 0 || w <= 0 || h <= 0) return;
  gm_fill_round_rect(x, y, w, h, radius, pack(c), soft);
}

void Canvas2D::fillCircle(double cx, double cy, double r, Color c, double soft) {
  if (c.a == 0 || r <= 0) return;
  gm_fill_circle(cx, cy, r, pack(c), soft);
}

void Canvas2D::fillPolygon(const std::vector<Point>& points, Color c) {
  if (c.a == 0 || points.size() < 3) return;
  // The buffer is a member so its capacity is reused from one polygon to the next; x and y
  // alternate, as gm_fill_polygon reads them.
  points_.clear();
  for (const Point& p : points) {
    points_.push_back(p.x);
    points_.push_back(p.y);
  }
  gm_fill_polygon(points_.data(), static_cast<int>(points.size()), pack(c));
}

void Canvas2D::line(double x0, double y0, double x1, double y1, double width, Color c) {
  if (c.a == 0 || width <= 0) return;
  gm_line(x0, y0, x1, y1, width, pack(c));
}

void Canvas2D::text(const std::string& utf8, double x, double y, double size, FontWeight weight,
                    Color c, TextAlign align) {
  if (utf8.empty() || c.a == 0 || size <= 0) return;
  gm_text(utf8.c_str(), x, y, size, weight == FontWeight::Bold ? 1 : 0, pack(c),
          align == TextAlign::Left     ? 0
          : align == TextAlign::Center ? 1
                                       : 2);
}

double Canvas2D::measureText(const std::string& utf8, double size, FontWeight weight) {
  if (utf8.empty() || size <= 0) return 0;
  return gm_measure(utf8.c_str(), size, weight == FontWeight::Bold ? 1 : 0);
}

void Canvas2D::clipRect(double x, double y, double w, double h) {
  // A negative size becomes an empty clip, since canvas would otherwise extend the rectangle the
  // other way. Clips only narrow one another until a restore.
  gm_clip(x, y, w < 0 ? 0 : w, h < 0 ? 0 : h);
}

void Canvas2D::setAlpha(double alpha) {
  // Canvas ignores a globalAlpha outside 0 to 1, so the clamp keeps alpha_ equal to what the
  // context uses: 1.5 is stored and sent as 1.
  alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
  gm_alpha(alpha_);
}

void Canvas2D::save() {
  alphas_.push_back(alpha_);
  gm_save();
}

void Canvas2D::restore() {
  // An unmatched restore is dropped here, which leaves the save made in gm_begin for gm_end to
  // undo.
  if (alphas_.empty()) return;
  alpha_ = alphas_.back();
  alphas_.pop_back();
  gm_restore();
}

void Canvas2D::translate(double dx, double dy) { gm_translate(dx, dy); }
void Canvas2D::scale(double sx, double sy) { gm_scale(sx, sy); }
void Canvas2D::rotate(double radians) { gm_rotate(radians); }

}  // namespace glintmoss
