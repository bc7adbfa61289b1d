#pragma once
// What the skin's files share: the colours, the key makers and the small pictures more than one
// of them draws. Only the skin's own files include it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "render/skin.hpp"

namespace glintmoss::skin_parts {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSlots = 18;
constexpr double kFlashMs = 650;
constexpr double kTurnBeatMs = 45;  // between tiles turned up together
// How long a wrong answer shakes the entry, a lost life bursts on the meter, a bust flashes.
constexpr double kWrongMs = 700;
constexpr double kLifeLostMs = 900;
constexpr double kBustFlashMs = 550;
// How long a money figure counts, and a bought item sparkles.
constexpr double kCountMs = 900;
constexpr double kBoughtMs = 800;

inline Color rgb(std::uint32_t hex, std::uint8_t a = 255) { return Color::rgb(hex, a); }

inline const Color kInk = rgb(palette::ink);
inline const Color kWhite = rgb(palette::white);
inline const Color kDarkText = rgb(0x1B2233);
inline const Color kOnGold = rgb(0x2A1C00);
inline const Color kMutedLight = rgb(0xA9BCE3);
inline const Color kMutedDark = rgb(0x5B6475);

// Picture and layout keys: a number as a whole count of `per`ths after a space, so keys are
// made without formatting floating point every frame.
inline void appendFixed(std::string& out, double v, double per) {
  char buf[24];
  buf[0] = ' ';
  const auto r = std::to_chars(buf + 1, buf + sizeof buf, std::llround(v * per));
  out.append(buf, r.ptr);
}
inline void appendInt(std::string& out, long long v) {
  appendFixed(out, static_cast<double>(v), 1);
}

// A wheel whose slot has not changed for this long has stopped: only then is its face kept
// as it stands (between the ticks of a spin it is the turning picture, turned).
constexpr double kWheelRestMs = 450;
// How long after its last tick a spin's landing shows over the hub.
constexpr double kLandingMs = 2600;
// How long a cash landing shows from the moment the wheel is at rest: the letter picker is on
// its way over it.
constexpr double kCashLandingMs = 1100;
// When after the wheel comes to rest on cash the prompt to call a consonant shows, and ends
// (the letter picker is in place by then).
constexpr double kPromptFromMs = 250, kPromptToMs = 1500;

inline bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// The part of the box that lies on the stage, for skipping what is out of view.
inline bool offStage(double x, double y, double w, double h, double stageW, double stageH) {
  const double m = 24;  // shadows reach a little beyond a box
  double x0 = std::min(x, x + w), x1 = std::max(x, x + w);
  double y0 = std::min(y, y + h), y1 = std::max(y, y + h);
  return x1 < -m || y1 < -m || x0 > stageW + m || y0 > stageH + m;
}

inline Color buttonColor(const std::string& style) {
  if (style == "gold") return rgb(palette::gold);
  if (style == "key") return rgb(0x3A5BA8);
  if (style == "power") return rgb(0x5B3FB0);
  if (style == "app") return rgb(0x243E78);
  if (style == "buy") return rgb(palette::gold);
  if (style == "buyDear") return rgb(0x5E5A52);  // a price the bank cannot pay: no gold
  if (style == "danger") return rgb(0xB23A48);
  if (style == "idle") return rgb(0x2F3F66);  // answers only with a refusal where it stands
  return rgb(palette::blue);
}

inline Color darker(Color c, double f) { return mix(c, Color{0, 0, 0, c.a}, f); }
inline Color lighter(Color c, double f) { return mix(c, Color{255, 255, 255, c.a}, f); }

inline Color cashColor(int cashIndex) {
  static const std::uint32_t hues[4] = {palette::cash1, palette::cash2, palette::cash3,
                                        palette::cash4};
  return rgb(hues[cashIndex % 4]);
}

// A little prize wheel of n cash-coloured wedges in a gold rim (the shop's and help's pictures).
inline void miniWheel(Canvas& c, double cx, double cy, double r, int n, double rim, double hub) {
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

inline TextAlign toCanvas(Control::Align a) {
  switch (a) {
    case Control::Align::Left:
      return TextAlign::Left;
    case Control::Align::Right:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

// Whether `t` is the caption part of `button` (the part Skin::caption reads).
inline bool isCaptionOf(const Control& t, const Control& button) {
  return &t == button.child("textBox");
}

}  // namespace glintmoss::skin_parts
