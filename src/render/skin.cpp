#include "render/skin.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "assets/layouts.hpp"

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
  if (style == "buy") return rgb(palette::gold);
  if (style == "danger") return rgb(0xB23A48);
  return rgb(palette::blue);
}

Color darker(Color c, double f) { return mix(c, Color{0, 0, 0, c.a}, f); }
Color lighter(Color c, double f) { return mix(c, Color{255, 255, 255, c.a}, f); }

Color cashColor(int cashIndex) {
  static const std::uint32_t hues[4] = {palette::cash1, palette::cash2, palette::cash3,
                                        palette::cash4};
  return rgb(hues[cashIndex % 4]);
}

// A little prize wheel of n cash-coloured wedges in a gold rim (the shop's and help's pictures).
void miniWheel(Canvas& c, double cx, double cy, double r, int n, double rim, double hub) {
  c.fillCircle(cx, cy, r + rim, rgb(palette::gold));
  for (int i = 0; i < n; ++i) {
    double a0 = i * 2 * kPi / n, a1 = (i + 1) * 2 * kPi / n;
    std::vector<Point> wedge{{cx, cy}};
    wedge.reserve(6);
    for (int k = 0; k <= 4; ++k) {
      double a = a0 + (a1 - a0) * k / 4;
      wedge.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    c.fillPolygon(wedge, cashColor(i));
  }
  c.fillCircle(cx, cy, hub, rgb(palette::gold));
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

void Skin::paintBannerStrip(Canvas& c, const Stage& stage) {
  // The advert banner alone, as it shows over the opening title card.
  if (const Control* banner = stage.overlay().child("adBanner")) {
    Frame root;
    paintControl(c, *banner, root);
  }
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
  const auto& kids = ctl.children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    if (blocksPlay(*kids[i], inner)) paintDimmer(c, ctl, inner, i);
    paintControl(c, *kids[i], inner);
  }
}

bool Skin::blocksPlay(const Control& ctl, const Frame& f) {
  return ctl.kind() == Kind::Panel && ctl.style == "dialog" && ctl.visible &&
         f.alpha * ctl.opacity > 0.003 && ctl.shownByParentLook() &&
         !offStage(f.ox + ctl.x * f.sx, f.oy + ctl.y * f.sy, ctl.width * f.sx * ctl.scaleX,
                   ctl.height * f.sy * ctl.scaleY, 480, 800);
}

void Skin::paintDimmer(Canvas& c, const Control& parent, const Frame& inner, std::size_t before) {
  const double sx = std::abs(inner.sx) < 1e-6 ? 1 : inner.sx;
  const double sy = std::abs(inner.sy) < 1e-6 ? 1 : inner.sy;
  // The dim fades with its card.
  c.save();
  c.setAlpha(inner.alpha * parent.children()[before]->opacity);
  c.fillRect(-inner.ox / sx, -inner.oy / sy, 480 / sx, 800 / sy, rgb(0x000000, 128));
  c.restore();
  const auto& kids = parent.children();
  for (std::size_t i = 0; i < before && i < kids.size(); ++i) paintLive(c, *kids[i], inner);
}

void Skin::paintLive(Canvas& c, const Control& ctl, const Frame& f) {
  if (!ctl.visible || !ctl.shownByParentLook() || ctl.opacity <= 0.003) return;
  if (ctl.takesTaps && !ctl.taps().empty() && ctl.kind() != Kind::Panel) {
    // A live hub is the whole wheel's tap area: the wheel comes up with it.
    const Control* wheel = wheelOfHub(ctl);
    paintControl(c, wheel ? *wheel : ctl, f);
    return;
  }
  if (ctl.children().empty() || ctl.kind() == Kind::Button) return;
  c.save();
  c.translate(ctl.x, ctl.y);
  if (ctl.scaleX != 1 || ctl.scaleY != 1) c.scale(ctl.scaleX, ctl.scaleY);
  Frame inner = childFrame(ctl, f);
  for (const auto& child : ctl.children()) paintLive(c, *child, inner);
  c.restore();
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
      // The spin button is the wheel's hub: the wheel draws it at its centre.
      if (wheelOfHub(ctl)) {
        children = false;
        break;
      }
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
      if (ctl.style == "results") {
        paintResultsCard(c, ctl, f);
        children = false;
        break;
      }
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
  if (s == "shopItem") {
    std::string key = "shopItem";
    pictureKey(ctl, key);
    key += std::to_string(static_cast<int>(ctl.value));
    c.picture(key, -4, -4, ctl.width + 8, ctl.height + 10, [&] { paintShopItem(c, ctl); });
    return;
  }
  if (s == "helpPicture") {
    std::string key = "helpPicture";
    pictureKey(ctl, key);
    key += std::to_string(static_cast<int>(ctl.value));
    c.picture(key, -8, -8, ctl.width + 16, ctl.height + 16, [&] { paintHelpPicture(c, ctl); });
    return;
  }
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
  const bool entered = ctl.style == "entered";
  if (entered) face = rgb(0xE6EEFF);
  c.fillRoundRect(0, 2.5, w, h, r, rgb(0x8994AD));  // the tile's lower edge
  c.fillRoundRect(0, 0, w, h, r, mix(face, rgb(0xC8D2E6), 0.5));
  c.fillRoundRect(1, 1, w - 2, h - 2.5, r - 0.5, face);
  if (ctl.style == "next") paintNextTileMark(c, w, h, r);
  if (!ctl.text.empty() && ctl.text != "-" && ctl.text != " ") {
    double size = std::min(ctl.fontSize, h * 0.72);
    double tw = c.measureText(ctl.text, size, FontWeight::Bold);
    if (tw > w - 4) size = std::max(kMinTextSize, size * (w - 4) / tw);
    // A letter typed in solve entry is the game's blue until the entry is checked.
    c.text(ctl.text, w / 2, h / 2 + 0.5, size, FontWeight::Bold, entered ? rgb(0x2456C8) : kInk,
           TextAlign::Center);
  }
}

// The tile solve entry fills next: a gold outline inside its rim and a caret at its foot.
void Skin::paintNextTileMark(Canvas& c, double w, double h, double r) {
  const Color gold = rgb(palette::gold);
  c.fillRoundRect(1, 1, w - 2, h - 2.5, r - 0.5, gold);
  c.fillRoundRect(4, 4, w - 8, h - 8.5, std::max(1.0, r - 3), kWhite);
  c.fillRoundRect(w / 2 - 7, h - 13, 14, 3.5, 1.5, rgb(0xE0A526));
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
  if (style == "buy" && ctl.look() == 2) {
    // Owned: a flat green badge with a check mark, no price.
    const Color green = rgb(0x2F8F5B);
    c.fillRoundRect(0, top + depth, w, h - depth, r, darker(green, 0.35));
    c.fillRoundRect(0, top, w, h - depth, r, green);
    const double cy = top + (h - depth) / 2;
    c.line(16, cy, 24, cy + 8, 4, kWhite);
    c.line(24, cy + 8, 38, cy - 9, 4, kWhite);
    c.text("OWNED", w / 2 + 14, cy, 16, FontWeight::Bold, kWhite, TextAlign::Center);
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

namespace {

// A small heart, its top lobes at y − s / 2 and its point at y + s / 2 + s / 4.
void heart(Canvas& c, double x, double y, double s, Color col) {
  c.fillCircle(x - s * 0.27, y - s * 0.12, s * 0.3, col);
  c.fillCircle(x + s * 0.27, y - s * 0.12, s * 0.3, col);
  c.fillPolygon({{x - s * 0.55, y - s * 0.02}, {x + s * 0.55, y - s * 0.02}, {x, y + s * 0.62}},
                col);
}

// A figure on a rounded tag, for the amount an item adds.
void tag(Canvas& c, double cx, double cy, const std::string& text, Color back, Color ink) {
  const double size = 13;
  const double tw = c.measureText(text, size, FontWeight::Bold);
  const double w = std::max(24.0, tw + 10), h = 18;
  c.fillRoundRect(cx - w / 2, cy - h / 2 + 1.5, w, h, h / 2, rgb(0x000000, 80));
  c.fillRoundRect(cx - w / 2, cy - h / 2, w, h, h / 2, back);
  c.text(text, cx, cy + 0.5, size, FontWeight::Bold, ink, TextAlign::Center);
}

// A clock face with a hand at the top and a crown: the bonus round's countdown.
void stopwatch(Canvas& c, double cx, double cy, double r) {
  c.fillRoundRect(cx - 4, cy - r - 7, 8, 6, 2, kWhite);
  c.fillCircle(cx, cy, r + 2.5, kWhite);
  c.fillCircle(cx, cy, r, rgb(0x14224A));
  c.fillPolygon({{cx, cy}, {cx, cy - r}, {cx + r * 0.71, cy - r * 0.71}}, rgb(palette::gold));
  c.line(cx, cy, cx, cy - r + 3, 2.5, kWhite);
  c.fillCircle(cx, cy, 2.5, kWhite);
}

// Two arrowheads pointing right: sooner.
void sooner(Canvas& c, double cx, double cy) {
  c.fillCircle(cx, cy + 1.5, 11, rgb(0x000000, 80));
  c.fillCircle(cx, cy, 11, rgb(palette::gold));
  c.fillPolygon({{cx - 7, cy - 6}, {cx, cy}, {cx - 7, cy + 6}}, rgb(0x2A1C00));
  c.fillPolygon({{cx, cy - 6}, {cx + 7, cy}, {cx, cy + 6}}, rgb(0x2A1C00));
}

// The hue of an item's picture by its kind.
std::uint32_t shopItemHue(int item) {
  if (item < 4) return palette::cash4;
  if (item < 6) return 0xB8324A;
  if (item < 8) return 0x2E7D4F;
  if (item < 10) return 0x3B5BA8;
  if (item < 12) return palette::respin;
  if (item < 16) return 0x5B3FB0;
  if (item < 24) return 0x4B3A8C;
  if (item < 26) return 0xB8324A;
  return palette::teal;
}

void cloverPicture(Canvas& c, double cx, double cy) {
  const Color leaf = rgb(0x7CE08A);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2 + kPi / 4;
    c.fillCircle(cx + 9 * std::cos(a), cy + 9 * std::sin(a), 9, leaf);
  }
  c.fillCircle(cx, cy, 4, rgb(0x2E7D4F));
  c.line(cx + 2, cy + 10, cx + 8, cy + 20, 3, leaf);
}

// A wheel with its increase and decrease arrows.
void crazyWheelPicture(Canvas& c, double w, double h) {
  miniWheel(c, w / 2, h / 2, 22, 8, 2.5, 5);
  c.fillPolygon({{12, 22}, {20, 10}, {28, 22}}, rgb(palette::increase));
  c.fillRect(17, 21, 6, 10, rgb(palette::increase));
  c.fillRect(w - 23, h - 31, 6, 10, rgb(palette::decrease));
  c.fillPolygon({{w - 28, h - 22}, {w - 12, h - 22}, {w - 20, h - 10}}, rgb(palette::decrease));
}

// A round arrow: the wheel going round again, and the value doubled.
void respinPicture(Canvas& c, double cx, double cy) {
  const double r = 17;
  std::vector<Point> ring;
  for (int k = 0; k <= 20; ++k) {
    const double a = -kPi * 0.35 + k * (kPi * 1.6) / 20;
    ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  for (std::size_t k = 1; k < ring.size(); ++k)
    c.line(ring[k - 1].x, ring[k - 1].y, ring[k].x, ring[k].y, 5, kWhite);
  const Point end = ring.front();
  c.fillPolygon({{end.x - 9, end.y - 3}, {end.x + 7, end.y - 7}, {end.x + 2, end.y + 9}}, kWhite);
  c.text("x2", cx, cy + 1, 14, FontWeight::Bold, kWhite, TextAlign::Center);
}

// A heart in a white outline.
void lifePicture(Canvas& c, double cx, double cy) {
  heart(c, cx, cy, 34, kWhite);
  heart(c, cx, cy, 28, rgb(0xE94F37));
}

// A vowel's tile.
void vowelTile(Canvas& c, double cx) {
  c.fillRoundRect(cx - 14, 10 + 2, 28, 34, 4, rgb(0x000000, 60));
  c.fillRoundRect(cx - 14, 10, 28, 34, 4, kWhite);
  c.text("A", cx, 27.5, 22, FontWeight::Bold, kInk, TextAlign::Center);
}

}  // namespace

void Skin::paintShopItem(Canvas& c, const Control& ctl) {
  const int item = static_cast<int>(ctl.value);
  const double w = ctl.width, h = ctl.height, cx = w / 2, cy = h / 2;
  // A rounded square in the hue of the item's kind.
  const Color hue = rgb(shopItemHue(item));
  c.fillRoundRect(0, 3, w, h, 14, rgb(0x000000, 70), 3);
  c.fillRoundRect(0, 0, w, h, 14, lighter(hue, 0.25));
  c.fillRoundRect(2, 2, w - 4, h - 4, 12, hue);
  c.fillRoundRect(4, 4, w - 8, (h - 8) * 0.45, 10, rgb(0xFFFFFF, 26));
  auto figure = [&](const char* text) { tag(c, cx, h - 12, text, rgb(palette::gold), kOnGold); };
  auto powerUp = [&](const char* name, double x, double y, double scale) {
    // The power-up's own picture from its card, brought down to size.
    Control pu(name, Kind::Button);
    pu.width = 80;
    c.save();
    c.translate(x, y);
    c.scale(scale, scale);
    c.translate(-40, -44);
    paintPowerUpFace(c, pu, 0);
    c.restore();
  };
  static const char* const kPowers[4] = {"freeVowelBtn", "letterFillBtn", "noLossBtn",
                                         "autoSolveBtn"};
  static const char* const kPlus[4] = {"+$25", "+$50", "+$75", "+$100"};
  if (item < 4) {
    // The wheel, and what every value gains.
    miniWheel(c, cx, cy - 5, 21, 8, 2.5, 5);
    figure(kPlus[item]);
  } else if (item < 6) {
    lifePicture(c, cx, cy - 6);
    figure("+1 LIFE");
  } else if (item < 8) {
    cloverPicture(c, cx, cy - 6);
    figure("+2%");
  } else if (item < 10) {
    stopwatch(c, cx, cy - 4, 17);
    figure(item == 8 ? "+2 S" : "+3 S");
  } else if (item == 10) {
    crazyWheelPicture(c, w, h);
  } else if (item == 11) {
    respinPicture(c, cx, cy);
  } else if (item < 16) {
    powerUp(kPowers[item - 12], cx, cy, 0.9);
  } else if (item < 24) {
    // The power-up, earned sooner.
    powerUp(kPowers[(item - 16) / 2], cx - 4, cy - 3, 0.72);
    sooner(c, w - 15, h - 14);
  } else if (item < 26) {
    lifePicture(c, cx, cy - 6);
    c.text("$", cx, cy - 5, 16, FontWeight::Bold, kWhite, TextAlign::Center);
    figure("+$25");
  } else {
    vowelTile(c, cx);
    figure(item == 26 ? "-$50" : "-$100");
  }
}

namespace {

// A rounded label in a colour of its own, centred on x.
void pill(Canvas& c, double cx, double cy, double w, const char* text, Color back, Color ink) {
  const double h = 30;
  c.fillRoundRect(cx - w / 2, cy - h / 2 + 2.5, w, h, h / 2, rgb(0x000000, 80));
  c.fillRoundRect(cx - w / 2, cy - h / 2, w, h, h / 2, back);
  c.text(text, cx, cy + 0.5, 13, FontWeight::Bold, ink, TextAlign::Center);
}

// A key of a keyboard with its legend.
void keyCap(Canvas& c, double x, double y, double w, const char* legend) {
  const double h = 36;
  c.fillRoundRect(x, y + 3, w, h, 7, rgb(0x0A1430));
  c.fillRoundRect(x, y, w, h, 7, rgb(0xD6E0F5));
  c.fillRoundRect(x + 2, y + 2, w - 4, h - 8, 6, rgb(0xF4F7FD));
  c.text(legend, x + w / 2, y + h / 2 - 2, 14, FontWeight::Bold, kInk, TextAlign::Center);
}

// The lives of a round, some of them lost.
void livesPicture(Canvas& c, double cx, double cy) {
  for (int i = 0; i < 10; ++i) {
    const double x = cx - 9 * 20 + i * 40;
    heart(c, x, cy - 4, 30, kWhite);
    heart(c, x, cy - 4, 24, i < 7 ? rgb(0xE94F37) : rgb(0x4A5673));
  }
}

// The round types of an arcade game, in one of their orders.
void roundsPicture(Canvas& c, double cx, double cy) {
  const char* rounds[5] = {"NORMAL", "RESPIN", "CRAZY", "NORMAL", "BONUS"};
  const std::uint32_t hues[5] = {palette::blue, palette::respin, palette::increase, palette::blue,
                                 palette::gold};
  for (int i = 0; i < 5; ++i)
    pill(c, cx + (i - 2) * 82, cy, 76, rounds[i], rgb(hues[i]), i == 4 ? kOnGold : kWhite);
}

// The four choices of free play.
void freePlayPicture(Canvas& c, double cx, double cy) {
  const char* choices[4] = {"NORMAL ROUND", "BONUS ROUND", "CRAZY WHEEL", "RESPIN"};
  for (int i = 0; i < 4; ++i)
    pill(c, cx + (i % 2 ? 90 : -90), cy + (i / 2 ? 22 : -22), 168, choices[i],
         rgb(i == 0 ? palette::gold : palette::blue), i == 0 ? kOnGold : kWhite);
}

// The keys that play the game.
void keysPicture(Canvas& c, double cx, double cy) {
  keyCap(c, cx - 170, cy - 40, 40, "\xE2\x86\x91");
  keyCap(c, cx - 214, cy + 2, 40, "\xE2\x86\x90");
  keyCap(c, cx - 170, cy + 2, 40, "\xE2\x86\x93");
  keyCap(c, cx - 126, cy + 2, 40, "\xE2\x86\x92");
  keyCap(c, cx - 60, cy + 2, 150, "SPACE");
  keyCap(c, cx + 100, cy + 2, 80, "ENTER");
  keyCap(c, cx + 100, cy - 40, 80, "ESC");
  keyCap(c, cx - 60, cy - 40, 40, "A");
  keyCap(c, cx - 16, cy - 40, 40, "1");
}

}  // namespace

void Skin::paintHelpPicture(Canvas& c, const Control& ctl) {
  const int page = static_cast<int>(ctl.value);
  const double w = ctl.width, h = ctl.height, cx = w / 2, cy = h / 2;
  const Color white = kWhite;
  switch (page) {
    case 1: {
      // A board: some letters found, some still face down.
      const char* word = "GLINTMOSS";
      const bool shown[9] = {true, false, true, false, true, false, true, true, false};
      const double tw = 36, th = 48, gap = 6, x0 = cx - (9 * tw + 8 * gap) / 2;
      for (int i = 0; i < 9; ++i) {
        Control tile("t", Kind::Tile);
        tile.width = tw;
        tile.height = th;
        tile.fontSize = 30;
        tile.setLook(shown[i] ? 2 : 1);
        tile.text = std::string(1, word[i]);
        c.save();
        c.translate(x0 + i * (tw + gap), cy - th / 2);
        paintTileFace(c, tile, white);
        c.restore();
      }
      break;
    }
    case 2:
      miniWheel(c, cx, cy, 46, 12, 4, 9);
      pill(c, cx - 130, cy, 96, "BUST", rgb(palette::bust), white);
      pill(c, cx + 130, cy, 96, "RESPIN", rgb(palette::respin), white);
      break;
    case 3:
      livesPicture(c, cx, cy);
      break;
    case 4:
      roundsPicture(c, cx, cy);
      break;
    case 5:
      for (int i = 0; i < 5; ++i) {
        Control env("e", Kind::Button);
        env.width = 62;
        env.height = 80;
        env.style = "envelope";
        c.save();
        c.translate(cx - 2 * 76 - 31 + i * 76, cy - 40);
        paintButtonFace(c, env, false);
        c.text(std::to_string(i + 1), 31, 58, 20, FontWeight::Bold, rgb(0x6A3D00),
               TextAlign::Center);
        c.restore();
      }
      break;
    case 6: {
      const char* powers[4] = {"freeVowelBtn", "letterFillBtn", "noLossBtn", "autoSolveBtn"};
      for (int i = 0; i < 4; ++i) {
        Control pu(powers[i], Kind::Button);
        pu.width = 80;
        c.save();
        c.translate(cx + (i - 1.5) * 96 - 40, cy - 44);
        paintPowerUpFace(c, pu, 0);
        c.restore();
      }
      break;
    }
    case 7: {
      const int items[5] = {0, 4, 8, 20, 26};
      for (int i = 0; i < 5; ++i) {
        Control pic("p", Kind::Image);
        pic.width = 64;
        pic.height = 64;
        pic.value = items[i];
        c.save();
        c.translate(cx + (i - 2) * 80 - 32, cy - 32);
        paintShopItem(c, pic);
        c.restore();
      }
      break;
    }
    case 8:
      freePlayPicture(c, cx, cy);
      break;
    default:
      keysPicture(c, cx, cy);
      break;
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

namespace {

// A line of the results card with nothing to say: an empty text or a hidden piece.
bool leftOut(const Control& ch) {
  if (ch.kind() == Kind::Text) return ch.text.empty() || !ch.visible;
  if (ch.kind() == Kind::Clip) return !ch.visible;
  return false;
}

}  // namespace

double Skin::resultsShift(const Control& card, double y) {
  double shift = 0;
  for (const auto& ch : card.children()) {
    if (!leftOut(*ch) || ch->y + ch->height > y) continue;
    // The gap down to the next line below goes with it.
    double next = 1e9;
    auto consider = [&](const Control& o) {
      if (&o != ch.get() && o.y >= ch->y + ch->height && o.y < next) next = o.y;
    };
    for (const auto& o : card.children()) {
      if (o->kind() == Kind::Group) {
        for (const auto& g : o->children()) consider(*g);
      } else {
        consider(*o);
      }
    }
    if (next < 1e9) shift += std::max(0.0, next - ch->y);
  }
  return shift;
}

double Skin::resultsHeight(const Control& card) {
  double bottom = 0;
  auto consider = [&](const Control& o) {
    if (!leftOut(o) && o.visible)
      bottom = std::max(bottom, o.y + o.height - resultsShift(card, o.y));
  };
  for (const auto& o : card.children()) {
    if (o->kind() != Kind::Group) {
      consider(*o);
    } else if (o->visible && o->shownByParentLook()) {
      for (const auto& g : o->children()) consider(*g);
    }
  }
  return bottom + 8;
}

void Skin::paintResultsCard(Canvas& c, const Control& ctl, const Frame& f) {
  const double h = resultsHeight(ctl);
  char key[80];
  std::snprintf(key, sizeof key, "card %.1f %.1f", ctl.width, h);
  c.picture(key, -18, -12, ctl.width + 36, h + 38, [&] {
    c.fillRoundRect(0, 8, ctl.width, h, 18, rgb(0x000000, 120), 16);
    c.fillRoundRect(0, 0, ctl.width, h, 18, rgb(palette::gold));
    c.fillRoundRect(4, 4, ctl.width - 8, h - 8, 14, kWhite);
  });
  Frame inner = childFrame(ctl, f);
  inner.onPanel = true;
  auto paintAt = [&](const Control& ch, const Frame& fr) {
    if (leftOut(ch)) return;
    const double up = resultsShift(ctl, ch.y);
    c.save();
    c.translate(0, -up);
    Frame moved = fr;
    moved.oy -= up * fr.sy;
    paintControl(c, ch, moved);
    c.restore();
  };
  for (const auto& ch : ctl.children()) {
    if (ch->kind() != Kind::Group) {
      paintAt(*ch, inner);
      continue;
    }
    // A look's lines (its headline and its hint) close up with the rest.
    if (!ch->visible || !ch->shownByParentLook()) continue;
    c.save();
    c.translate(ch->x, ch->y);
    Frame g = childFrame(*ch, inner);
    for (const auto& gc : ch->children()) paintAt(*gc, g);
    c.restore();
  }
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
        if (!ch->visible || !startsWith(ch->name(), "btn")) continue;
        c.fillRoundRect(4, ch->y + ch->height / 2 - 63, w - 8, 126, 12, rgb(0xFFFFFF, 18));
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

// Where the wheel's picture stands: it follows the slot under the pointer, turning smoothly.
Skin::WheelMotion& Skin::followWheel(const Control& ctl) {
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
  return m;
}

void Skin::paintWheel(Canvas& c, const Control& ctl) {
  const double w = ctl.width, h = ctl.height;
  const double R = std::min(w, h) / 2 - 4;
  const double cx = w / 2, cy = h / 2 + 2;

  WheelMotion& m = followWheel(ctl);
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
  if (m.faceKey.empty() || !animate_) {
    m.faceKey = key;
    m.faces = slotFaces(ctl);
  } else if (key != m.faceKey) {
    m.oldKey = std::move(m.faceKey);
    m.oldFaces = std::move(m.faces);
    m.faceKey = key;
    m.faces = slotFaces(ctl);
    m.redealAt = now_;
  }
  constexpr double kRedealMs = 280;
  const double redeal = animate_ ? (now_ - m.redealAt) / kRedealMs : 1;
  const bool resting = !animate_ || (std::abs(shown - m.to) < 1e-9 && redeal >= 1 &&
                                     now_ - m.lastChange >= kWheelRestMs);
  // A face kept as it stands at this angle, crisp, and drawn again without turning it.
  const auto standingFace = [&](const std::string& faceKey, const std::vector<SlotFace>& faces) {
    std::string at = faceKey + "|at";
    appendFixed(at, std::fmod(shown + kSlots * 64, kSlots), 1000);
    c.picture(at, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2, [&] {
      c.rotate(shown * slotAngle);
      paintWheelFace(c, faces, R);
    });
  };
  c.save();
  c.translate(cx, cy);
  if (resting) {
    standingFace(key, m.faces);
  } else if (redeal < 1) {
    // The old deal under the new one as it fades in; on a wheel that had come to rest both
    // are kept at their angle (the old one is the picture it rested as), so the fade turns
    // nothing. (Just after a tick the wheel still counts as turning, and so does its fade.)
    const bool still = std::abs(shown - m.to) < 1e-9 && now_ - m.lastChange >= kWheelRestMs;
    const auto face = [&](const std::string& faceKey, const std::vector<SlotFace>& faces) {
      if (still)
        standingFace(faceKey, faces);
      else
        paintTurningFace(c, faceKey, faces, R, shown);
    };
    face(m.oldKey, m.oldFaces);
    const double a = c.alpha();
    const double k = std::clamp(redeal, 0.0, 1.0);
    c.setAlpha(a * k * k * (3 - 2 * k));
    face(m.faceKey, m.faces);
    c.setAlpha(a);
  } else {
    paintTurningFace(c, m.faceKey, m.faces, R, shown);
  }
  c.restore();

  // Bulbs on the rim.
  for (int i = 0; i < kSlots; ++i) {
    double a = (i + 0.5) * slotAngle;
    double bx = cx + (R - 6) * std::sin(a), by = cy - (R - 6) * std::cos(a);
    c.fillCircle(bx, by, 3.2, i % 2 ? rgb(0xFFF6D5) : rgb(0xFFFFFF));
  }
  // The hub: the spin button where the wheel has one, else a plain boss.
  if (const Control* hub = hubOfWheel(ctl)) {
    paintHub(c, *hub, cx, cy);
  } else {
    c.fillCircle(cx, cy + 2, R * 0.17, rgb(0x000000, 90), 4);
    c.fillCircle(cx, cy, R * 0.17, rgb(palette::gold));
    c.fillCircle(cx, cy, R * 0.17 - 4, rgb(palette::night));
    c.fillCircle(cx, cy, R * 0.05, rgb(palette::gold));
  }

  // The pointer at the top, over the rim.
  const double pw = 17, ph = 30;
  c.fillPolygon({{cx - pw - 2, -1}, {cx + pw + 2, -1}, {cx, ph + 3}}, rgb(0x000000, 110));
  c.fillPolygon({{cx - pw, 0}, {cx + pw, 0}, {cx, ph}}, kWhite);
  c.fillPolygon({{cx - pw + 4, 2.5}, {cx + pw - 4, 2.5}, {cx, ph - 6}}, rgb(0xE94F37));
}

const Control* Skin::wheelOfHub(const Control& hub) {
  if (hub.kind() != Kind::Button || hub.style != "hub" || !hub.parent()) return nullptr;
  for (const auto& sib : hub.parent()->children())
    if (sib->kind() == Kind::Wheel) return sib.get();
  return nullptr;
}

const Control* Skin::hubOfWheel(const Control& wheel) {
  if (!wheel.parent()) return nullptr;
  for (const auto& sib : wheel.parent()->children())
    if (sib->kind() == Kind::Button && sib->style == "hub") return sib.get();
  return nullptr;
}

void Skin::paintHub(Canvas& c, const Control& hub, double cx, double cy) {
  if (!hub.visible) return;
  const bool pressed = pressed_ == &hub;
  const double rr = std::min(hub.width, hub.height) / 2 - 6;
  const double dy = pressed ? 1.5 : 0;
  // Look 2 (turning, taps do nothing) is a calm blue boss; looks 1 and 3 are the gold knob
  // that a tap works, look 3 with a red ring for the stop.
  const int look = hub.look();
  const bool turning = look == 2;
  Color face = turning ? rgb(0x1E3566) : rgb(palette::gold);
  if (pressed) face = darker(face, 0.12);
  const Color ring = look == 3 ? rgb(0xE94F37) : kWhite;
  c.fillCircle(cx, cy + 3, rr + 4, rgb(0x000000, 110), 4);
  // A disabled button is dimmed over a solid boss, so the wedges never show through it.
  c.fillCircle(cx, cy + dy, rr + 4, rgb(palette::night));
  const double a = c.alpha();
  c.setAlpha(a * hub.opacity);
  c.fillCircle(cx, cy + dy, rr + 4, ring);
  c.fillCircle(cx, cy + dy, rr, darker(face, 0.25));
  c.fillCircle(cx, cy + dy - 2, rr - 1, face);
  if (!turning) c.fillCircle(cx, cy + dy - rr * 0.45, rr * 0.55, rgb(0xFFFFFF, 40));
  // The caption of the look shown, centred on the hub.
  Frame f;
  f.alpha = c.alpha();
  for (const auto& ch : hub.children()) {
    if (ch->kind() != Kind::Text || !ch->visible || !ch->shownByParentLook()) continue;
    TextStyle st = textStyle(*ch, f, &hub);
    if (turning) st.color = rgb(palette::gold);
    paintTextIn(c, ch->text, cx - hub.width / 2 + ch->x + 6, cy + dy - hub.height / 2 + ch->y,
                ch->width - 12, ch->height, ch->fontSize, Control::Align::Center, st, false);
  }
  c.setAlpha(a);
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

// The words of a wedge by its kind: the amount, or the slot's name. An increase or decrease
// says so in words, since an arrow reads the other way round on the lower half of the wheel.
std::string wedgeLabel(int kind, const std::string& amount) {
  switch (kind) {
    case 1:
      return amount;
    case 2:
      return "BUST";
    case 3:
      return "RESPIN";
    case 4:
      return "INCREASE";
    case 5:
      return "DECREASE";
    default:
      return "";
  }
}

// The star wedge: night blue with a gold star near the rim and a thin gold edge.
void paintStarWedge(Canvas& c, double mid, double slotAngle, double Rin) {
  paintWedge(c, mid - slotAngle / 2, mid + slotAngle / 2, Rin, rgb(palette::space));
  c.save();
  c.rotate(mid);
  const double sy = -Rin + 34, ro = 13, ri = 5.5;
  std::vector<Point> star;
  for (int k = 0; k < 10; ++k) {
    const double a = k * kPi / 5;
    const double r = k % 2 ? ri : ro;
    star.push_back({r * std::sin(a), sy - r * std::cos(a)});
  }
  // Drawn as five convex kites around the centre.
  for (int k = 0; k < 10; k += 2) {
    c.fillPolygon({{0, sy}, star[(k + 9) % 10], star[k], star[k + 1]}, rgb(palette::gold));
  }
  c.fillCircle(0, -Rin * 0.5, 3, rgb(palette::gold, 200));
  c.fillCircle(0, -Rin * 0.62, 2.2, rgb(palette::gold, 160));
  c.restore();
}

// What a wedge says, along it from the rim toward the hub (the canvas turned to the wedge).
void paintWedgeMark(Canvas& c, int kind, const std::string& label, double Rin, bool onGold) {
  if (!label.empty()) {
    // Clear of the hub; an increase or decrease leaves room for its badge at the rim end.
    const bool badge = kind == 4 || kind == 5;
    const double start = badge ? 32 : 12;
    const double len = Rin * 0.56 - (start - 12);
    double size = 19;
    double tw = c.measureText(label, size, FontWeight::Bold);
    if (tw > len) size = std::max(kMinTextSize, size * len / tw);
    c.save();
    c.translate(0, -Rin + start);
    c.rotate(kPi / 2);
    c.text(label, 0, 0, size, FontWeight::Bold, onGold ? rgb(0x2A1C00) : kWhite, TextAlign::Left);
    c.restore();
  }
  if (kind == 4 || kind == 5) {
    // A plus or minus badge by the hub end of the words, the same whichever way it is turned.
    const double by = -Rin + 19;
    c.fillCircle(0, by, 9, kWhite);
    const Color ink = rgb(kind == 4 ? palette::increase : palette::decrease);
    // The minus lies along the words, so it reads as a minus whichever way they run.
    c.fillRect(-1.5, by - 5, 3, 10, ink);
    if (kind == 4) c.fillRect(-5, by - 1.5, 10, 3, ink);
  }
}

}  // namespace

std::vector<Skin::SlotFace> Skin::slotFaces(const Control& wheel) {
  std::vector<SlotFace> faces(kSlots);
  for (int i = 0; i < kSlots; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "slot%02d", i + 1);
    if (const Control* slot = wheel.child(name))
      faces[static_cast<std::size_t>(i)] = {slot->look(), slot->text};
  }
  return faces;
}

void Skin::paintTurningFace(Canvas& c, const std::string& key, const std::vector<SlotFace>& faces,
                            double R, double shown) {
  c.save();
  c.rotate(shown * 2 * kPi / kSlots);
  c.picture(key, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2, [&] { paintWheelFace(c, faces, R); });
  c.restore();
}

void Skin::paintWheelFace(Canvas& c, const std::vector<SlotFace>& faces, double R) {
  // The gold rim. (No wheel-sized soft shadow: on the CPU canvas it would cost every frame a
  // whole disc of blended pixels.)
  c.fillCircle(0, 0, R, rgb(palette::gold));
  const double Rin = R - 12;
  const double slotAngle = 2 * kPi / kSlots;
  // Slot i sits counter-clockwise of slot i-1, so that as the slot under the pointer counts
  // up the wheel turns clockwise.
  int cashIndex = 0;
  for (int i = 0; i < kSlots; ++i) {
    const SlotFace& slot = faces[static_cast<std::size_t>(i)];
    const int kind = slot.kind;
    double mid = -i * slotAngle;
    if (kind == 1 && slot.text.empty()) {
      // A wheel of fewer amounts than wedges leaves a cash wedge with none: it is drawn as
      // the wheel's star wedge, a piece of the design rather than a missing label.
      paintStarWedge(c, mid, slotAngle, Rin);
      continue;
    }
    paintWedge(c, mid - slotAngle / 2, mid + slotAngle / 2, Rin, wedgeColor(kind, cashIndex));
    // The second of the four cash colours is a light amber: dark words on it.
    const bool onGold = kind == 1 && (cashIndex - 1) % 4 == 1;
    c.save();
    c.rotate(mid);
    paintWedgeMark(c, kind, wedgeLabel(kind, slot.text), Rin, onGold);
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
  if (buttonStyle == "gold" || buttonStyle == "hub" || buttonStyle == "buy") return kOnGold;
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
  if (s == "itemName") return rgb(palette::gold);
  if (s == "itemText") return rgb(0xE3EAF8);
  if (s == "fee") return rgb(0x2A1C00);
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
    if (button->style == "power" && t.name() == "textBox")
      st.color = t.text == "0" ? kWhite : kOnGold;
    if (t.name() != "textBox" && t.style == "light") st.color = st.color.withAlpha(0.9);
    return st;
  }
  st.color = textColor(s, f.onPanel);
  if (s == "bannerPitch") st.weight = FontWeight::Regular;
  if (t.tint) st.color = rgb(*t.tint);
  // Longer running texts (help pages, items, notices) are set in the book weight.
  if ((s == "light" || s == "dark" || s == "summary") && t.text.size() > 48 && t.fontSize <= 17)
    st.weight = FontWeight::Regular;
  if (s == "itemText") st.weight = FontWeight::Regular;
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
  } else if (t.style == "fee") {
    // The price of a vowel on the first help page: a gold ribbon.
    c.fillRoundRect(40, 2, w - 80, h, h / 2, rgb(0x000000, 60), 3);
    c.fillRoundRect(40, 0, w - 80, h, h / 2, rgb(palette::gold));
  } else if (t.style == "earned") {
    // An earned power-up stands out on the results card as a ribbon of the power-ups' colour.
    c.fillRoundRect(0, 2, w, h, 12, rgb(0x000000, 40), 3);
    c.fillRoundRect(0, 0, w, h, 12, buttonColor("power"));
  }
  if (t.style == "summary" && !button) {
    paintSummaryCard(c, t);
    return;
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

void Skin::paintSummaryCard(Canvas& c, const Control& t) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= t.text.size()) {
    std::size_t to = t.text.find('\n', from);
    if (to == std::string::npos) to = t.text.size();
    std::string line = t.text.substr(from, to - from);
    const std::size_t a = line.find_first_not_of(' '), b = line.find_last_not_of(' ');
    if (a != std::string::npos) lines.push_back(line.substr(a, b - a + 1));
    from = to + 1;
  }
  if (lines.empty()) return;
  const double w = t.width, row = 32, top = 52;
  const double h = top + row * static_cast<double>(lines.size() - 1) + 12;
  c.fillRoundRect(0, 3, w, h, 14, rgb(0x000000, 70), 4);
  c.fillRoundRect(0, 0, w, h, 14, rgb(0x243E78));
  c.fillRoundRect(2, 2, w - 4, h - 4, 12, rgb(0x1A2F60));
  TextStyle title{rgb(palette::gold), FontWeight::Bold, false};
  paintTextIn(c, lines[0], 16, 8, w - 32, 38, 24, Control::Align::Left, title, false);
  c.fillRect(16, 48, w - 32, 1.5, rgb(0xFFFFFF, 40));
  TextStyle caption{kMutedLight, FontWeight::Bold, false};
  TextStyle figure{kWhite, FontWeight::Bold, false};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const double y = top + row * static_cast<double>(i - 1);
    const std::string& line = lines[i];
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      paintTextIn(c, line, 16, y, w - 32, row, 18, Control::Align::Left, figure, false);
      continue;
    }
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    paintTextIn(c, line.substr(0, colon + 1), 16, y, w / 2, row, 18, Control::Align::Left, caption,
                false);
    paintTextIn(c, value, w / 2, y, w / 2 - 16, row, 20, Control::Align::Right, figure, false);
  }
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
