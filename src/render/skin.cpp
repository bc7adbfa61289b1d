#include "render/skin.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace glintmoss {

Color mix(Color a, Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSlots = 18;
constexpr double kFlashMs = 650;

Color rgb(std::uint32_t hex, std::uint8_t a = 255) { return Color::rgb(hex, a); }

const Color kInk = rgb(palette::ink);
const Color kWhite = rgb(palette::white);
const Color kDarkText = rgb(0x1B2233);
const Color kOnGold = rgb(0x2A1C00);
const Color kMutedLight = rgb(0xA9BCE3);
const Color kMutedDark = rgb(0x5B6475);

// Picture and layout keys: a number as a whole count of `per`ths after a space, so keys are
// made without formatting floating point every frame.
void appendFixed(std::string& out, double v, double per) {
  char buf[24];
  buf[0] = ' ';
  const auto r = std::to_chars(buf + 1, buf + sizeof buf, std::llround(v * per));
  out.append(buf, r.ptr);
}
void appendInt(std::string& out, long long v) { appendFixed(out, static_cast<double>(v), 1); }

// A wheel whose slot has not changed for this long has stopped: only then is its face kept
// as it stands (between the ticks of a spin it is the turning picture, turned).
constexpr double kWheelRestMs = 450;

bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// The part of the box that lies on the stage, for skipping what is out of view.
bool offStage(double x, double y, double w, double h, double stageW, double stageH) {
  const double m = 24;  // shadows reach a little beyond a box
  double x0 = std::min(x, x + w), x1 = std::max(x, x + w);
  double y0 = std::min(y, y + h), y1 = std::max(y, y + h);
  return x1 < -m || y1 < -m || x0 > stageW + m || y0 > stageH + m;
}

Color buttonColor(const std::string& style) {
  if (style == "gold") return rgb(palette::gold);
  if (style == "key") return rgb(0x3A5BA8);
  if (style == "power") return rgb(0x5B3FB0);
  if (style == "app") return rgb(0x243E78);
  return rgb(palette::blue);
}

Color darker(Color c, double f) { return mix(c, Color{0, 0, 0, c.a}, f); }
Color lighter(Color c, double f) { return mix(c, Color{255, 255, 255, c.a}, f); }

Color cashColor(int cashIndex) {
  static const std::uint32_t hues[4] = {palette::cash1, palette::cash2, palette::cash3,
                                        palette::cash4};
  return rgb(hues[cashIndex % 4]);
}

TextAlign toCanvas(Control::Align a) {
  switch (a) {
    case Control::Align::Left:
      return TextAlign::Left;
    case Control::Align::Right:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

}  // namespace

const std::string& Skin::caption(const Control& c) {
  if (const Control* t = c.child("textBox")) return t->text;
  return c.text;
}

double Skin::WheelMotion::shownAt(double now) const {
  if (duration <= 0) return to;
  double t = std::clamp((now - start) / duration, 0.0, 1.0);
  return from + (to - from) * t;
}

double Skin::wheelShownSlot(const Control& wheel) const {
  auto it = wheels_.find(&wheel);
  if (it == wheels_.end()) return std::fmod(std::max(0.0, wheel.value), kSlots);
  double s = std::fmod(it->second.shownAt(now_), kSlots);
  return s < 0 ? s + kSlots : s;
}

// ---------------------------------------------------------------------------------------------

void Skin::paint(Canvas& c, const Stage& stage, double nowMs) {
  now_ = nowMs;
  c.save();
  c.clipRect(0, 0, stage.width(), stage.height());
  const Control* screen = stage.showingScreen();
  // A screen's own background covers the stage; without one the night blue does.
  const Control* bg = screen ? screen->child("bg") : nullptr;
  const bool covered = bg && bg->style == "background" && bg->visible && bg->opacity >= 1 &&
                       screen->opacity >= 1 && bg->x <= 0 && bg->y <= 0 &&
                       bg->width >= stage.width() && bg->height >= stage.height();
  if (!covered) c.fillRect(0, 0, stage.width(), stage.height(), rgb(palette::night));
  Frame root;
  if (screen) paintControl(c, *screen, root);
  paintControl(c, stage.overlay(), root);
  c.restore();
  if (layouts_.size() > 2048) layouts_.clear();
}

void Skin::prepare(Canvas& c, const Stage& stage, const std::string& name, double nowMs,
                   double budgetMs) {
  const Control* screen = stage.screen(name);
  if (!screen || screen == stage.showingScreen()) return;
  if (!c.beginPrepare(budgetMs)) return;
  now_ = nowMs;
  c.save();
  c.clipRect(0, 0, stage.width(), stage.height());
  Frame root;
  paintControl(c, *screen, root);
  c.restore();
  c.endPrepare();
}

// The frame a control's children are painted in: its place, scale and opacity applied.
Skin::Frame Skin::childFrame(const Control& ctl, const Frame& f) {
  Frame inner = f;
  inner.ox = f.ox + ctl.x * f.sx;
  inner.oy = f.oy + ctl.y * f.sy;
  inner.sx = f.sx * ctl.scaleX;
  inner.sy = f.sy * ctl.scaleY;
  inner.alpha = f.alpha * ctl.opacity;
  return inner;
}

void Skin::paintChildren(Canvas& c, const Control& ctl, const Frame& f) {
  Frame inner = childFrame(ctl, f);
  inner.onPanel = f.onPanel || ctl.kind() == Kind::Panel;
  for (const auto& child : ctl.children()) paintControl(c, *child, inner);
}

void Skin::paintControl(Canvas& c, const Control& ctl, const Frame& f) {
  if (!ctl.visible || !ctl.shownByParentLook()) return;
  const double alpha = f.alpha * ctl.opacity;
  if (alpha <= 0.003) return;
  const double sx = f.sx * ctl.scaleX, sy = f.sy * ctl.scaleY;
  if (std::abs(sx) < 1e-6 || std::abs(sy) < 1e-6) return;
  if (f.cull && ctl.width > 0 && ctl.height > 0 &&
      offStage(f.ox + ctl.x * f.sx, f.oy + ctl.y * f.sy, ctl.width * sx, ctl.height * sy, 480, 800))
    return;

  c.save();
  c.translate(ctl.x, ctl.y);
  if (ctl.scaleX != 1 || ctl.scaleY != 1) c.scale(ctl.scaleX, ctl.scaleY);
  c.setAlpha(alpha);

  if (focus_ == &ctl) {
    double r = std::min(14.0, std::min(ctl.width, ctl.height) / 2 + 4);
    c.fillRoundRect(-5, -5, ctl.width + 10, ctl.height + 10, r, rgb(0xFFFFFF, 230));
    c.fillRoundRect(-3, -3, ctl.width + 6, ctl.height + 6, r - 2, rgb(palette::gold));
  }

  bool children = true;
  switch (ctl.kind()) {
    case Kind::Tile:
      paintTile(c, ctl);
      break;
    case Kind::Button: {
      // A button is kept as a picture of everything it shows.
      std::string key = "button";
      pictureKey(ctl, key);
      key += pressed_ == &ctl ? "|down" : "|up";
      c.picture(key, -4, -4, ctl.width + 8, ctl.height + 10, [&] {
        Frame inner;
        inner.alpha = c.alpha();
        inner.onPanel = f.onPanel;
        inner.cull = false;
        paintButton(c, ctl, inner);
      });
      children = false;
      break;
    }
    case Kind::Panel:
      paintPanel(c, ctl);
      break;
    case Kind::Wheel:
      paintWheel(c, ctl);
      children = false;
      break;
    case Kind::Clip:
      paintClip(c, ctl, f);
      children = false;
      break;
    case Kind::Text:
      paintText(c, ctl, f, nullptr);
      break;
    case Kind::Image:
      paintImage(c, ctl);
      break;
    case Kind::Group:
      break;
  }
  if (children) paintChildren(c, ctl, f);
  c.restore();
}

// ---------------------------------------------------------------------------------------------
// Pictures by kind.

void Skin::paintBackground(Canvas& c, const Control& ctl) {
  std::string key = "background";
  appendFixed(key, ctl.width, 1);
  appendFixed(key, ctl.height, 1);
  c.picture(key, 0, 0, ctl.width, ctl.height, [&] { paintBackgroundPicture(c, ctl); });
}

void Skin::paintBackgroundPicture(Canvas& c, const Control& ctl) {
  c.fillRect(0, 0, ctl.width, ctl.height, rgb(palette::night));
  // A soft light behind the board (and the title on the menus).
  c.save();
  c.translate(ctl.width / 2, 236);
  c.scale(1.0, 0.62);
  c.fillCircle(0, 0, 110, rgb(palette::nightLight, 150), 260);
  c.restore();
  // A faint floor light below, so the lower half does not go flat.
  c.save();
  c.translate(ctl.width / 2, ctl.height + 40);
  c.scale(1.0, 0.45);
  c.fillCircle(0, 0, 120, rgb(0x1D3270, 140), 240);
  c.restore();
}

void Skin::paintImage(Canvas& c, const Control& ctl) {
  const std::string& s = ctl.style;
  if (s == "background") return paintBackground(c, ctl);
  if (s == "veil") {
    // What lies behind a full-screen advert is dimmed.
    c.fillRect(0, 0, ctl.width, ctl.height, rgb(0x000000, 128));
    return;
  }
  if (s == "appIcon") {
    const double size = std::min(ctl.width, ctl.height);
    paintAppIcon(c, (ctl.width - size) / 2, (ctl.height - size) / 2, size, ctl.look());
    return;
  }
  if (s == "banner") {
    std::string key = "banner";
    pictureKey(ctl, key);
    c.picture(key, -8, -4, ctl.width + 16, ctl.height + 12, [&] { paintBanner(c, ctl); });
    return;
  }
  if (ctl.tint) {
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
}

void Skin::paintBanner(Canvas& c, const Control& ctl) {
  const double w = ctl.width, h = ctl.height;
  c.fillRoundRect(0, 4, w, h - 8, 10, rgb(0x000000, 90), 6);
  c.fillRoundRect(0, 2, w, h - 6, 10, rgb(0x3B1E6E));
  c.fillRoundRect(2, 4, w - 4, (h - 10) * 0.48, 8, rgb(0xFFFFFF, 26));
  // The advertised app's icon; its name and pitch are the banner's texts.
  const double s = h - 14;
  paintAppIcon(c, 8, 5, s, ctl.look());
  c.fillRoundRect(w - 44, 8, 34, 18, 5, rgb(0xFFFFFF, 50));
  c.text("AD", w - 27, 17, 12, FontWeight::Bold, kWhite, TextAlign::Center);
}

void Skin::paintTile(Canvas& c, const Control& ctl) {
  int look = ctl.look();
  TileFlash& fl = tiles_[&ctl];
  if (animate_ && fl.look == 1 && look == 2) fl.since = now_;
  fl.look = look;
  Color face = ctl.tint ? rgb(*ctl.tint) : kWhite;
  if (animate_ && look == 2) {
    // A letter just revealed glows gold for a moment (drawn afresh while it fades).
    double t = (now_ - fl.since) / kFlashMs;
    if (t >= 0 && t < 1) {
      paintTileFace(c, ctl, mix(rgb(palette::gold), face, t * t));
      return;
    }
  }
  std::string key = "tile";
  pictureKey(ctl, key);
  c.picture(key, -2, -2, ctl.width + 4, ctl.height + 6, [&] { paintTileFace(c, ctl, face); });
}

void Skin::paintTileFace(Canvas& c, const Control& ctl, Color face) {
  const double w = ctl.width, h = ctl.height;
  const double r = std::min(6.0, std::min(w, h) / 5);
  const int look = ctl.look();
  if (look == 3) {  // an empty cell, barely raised
    c.fillRoundRect(0, 1.5, w, h, r, rgb(0x0A1430));
    c.fillRoundRect(0, 0, w, h, r, rgb(palette::space));
    return;
  }
  if (look == 1) {                                    // face down
    c.fillRoundRect(0, 2.5, w, h, r, rgb(0x0B5E4E));  // the tile's lower edge
    c.fillRoundRect(0, 0, w, h, r, rgb(palette::tealRim));
    c.fillRoundRect(1.5, 1.5, w - 3, h - 3, r - 1, rgb(palette::teal));
    c.fillRoundRect(3, 3, w - 6, (h - 6) * 0.42, r - 2, rgb(0xFFFFFF, 28));
    return;
  }
  // Face up: white with a dark letter.
  c.fillRoundRect(0, 2.5, w, h, r, rgb(0x8994AD));  // the tile's lower edge
  c.fillRoundRect(0, 0, w, h, r, mix(face, rgb(0xC8D2E6), 0.5));
  c.fillRoundRect(1, 1, w - 2, h - 2.5, r - 0.5, face);
  if (!ctl.text.empty() && ctl.text != "-" && ctl.text != " ") {
    double size = std::min(ctl.fontSize, h * 0.72);
    double tw = c.measureText(ctl.text, size, FontWeight::Bold);
    if (tw > w - 4) size = std::max(kMinTextSize, size * (w - 4) / tw);
    c.text(ctl.text, w / 2, h / 2 + 0.5, size, FontWeight::Bold, kInk, TextAlign::Center);
  }
}

void Skin::paintButtonFace(Canvas& c, const Control& ctl, bool pressed) {
  const double w = ctl.width, h = ctl.height;
  const std::string& style = ctl.style;
  const double r = std::min(10.0, std::min(w, h) / 2);
  const double depth = pressed ? 1 : 3.5;
  const double top = pressed ? 2.5 : 0;

  if (style == "envelope") {
    Color paper = rgb(0xFFF1C9), edge = rgb(0xE0A526);
    c.fillRoundRect(0, top + depth, w, h - depth, 8, rgb(0x000000, 80), 4);
    c.fillRoundRect(0, top, w, h - depth, 8, edge);
    c.fillRoundRect(2.5, top + 2.5, w - 5, h - depth - 5, 6, paper);
    // The flap and its seal in the upper part; the caption sits below them.
    const double tip = top + h * 0.34;
    c.fillPolygon({{4, top + 4}, {w - 4, top + 4}, {w / 2, tip}}, rgb(0xF6C453));
    c.fillCircle(w / 2, tip, 7, rgb(0xD63A2F));
    c.fillCircle(w / 2, tip, 4, rgb(0xF0614F));
    return;
  }
  if (style == "switch") {
    bool on = ctl.look() != 2;
    Color track = on ? rgb(0x2FB36B) : rgb(0x4A5673);
    c.fillRoundRect(0, top + depth, w, h - depth, (h - depth) / 2, darker(track, 0.35));
    c.fillRoundRect(0, top, w, h - depth, (h - depth) / 2, track);
    double kr = (h - depth) / 2 - 5;
    double kx = on ? w - 5 - kr : 5 + kr;
    c.fillCircle(kx, top + (h - depth) / 2 + 1.5, kr, rgb(0x000000, 60), 2);
    c.fillCircle(kx, top + (h - depth) / 2, kr, kWhite);
    return;
  }
  if (style == "hub") {
    // The spin button as the wheel's hub: a round gold knob.
    const double cx = w / 2, cy = h / 2, rr = std::min(w, h) / 2 - 6;
    Color gold = pressed ? darker(rgb(palette::gold), 0.1) : rgb(palette::gold);
    c.fillCircle(cx, cy + 3, rr + 3, rgb(0x000000, 110), 4);
    c.fillCircle(cx, cy + (pressed ? 1 : 0), rr + 3, kWhite);
    c.fillCircle(cx, cy + (pressed ? 1 : 0), rr, darker(gold, 0.25));
    c.fillCircle(cx, cy + (pressed ? 1 : 0) - 2, rr - 1, gold);
    return;
  }
  Color face = buttonColor(style);
  if (ctl.tint) face = rgb(*ctl.tint);
  if (pressed) face = darker(face, 0.12);
  // A raised face: a darker lower edge and a thin light bevel along the top.
  c.fillRoundRect(0, top + depth, w, h - depth, r, darker(face, 0.32));
  c.fillRoundRect(0, top, w, h - depth, r, lighter(face, 0.22));
  c.fillRoundRect(0, top + 2, w, h - depth - 2, r, face);
  if (style == "power") paintPowerUpFace(c, ctl, top);
  if (style == "app") {
    // The app's icon, by the button's look; its name goes under it.
    double s = std::min(w - 40, h * 0.56);
    paintAppIcon(c, (w - s) / 2, top + 10, s, ctl.look());
  }
}

void Skin::paintPowerUpFace(Canvas& c, const Control& ctl, double top) {
  const double w = ctl.width;
  const std::string& n = ctl.name();
  const double cx = w / 2, cy = top + 44, R = 30;
  // Each power has a hue of the wheel's and a picture of its own.
  const std::uint32_t hue = n == "freeVowelBtn"   ? palette::cash3
                            : n == "autoSolveBtn" ? palette::cash2
                            : n == "noLossBtn"    ? palette::cash4
                                                  : palette::cash1;
  c.fillCircle(cx, cy + 2, R + 2, rgb(0x000000, 70), 3);
  c.fillCircle(cx, cy, R + 2, kWhite);
  c.fillCircle(cx, cy, R, rgb(hue));
  c.fillCircle(cx, cy - 6, R - 8, rgb(0xFFFFFF, 30));
  auto miniTile = [&](double x, double y, double tw, double th, const char* letter) {
    c.fillRoundRect(x, y + 2, tw, th, 4, rgb(0x000000, 60));
    c.fillRoundRect(x, y, tw, th, 4, kWhite);
    c.text(letter, x + tw / 2, y + th / 2 + 0.5, th * 0.62, FontWeight::Bold, kInk,
           TextAlign::Center);
  };
  if (n == "freeVowelBtn") {
    // A vowel's tile with a gold price tag reading nothing to pay.
    miniTile(cx - 15, cy - 19, 30, 38, "A");
    c.fillCircle(cx + 15, cy + 13, 10, rgb(palette::gold));
    c.text("$", cx + 15, cy + 13.5, 13, FontWeight::Bold, kOnGold, TextAlign::Center);
    c.line(cx + 8, cy + 20, cx + 22, cy + 6, 2.5, rgb(0xD63A2F));
  } else if (n == "autoSolveBtn") {
    // A lightning bolt: two triangles meeting in the middle.
    c.fillPolygon({{cx + 7, cy - 23}, {cx - 13, cy + 4}, {cx + 2, cy + 4}}, kWhite);
    c.fillPolygon({{cx - 2, cy - 3}, {cx + 13, cy - 3}, {cx - 7, cy + 24}}, kWhite);
  } else if (n == "noLossBtn") {
    // A shield with a check mark.
    c.fillPolygon({{cx - 16, cy - 18},
                   {cx, cy - 23},
                   {cx + 16, cy - 18},
                   {cx + 16, cy + 1},
                   {cx, cy + 21},
                   {cx - 16, cy + 1}},
                  kWhite);
    c.line(cx - 8, cy - 1, cx - 2, cy + 6, 4, rgb(hue));
    c.line(cx - 2, cy + 6, cx + 9, cy - 9, 4, rgb(hue));
  } else {
    // Two tiles turned face up, and a spark.
    miniTile(cx - 22, cy - 14, 20, 28, "R");
    miniTile(cx + 2, cy - 14, 20, 28, "S");
    const double sx = cx + 18, sy = cy - 17;
    c.fillPolygon({{sx, sy - 10}, {sx + 3, sy}, {sx, sy + 10}, {sx - 3, sy}}, rgb(palette::gold));
    c.fillPolygon({{sx - 10, sy}, {sx, sy - 3}, {sx + 10, sy}, {sx, sy + 3}}, rgb(palette::gold));
  }
  // The count as a badge: gold while there is one to use, grey at none.
  const Control* count = ctl.child("textBox");
  if (count && !count->text.empty()) {
    const double tw = c.measureText(count->text, count->fontSize, FontWeight::Bold);
    const double bh = std::min(count->height, 32.0);
    const double bw = std::max(bh, tw + 16);
    const double bx = count->x + count->width - bw, by = top + count->y + (count->height - bh) / 2;
    const bool none = count->text == "0";
    c.fillRoundRect(bx, by + 2, bw, bh, bh / 2, rgb(0x000000, 70), 2);
    c.fillRoundRect(bx, by, bw, bh, bh / 2, kWhite);
    c.fillRoundRect(bx + 2, by + 2, bw - 4, bh - 4, bh / 2 - 2,
                    none ? rgb(0x8B93A7) : rgb(palette::gold));
  }
}

void Skin::paintButton(Canvas& c, const Control& ctl, const Frame& inner) {
  const bool pressed = pressed_ == &ctl;
  paintButtonFace(c, ctl, pressed);
  const double shift = pressed ? 2.5 : 0;
  const double depth =
      ctl.style == "envelope" || ctl.style == "switch" || ctl.style == "hub" ? 0 : 1.5;
  // The caption and any other parts (counts, sub-captions) sit on the face.
  c.save();
  c.translate(0, shift - depth);
  bool hadCaption = false;
  for (const auto& child : ctl.children()) {
    if (!child->visible || !child->shownByParentLook()) continue;
    if (child->kind() == Kind::Text) {
      c.save();
      c.translate(child->x, child->y);
      c.setAlpha(inner.alpha * child->opacity);
      paintText(c, *child, inner, &ctl);
      c.restore();
      if (child->name() == "textBox") hadCaption = true;
    } else {
      paintControl(c, *child, inner);
    }
  }
  if (!hadCaption && !ctl.text.empty()) {
    TextStyle st = textStyle(ctl, inner, &ctl);
    paintTextIn(c, ctl.text, 4, 0, ctl.width - 8, ctl.height, ctl.fontSize, ctl.align, st, false);
  }
  c.restore();
}

// Everything about a control and what it holds that changes its picture.
void Skin::pictureKey(const Control& c, std::string& out) {
  out += '|';
  out += c.name();
  appendInt(out, static_cast<int>(c.kind()));
  appendInt(out, c.look());
  for (double v : {c.x, c.y, c.width, c.height, c.scaleX, c.scaleY}) appendFixed(out, v, 100);
  appendFixed(out, c.opacity, 1000);
  appendFixed(out, c.fontSize, 10);
  appendInt(out, static_cast<int>(c.align));
  appendInt(out, c.tint ? *c.tint : 0x1000000u);
  appendInt(out, c.visible && c.shownByParentLook() ? 1 : 0);
  out += c.style;
  out += '|';
  out += c.text;
  for (const auto& ch : c.children()) pictureKey(*ch, out);
}

void Skin::paintPanel(Canvas& c, const Control& ctl) {
  double w = ctl.width, h = ctl.height;
  double x = 0, y = 0;
  if (ctl.style == "pause") {
    // A full-stage veil, and the card around what the window holds.
    c.fillRect(0, 0, w, h, rgb(0x050A19, 190));
    // The card holds what the window shows: texts by their lines, the rest by their boxes.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& ch : ctl.children()) {
      if (!ch->visible) continue;
      double bx0 = ch->x, bx1 = ch->x + ch->width;
      if (ch->kind() == Kind::Text && !ch->text.empty()) {
        const TextLayout& lay =
            layout(c, ch->text, ch->width, ch->height, ch->fontSize, FontWeight::Bold);
        double tw = 0;
        for (double lw : lay.widths) tw = std::max(tw, lw);
        if (ch->align == Control::Align::Center) {
          bx0 = ch->x + (ch->width - tw) / 2;
          bx1 = bx0 + tw;
        }
      }
      x0 = std::min(x0, bx0);
      y0 = std::min(y0, ch->y);
      x1 = std::max(x1, bx1);
      y1 = std::max(y1, ch->y + ch->height);
    }
    x0 -= 24;
    x1 += 24;
    if (x0 > x1) return;
    x = x0 - 28;
    y = y0 - 28;
    w = x1 - x0 + 56;
    h = y1 - y0 + 56;
  }
  std::string key = "card";
  appendFixed(key, w, 10);
  appendFixed(key, h, 10);
  c.save();
  c.translate(x, y);
  c.picture(key, -18, -12, w + 36, h + 38, [&] {
    c.fillRoundRect(0, 8, w, h, 18, rgb(0x000000, 120), 16);
    c.fillRoundRect(0, 0, w, h, 18, rgb(palette::gold));
    c.fillRoundRect(4, 4, w - 8, h - 8, 14, kWhite);
  });
  c.restore();
}

// A gold ribbon that pops in, holds and fades while the timeline plays its marks.
void Skin::paintNotifier(Canvas& c, const Control& ctl, const Frame& inner) {
  const double w = ctl.width, h = ctl.height;
  const auto& tl = ctl.timeline;
  if (tl.current <= 1 || tl.current >= tl.totalMarks) return;
  double p = static_cast<double>(tl.current - 1) / std::max(1, tl.totalMarks - 1);
  double a = std::min({1.0, p / 0.1, (1 - p) / 0.15});
  double pop = 1 + 0.12 * std::max(0.0, 1 - p / 0.1);
  c.save();
  c.translate(w / 2, h / 2);
  c.scale(pop, pop);
  c.translate(-w / 2, -h / 2);
  c.setAlpha(c.alpha() * a);
  c.fillRoundRect(0, 6, w, h, h / 2, rgb(0x000000, 110), 10);
  c.fillRoundRect(0, 0, w, h, h / 2, rgb(palette::gold));
  c.fillRoundRect(4, 4, w - 8, h * 0.42, h / 2 - 4, rgb(0xFFFFFF, 60));
  Frame fr = inner;
  fr.alpha *= a;
  fr.onPanel = true;
  for (const auto& ch : ctl.children()) paintControl(c, *ch, fr);
  c.restore();
}

// The prize envelope: closed at the first mark, open with the card up at the last.
void Skin::paintEnvelopeReveal(Canvas& c, const Control& ctl, const Frame& inner) {
  const double w = ctl.width, h = ctl.height;
  const auto& tl = ctl.timeline;
  double p = tl.totalMarks > 1 ? static_cast<double>(tl.current - 1) / (tl.totalMarks - 1) : 1.0;
  double lift = std::min(1.0, p / 0.7);
  Color paper = rgb(0xFFE7A3), edge = rgb(0xE0A526);
  // The card rises out of the envelope.
  double cardY = h * 0.35 - lift * h * 0.35;
  c.fillRoundRect(6, cardY + 2, w - 12, h - 10, 8, rgb(0x000000, 40), 4);
  c.fillRoundRect(6, cardY, w - 12, h - 10, 8, rgb(0xE0A526));
  c.fillRoundRect(8, cardY + 2, w - 16, h - 14, 7, rgb(0xFFF8E1));
  // The pocket in front covers the lower part of the card until it is out.
  c.fillRoundRect(0, h * 0.42, w, h * 0.58, 8, edge);
  c.fillRoundRect(2, h * 0.42 + 2, w - 4, h * 0.58 - 4, 7, paper);
  if (p < 0.35) {
    double flap = 1 - p / 0.35;
    c.fillPolygon({{0, h * 0.44}, {w, h * 0.44}, {w / 2, h * 0.44 + flap * h * 0.4}},
                  rgb(0xF6C453));
  }
  double reveal = std::clamp((p - 0.55) / 0.45, 0.0, 1.0);
  if (reveal > 0) {
    Frame fr = inner;
    fr.alpha *= reveal;
    fr.onPanel = true;
    for (const auto& ch : ctl.children()) paintControl(c, *ch, fr);
  }
}

void Skin::paintClip(Canvas& c, const Control& ctl, const Frame& f) {
  const double w = ctl.width, h = ctl.height;
  const std::string& s = ctl.style;
  Frame inner = childFrame(ctl, f);
  if (s == "notifier") {
    paintNotifier(c, ctl, inner);
    return;
  }
  if (s == "envelopeReveal") {
    paintEnvelopeReveal(c, ctl, inner);
    return;
  }
  if (s == "helpPage" || s == "shopPage") {
    c.fillRoundRect(0, 0, w, h, 14, rgb(0xFFFFFF, 16));
    if (s == "shopPage") {
      // A card behind each item row.
      for (const auto& ch : ctl.children()) {
        if (!ch->visible || !startsWith(ch->name(), "item") || ch->text.empty()) continue;
        c.fillRoundRect(4, ch->y - 4, w - 8, ch->height + 8, 12, rgb(0xFFFFFF, 18));
      }
    }
  } else if (ctl.tint) {
    double r = std::min(w, h) / 4;
    c.fillRoundRect(0, 0, w, h, r, rgb(*ctl.tint));
  }
  for (const auto& ch : ctl.children()) paintControl(c, *ch, inner);
}

// ---------------------------------------------------------------------------------------------
// The wheel.

void Skin::paintWheel(Canvas& c, const Control& ctl) {
  const double w = ctl.width, h = ctl.height;
  const double R = std::min(w, h) / 2 - 4;
  const double cx = w / 2, cy = h / 2 + 2;

  // Where the picture stands: it follows the slot under the pointer, turning smoothly.
  int target = static_cast<int>(std::lround(ctl.value)) % kSlots;
  if (target < 0) target += kSlots;
  WheelMotion& m = wheels_[&ctl];
  if (!animate_ || !m.seen) {
    m = WheelMotion{};
    m.from = m.to = target;
    m.last = target;
    m.seen = true;
    m.lastChange = now_;
  } else if (target != m.last) {
    int delta = ((target - m.last) % kSlots + kSlots) % kSlots;
    double shown = m.shownAt(now_);
    if (delta >= 1 && delta <= 4) {
      double since = now_ - m.lastChange;
      double dur = since > 500 ? 75 : std::clamp(since, 40.0, 360.0);
      m.from = shown;
      m.to = m.to + delta;
      m.start = now_;
      m.duration = dur * delta;
    } else {
      m.from = m.to = target;
      m.duration = 0;
    }
    m.last = target;
    m.lastChange = now_;
  }
  double shown = m.shownAt(now_);
  if (m.to > 1000) {  // keep the numbers small on long sessions
    double k = std::floor(m.to / kSlots) * kSlots;
    m.to -= k;
    m.from -= k;
    shown -= k;
  }
  const double slotAngle = 2 * kPi / kSlots;

  // The turning face (rim, wedges, words) is one kept picture: turned as a whole while the
  // wheel moves, and kept as it stands, crisp, while it rests.
  std::string key = "wheel";
  appendFixed(key, R, 100);
  for (const auto& slot : ctl.children()) {
    // Only the slots are on the face (the amount under the pointer is drawn apart, and
    // changes at every tick).
    if (!startsWith(slot->name(), "slot")) continue;
    key += '|';
    appendInt(key, slot->look());
    key += slot->text;
  }
  const bool resting =
      !animate_ || (std::abs(shown - m.to) < 1e-9 && now_ - m.lastChange >= kWheelRestMs);
  c.save();
  c.translate(cx, cy);
  if (resting) {
    key += "|at";
    appendFixed(key, std::fmod(shown + kSlots * 64, kSlots), 1000);
    c.picture(key, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2, [&] {
      c.rotate(shown * slotAngle);
      paintWheelFace(c, ctl, R);
    });
  } else {
    c.rotate(shown * slotAngle);
    c.picture(key, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2, [&] { paintWheelFace(c, ctl, R); });
  }
  c.restore();

  // Bulbs on the rim.
  for (int i = 0; i < kSlots; ++i) {
    double a = (i + 0.5) * slotAngle;
    double bx = cx + (R - 6) * std::sin(a), by = cy - (R - 6) * std::cos(a);
    c.fillCircle(bx, by, 3.2, i % 2 ? rgb(0xFFF6D5) : rgb(0xFFFFFF));
  }
  // The hub.
  c.fillCircle(cx, cy + 2, R * 0.17, rgb(0x000000, 90), 4);
  c.fillCircle(cx, cy, R * 0.17, rgb(palette::gold));
  c.fillCircle(cx, cy, R * 0.17 - 4, rgb(palette::night));
  c.fillCircle(cx, cy, R * 0.05, rgb(palette::gold));

  // The pointer at the top, over the rim.
  const double pw = 17, ph = 30;
  c.fillPolygon({{cx - pw - 2, -1}, {cx + pw + 2, -1}, {cx, ph + 3}}, rgb(0x000000, 110));
  c.fillPolygon({{cx - pw, 0}, {cx + pw, 0}, {cx, ph}}, kWhite);
  c.fillPolygon({{cx - pw + 4, 2.5}, {cx + pw - 4, 2.5}, {cx, ph - 6}}, rgb(0xE94F37));
}

// The wheel's face around its centre, slot 1 under the pointer: the gold rim, eighteen wedges
// coloured by kind and the words along them.
namespace {

// The colour of a wedge by the slot's kind; cash wedges take turns through the cash colours.
Color wedgeColor(int kind, int& cashIndex) {
  switch (kind) {
    case 2:
      return rgb(palette::bust);
    case 3:
      return rgb(palette::respin);
    case 4:
      return rgb(palette::increase);
    case 5:
      return rgb(palette::decrease);
    default:
      return cashColor(cashIndex++);
  }
}

// A wedge of the face between two angles, out to radius Rin, with a light band along its rim
// end that gives it some depth.
void paintWedge(Canvas& c, double a0, double a1, double Rin, Color col) {
  const int arc = 6;
  std::vector<Point> wedge;
  wedge.reserve(arc + 2);
  wedge.push_back({0, 0});
  for (int k = 0; k <= arc; ++k) {
    double a = a0 + (a1 - a0) * k / arc;
    wedge.push_back({Rin * std::sin(a), -Rin * std::cos(a)});
  }
  c.fillPolygon(wedge, col);
  std::vector<Point> band;
  for (int k = 0; k <= arc; ++k) {
    double a = a0 + (a1 - a0) * k / arc;
    band.push_back({Rin * std::sin(a), -Rin * std::cos(a)});
  }
  for (int k = arc; k >= 0; --k) {
    double a = a0 + (a1 - a0) * k / arc;
    band.push_back({(Rin - 10) * std::sin(a), -(Rin - 10) * std::cos(a)});
  }
  c.fillPolygon(band, rgb(0xFFFFFF, 34));
}

// What a wedge says, along it from the rim toward the hub (the canvas turned to the wedge):
// its words, or for an increase or decrease a white arrow up or down.
void paintWedgeMark(Canvas& c, int kind, const std::string& label, double Rin, bool onGold) {
  if (!label.empty()) {
    const double len = Rin * 0.56;  // clear of the hub
    double size = 19;
    double tw = c.measureText(label, size, FontWeight::Bold);
    if (tw > len) size = std::max(kMinTextSize, size * len / tw);
    c.save();
    c.translate(0, -Rin + 12);
    c.rotate(kPi / 2);
    c.text(label, 0, 0, size, FontWeight::Bold, onGold ? rgb(0x2A1C00) : kWhite, TextAlign::Left);
    c.restore();
  } else if (kind == 4 || kind == 5) {
    double y0 = -Rin + 22, y1 = -Rin * 0.45;
    double half = 11;
    if (kind == 4) {
      c.fillPolygon({{0, y0}, {half, y0 + 16}, {-half, y0 + 16}}, kWhite);
      c.fillRect(-4, y0 + 15, 8, y1 - y0 - 15, kWhite);
    } else {
      c.fillRect(-4, y0, 8, y1 - y0 - 15, kWhite);
      c.fillPolygon({{-half, y1 - 16}, {half, y1 - 16}, {0, y1}}, kWhite);
    }
  }
}

}  // namespace

void Skin::paintWheelFace(Canvas& c, const Control& ctl, double R) {
  // The gold rim. (No wheel-sized soft shadow: on the CPU canvas it would cost every frame a
  // whole disc of blended pixels.)
  c.fillCircle(0, 0, R, rgb(palette::gold));
  const double Rin = R - 12;
  const double slotAngle = 2 * kPi / kSlots;
  // Slot i sits counter-clockwise of slot i-1, so that as the slot under the pointer counts
  // up the wheel turns clockwise.
  int cashIndex = 0;
  for (int i = 0; i < kSlots; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "slot%02d", i + 1);
    const Control* slot = ctl.child(name);
    int kind = slot ? slot->look() : 1;
    double mid = -i * slotAngle;
    paintWedge(c, mid - slotAngle / 2, mid + slotAngle / 2, Rin, wedgeColor(kind, cashIndex));
    std::string label;
    if (kind == 1)
      label = slot ? slot->text : "";
    else if (kind == 2)
      label = "BUST";
    else if (kind == 3)
      label = "RESPIN";
    // The second of the four cash colours is a light amber: dark words on it.
    const bool onGold = kind == 1 && (cashIndex - 1) % 4 == 1;
    c.save();
    c.rotate(mid);
    paintWedgeMark(c, kind, label, Rin, onGold);
    c.restore();
  }
  // Dividers between the wedges.
  for (int i = 0; i < kSlots; ++i) {
    double a = -i * slotAngle + slotAngle / 2;
    c.line(0, 0, Rin * std::sin(a), -Rin * std::cos(a), 1.6, rgb(0xFFFFFF, 150));
  }
}

// ---------------------------------------------------------------------------------------------
// Text.

namespace {

// The colour of a button's caption by the button's style.
Color captionColor(const std::string& buttonStyle) {
  if (buttonStyle == "gold" || buttonStyle == "hub") return kOnGold;
  if (buttonStyle == "envelope") return rgb(0x6A3D00);
  return kWhite;
}

// The colour of a text outside buttons by its style, on a white card (`dark`) or not.
Color textColor(const std::string& s, bool dark) {
  if (s == "dark" || s == "notice") return kDarkText;
  if (s == "light" || s == "heading" || s == "feedback" || s == "summary") return kWhite;
  if (s == "headline") return dark ? rgb(0x1E3A8A) : rgb(palette::gold);
  if (s == "hint" || s == "caption") return dark ? kMutedDark : kMutedLight;
  if (s == "money") return rgb(palette::gold);
  if (s == "darkMoney") return rgb(0x15803D);
  if (s == "category") return rgb(0xFFE08A);
  if (s == "header") return rgb(0xD6E0F5);
  if (s == "earned") return kWhite;
  if (s == "bannerName") return rgb(palette::gold);
  if (s == "bannerPitch") return rgb(0xE6ECFA);
  return dark ? kDarkText : kWhite;
}

}  // namespace

Skin::TextStyle Skin::textStyle(const Control& t, const Frame& f, const Control* button) const {
  TextStyle st;
  const std::string& s = t.style;
  if (s == "hidden") {
    st.hidden = true;
    return st;
  }
  if (button) {
    st.color = captionColor(button->style);
    // A power-up's count badge: dark on gold, white on the grey of an empty count.
    if (button->style == "power" && t.name() == "textBox") st.color = t.text == "0" ? kWhite : kOnGold;
    if (t.name() != "textBox" && t.style == "light") st.color = st.color.withAlpha(0.9);
    return st;
  }
  st.color = textColor(s, f.onPanel);
  if (s == "bannerPitch") st.weight = FontWeight::Regular;
  if (t.tint) st.color = rgb(*t.tint);
  // Longer running texts (help pages, items, notices) are set in the book weight.
  if ((s == "light" || s == "dark" || s == "summary") && t.text.size() > 48 && t.fontSize <= 17)
    st.weight = FontWeight::Regular;
  return st;
}

const TextLayout& Skin::layout(Canvas& c, const std::string& text, double w, double h, double size,
                               FontWeight weight) {
  std::string key;
  key.reserve(text.size() + 32);
  appendFixed(key, w, 10);
  appendFixed(key, h, 10);
  appendFixed(key, size, 10);
  appendInt(key, static_cast<int>(weight));
  key += '|';
  key += text;
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  return layouts_.emplace(key, layoutText(c, text, w, h, size, weight)).first->second;
}

void Skin::paintTextIn(Canvas& c, const std::string& text, double x, double y, double w, double h,
                       double size, Control::Align align, const TextStyle& st, bool topAligned) {
  if (text.empty() || st.hidden) return;
  const TextLayout& lay = layout(c, text, w, h, size, st.weight);
  const double pitch = lay.size * kLineSpacing;
  const double block = lay.blockHeight();
  double first;
  if (topAligned)
    first = y + lay.size * 0.6;
  else
    first = y + (h - block) / 2 + lay.size * 0.5;
  double ax = align == Control::Align::Left    ? x
              : align == Control::Align::Right ? x + w
                                               : x + w / 2;
  for (std::size_t i = 0; i < lay.lines.size(); ++i) {
    if (lay.lines[i].empty()) continue;
    c.text(lay.lines[i], ax, first + static_cast<double>(i) * pitch, lay.size, st.weight, st.color,
           toCanvas(align));
  }
}

void Skin::paintText(Canvas& c, const Control& t, const Frame& f, const Control* button) {
  if (t.text.empty()) return;
  TextStyle st = textStyle(t, f, button);
  if (st.hidden) return;
  // Tall boxes of running text read from the top; short ones are centred.
  bool tall = t.align == Control::Align::Left && t.height > t.fontSize * 5;
  double w = t.width, h = t.height;
  double x = 0, y = 0;
  if (button && button->style == "app" && t.name() == "textBox") {
    // An app's name goes under its picture.
    y = button->height * 0.64;
    h = button->height * 0.34;
    x = 6;
    w = button->width - 12;
  } else if (button && button->style == "envelope" && t.name() == "textBox") {
    // An envelope's caption goes below its flap.
    y = button->height * 0.42;
    h = button->height * 0.54;
  } else if (t.style == "earned") {
    // An earned power-up stands out on the results card as a ribbon of the power-ups' colour.
    c.fillRoundRect(0, 2, w, h, 12, rgb(0x000000, 40), 3);
    c.fillRoundRect(0, 0, w, h, 12, buttonColor("power"));
  }
  if (t.style == "countdown" || t.style == "countdownUrgent") {
    // The bonus countdown: large figures on a clock face, red once under ten seconds.
    const bool urgent = t.style == "countdownUrgent";
    const double pw = 150, ph = h + 6, px = (w - pw) / 2, py = -3;
    c.fillRoundRect(px, py + 3, pw, ph, ph / 2, rgb(0x000000, 90), 4);
    c.fillRoundRect(px, py, pw, ph, ph / 2, urgent ? rgb(0xFFD1CC) : rgb(palette::gold));
    c.fillRoundRect(px + 3, py + 3, pw - 6, ph - 6, (ph - 6) / 2,
                    urgent ? rgb(0xC62828) : rgb(0x14224A));
    TextStyle big = st;
    big.color = urgent ? kWhite : rgb(palette::gold);
    paintTextIn(c, t.text, x, y, w, h, 36, Control::Align::Center, big, false);
    return;
  }
  paintTextIn(c, t.text, x, y, w, h, t.fontSize, t.align, st, tall);
}

// ---------------------------------------------------------------------------------------------

void Skin::collectOverflow(Canvas& c, const Control& ctl, const Frame& f,
                           std::vector<std::string>& out) {
  if (!ctl.visible || !ctl.shownByParentLook()) return;
  Frame inner = f;
  inner.onPanel = f.onPanel || ctl.kind() == Kind::Panel;
  const Control* button =
      ctl.parent() && ctl.parent()->kind() == Kind::Button ? ctl.parent() : nullptr;
  if (ctl.kind() == Kind::Text && !ctl.text.empty()) {
    TextStyle st = textStyle(ctl, f, button);
    if (!st.hidden) {
      double w = ctl.width, h = ctl.height;
      if (button && button->style == "app" && ctl.name() == "textBox") {
        w = button->width - 12;
        h = button->height * 0.34;
      }
      const TextLayout& lay = layout(c, ctl.text, w, h, ctl.fontSize, st.weight);
      if (!lay.fits) out.push_back(ctl.path() + ": " + ctl.text);
    }
  }
  if (ctl.kind() == Kind::Wheel) {
    // The amounts on the wedges.
    const double R = std::min(ctl.width, ctl.height) / 2 - 16;
    for (const auto& ch : ctl.children())
      if (ch->look() == 1 && !ch->text.empty() &&
          c.measureText(ch->text, kMinTextSize, FontWeight::Bold) > R * 0.56)
        out.push_back(ch->path() + ": " + ch->text);
    return;
  }
  for (const auto& ch : ctl.children()) collectOverflow(c, *ch, inner, out);
}

std::vector<std::string> Skin::overflowingTexts(Canvas& c, const Stage& stage) {
  std::vector<std::string> out;
  Frame root;
  if (const Control* s = stage.showingScreen()) collectOverflow(c, *s, root, out);
  collectOverflow(c, stage.overlay(), root, out);
  return out;
}

// ---------------------------------------------------------------------------------------------

void Skin::paintTitleCard(Canvas& c, double W, double H, double t) {
  c.save();
  c.clipRect(0, 0, W, H);
  Control bg("bg", Kind::Image);
  bg.width = W;
  bg.height = H;
  paintBackground(c, bg);
  const char* word = "GLINTMOSS";
  const int n = 9;
  const double tw = 44, th = 60, gap = 6;
  const double x0 = (W - (n * tw + (n - 1) * gap)) / 2, y0 = H * 0.40;
  for (int i = 0; i < n; ++i) {
    // Each tile turns from face down to face up in turn.
    double start = 0.08 + i * 0.06;
    double k = std::clamp((t - start) / 0.16, 0.0, 1.0);
    double flip = std::abs(std::cos(k * kPi));  // width of the turning tile
    bool up = k >= 0.5;
    double x = x0 + i * (tw + gap);
    c.save();
    c.translate(x + tw / 2, y0);
    c.scale(std::max(0.04, flip), 1);
    c.translate(-tw / 2, 0);
    Control tile("t", Kind::Tile);
    tile.width = tw;
    tile.height = th;
    tile.fontSize = 36;
    tile.setLook(up ? 2 : 1);
    tile.text = std::string(1, word[i]);
    bool anim = animate_;
    animate_ = false;
    paintTile(c, tile);
    animate_ = anim;
    tiles_.erase(&tile);
    c.restore();
  }
  double a = std::clamp((t - 0.62) / 0.25, 0.0, 1.0);
  c.setAlpha(c.alpha() * a);
  c.text("SPIN  \xC2\xB7  CALL  \xC2\xB7  SOLVE", W / 2, y0 + th + 44, 20, FontWeight::Bold,
         rgb(palette::gold), TextAlign::Center);
  c.restore();
}

}  // namespace glintmoss
