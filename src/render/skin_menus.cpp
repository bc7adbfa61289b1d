// Buttons and texts: the raised faces of buttons and switches, captions, and every text box.
#include <cctype>

#include "render/skin.hpp"
#include "render/skin_parts.hpp"

namespace glintmoss {

using namespace skin_parts;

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
  if ((style == "buy" || style == "buyDear") && ctl.look() == 2) {
    // Owned: a flat green badge with a check mark, no price.
    const Color green = rgb(0x267A4D);  // dark enough for its white caption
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
      if (isCaptionOf(*child, ctl)) hadCaption = true;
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

namespace {

// The colour of a button's caption by the button's style.
Color captionColor(const std::string& buttonStyle) {
  if (buttonStyle == "gold" || buttonStyle == "hub" || buttonStyle == "buy") return kOnGold;
  if (buttonStyle == "buyDear") return rgb(0xCFC8B8);
  if (buttonStyle == "envelope") return rgb(0x6A3D00);
  if (buttonStyle == "idle") return rgb(0x8D99B8);
  return kWhite;
}

// The colour of a text outside buttons by its style, on a white card (`dark`) or not.
Color textColor(const std::string& s, bool dark) {
  if (s == "dark" || s == "notice") return kDarkText;
  if (s == "light" || s == "heading" || s == "feedback" || s == "summary") return kWhite;
  if (s == "headline") return dark ? rgb(0x1E3A8A) : rgb(palette::gold);
  if (s == "hint" || s == "caption") return dark ? kMutedDark : kMutedLight;
  if (s == "money" || s == "bankMoney") return rgb(palette::gold);
  if (s == "darkMoney") return rgb(0x15803D);
  if (s == "category") return rgb(0xFFE08A);
  if (s == "header" || s == "lives") return rgb(0xD6E0F5);
  if (s == "livesIdle") return rgb(0x7A8496);  // free play, where no life is lost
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
    if (button->style == "power" && isCaptionOf(t, *button))
      st.color = t.value <= 0 ? kWhite : kOnGold;
    if (!isCaptionOf(t, *button) && t.style == "light") st.color = st.color.withAlpha(0.9);
    return st;
  }
  st.color = textColor(s, f.onPanel);
  // A card's figures are muted when its key figure is nothing, and a row of nothing is muted
  // on any card: green reads as a gain.
  if (s == "darkMoney" && (mutedFigures_ || t.text == "$0")) st.color = rgb(0x667085);
  if (s == "bannerPitch") st.weight = FontWeight::Regular;
  // A text the game tints red (the shop's bank when it cannot pay) is drawn in a red light
  // enough to read on the navy.
  if (t.tint) st.color = *t.tint == 0xFF0000 ? rgb(0xFF6B6B) : rgb(*t.tint);
  // Longer running texts (help pages, items, notices) are set in the book weight.
  if ((s == "light" || s == "dark" || s == "summary") && t.text.size() > 48 &&
      (t.fontSize <= 17 || t.name() == "body"))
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
  if (button && button->style == "app" && isCaptionOf(t, *button)) {
    // An app's name goes under its picture.
    y = button->height * 0.64;
    h = button->height * 0.34;
    x = 6;
    w = button->width - 12;
  } else if (button && button->style == "envelope" && isCaptionOf(t, *button)) {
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
    paintCountdown(c, t, f, st, x, y, w, h);
    return;
  }
  if (t.style == "lives")
    paintLivesMeter(c, t, c.measureText(t.text, t.fontSize, st.weight));
  if (t.style == "darkMoney" || t.style == "bankMoney") {
    paintTextIn(c, countedText(t), x, y, w, h, t.fontSize, t.align, st, tall);
    return;
  }
  paintTextIn(c, t.text, x, y, w, h, t.fontSize, t.align, st, tall);
}

// The bonus countdown: large figures on a clock face, red once under ten seconds. The figures
// fade in anew every second; the face and legible figures are drawn solid under that fade, which
// shows as a bright pulse over them, so the time reads at every instant.
void Skin::paintCountdown(Canvas& c, const Control& t, const Frame& f, const TextStyle& st,
                          double x, double y, double w, double h) {
  const bool urgent = t.style == "countdownUrgent";
  const double pulse = f.alpha > 0 ? std::clamp(c.alpha() / f.alpha, 0.0, 1.0) : 1.0;
  c.save();
  c.setAlpha(f.alpha);
  const double grow = urgent ? 6 * (1 - pulse) : 0;
  const double pw = 150 + grow, ph = h + 6 + grow / 2, px = (w - pw) / 2, py = -3 - grow / 4;
  if (urgent) c.fillRoundRect(px, py, pw, ph, ph / 2, rgb(0xFF3B30, 150), 6 + 6 * (1 - pulse));
  c.fillRoundRect(px, py + 3, pw, ph, ph / 2, rgb(0x000000, 90), 4);
  c.fillRoundRect(px, py, pw, ph, ph / 2, urgent ? rgb(0xFFD1CC) : rgb(palette::gold));
  c.fillRoundRect(px + 3, py + 3, pw - 6, ph - 6, (ph - 6) / 2,
                  urgent ? rgb(0xC62828) : rgb(0x14224A));
  TextStyle big = st;
  big.color = urgent ? rgb(0xFFE3E0) : rgb(0xE0B23A);
  paintTextIn(c, t.text, x, y, w, h, 36, Control::Align::Center, big, false);
  c.restore();
  // The rule's fade, as a pulse of full white or gold over the legible figures.
  big.color = urgent ? kWhite : rgb(0xFFE08A);
  paintTextIn(c, t.text, x, y, w, h, 36, Control::Align::Center, big, false);
}

namespace {

// The amount in a money text ("$1,250", "Cash: $80"), and where its figures stand.
bool amountIn(const std::string& s, long long& v, std::size_t& at, std::size_t& len) {
  at = s.find('$');
  if (at == std::string::npos) return false;
  ++at;
  std::size_t i = at;
  v = 0;
  bool any = false;
  while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ',')) {
    if (s[i] != ',') {
      if (v > 1000000000000LL) return false;
      v = v * 10 + (s[i] - '0');
      any = true;
    }
    ++i;
  }
  len = i - at;
  return any;
}

std::string withCommas(long long v) {
  std::string d = std::to_string(v), out;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return out;
}

}  // namespace

std::string Skin::countedText(const Control& t) {
  Counter& k = counters_[&t];
  long long v = 0;
  std::size_t at = 0, len = 0;
  const bool money = amountIn(t.text, v, at, len);
  if (t.text != k.text) {
    const bool up = t.style == "darkMoney";
    long long shown = k.to;
    if (k.seen && now_ - k.since < kCountMs)
      shown = k.from + static_cast<long long>((k.to - k.from) * std::clamp((now_ - k.since) / kCountMs, 0.0, 1.0));
    k.from = !money ? v : up ? 0 : (k.seen && v < shown ? shown : v);
    k.to = v;
    // A results figure counts up from nothing even the first time it is seen (the card's
    // first arrival); any other figure seen for the first time stands as it is.
    k.since = (k.seen || up) && moving() ? now_ : -1e9;
    k.text = t.text;
    k.seen = true;
  }
  const double p = (now_ - k.since) / kCountMs;
  if (!money || !moving() || p >= 1 || p < 0 || k.from == k.to) return t.text;
  const double e = 1 - (1 - p) * (1 - p) * (1 - p);
  const long long now = k.from + static_cast<long long>(std::llround((k.to - k.from) * e));
  return t.text.substr(0, at) + withCommas(now) + t.text.substr(at + len);
}

void Skin::paintBoughtSparkle(Canvas& c, const Control& b) {
  const Control* page = b.parent();
  if (!page || page->style != "shopPage") return;
  BuyMark& m = buys_[&b];
  const int look = b.look(), pageLook = page->look();
  if (moving() && m.look == 1 && look == 2 && m.page == pageLook) m.boughtAt = now_;
  m.look = look;
  m.page = pageLook;
  const double k = (now_ - m.boughtAt) / kBoughtMs;
  if (!moving() || k < 0 || k >= 1) return;
  const double cx = b.width / 2, cy = b.height / 2, r = std::max(b.width, b.height) * 0.55;
  const double a = c.alpha();
  c.save();
  c.setAlpha(a * (1 - k));
  c.fillRoundRect(-4 * (1 - k), -4 * (1 - k), b.width + 8 * (1 - k), b.height + 8 * (1 - k), 14,
                  rgb(palette::gold, static_cast<std::uint8_t>(120 * (1 - k))), 6);
  for (int i = 0; i < 10; ++i) {
    const double ang = i * 2 * kPi / 10 + 0.3;
    const double r0 = r * (0.6 + 0.6 * k), r1 = r * (0.8 + 0.9 * k);
    c.line(cx + r0 * std::cos(ang), cy + r0 * std::sin(ang), cx + r1 * std::cos(ang),
           cy + r1 * std::sin(ang), 3.5, i % 2 ? kWhite : rgb(palette::gold));
  }
  c.restore();
  c.setAlpha(a);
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
      if (button && button->style == "app" && isCaptionOf(ctl, *button)) {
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

}  // namespace glintmoss
