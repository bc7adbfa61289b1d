// Cards: white panels, the results card, the notifier ribbon, the prize envelope, clips and the
// advert banner.
#include "render/skin.hpp"
#include "render/skin_parts.hpp"

#include <algorithm>
#include <vector>

namespace glintmoss {

using namespace skin_parts;

namespace {

// A card behind each of the shop page's item rows: the rows stand a button's pitch apart, and
// each starts where its button stands in the first.
void paintShopRows(Canvas& c, const Control& page) {
  std::vector<double> tops;
  for (const auto& ch : page.children())
    if (ch->kind() == Kind::Button) tops.push_back(ch->y);
  std::sort(tops.begin(), tops.end());
  const double pitch = tops.size() >= 2 ? tops[1] - tops[0] : 134;
  const double lead = tops.empty() ? 0 : tops[0];
  for (const auto& ch : page.children()) {
    if (!ch->visible || ch->kind() != Kind::Button) continue;
    c.fillRoundRect(4, ch->y - lead + 4, page.width - 8, pitch - 8, 12, rgb(0xFFFFFF, 18));
  }
}

}  // namespace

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

constexpr double kKeyFigureSize = 30;  // the results card's key figure is set at least this large

bool isMoney(const Control& ch) {
  return ch.kind() == Kind::Text && ch.style == "darkMoney" && ch.visible;
}

// A card whose key figure is nothing ("$0"): a lost round or game, or free play's no-bank
// result. It is drawn muted, and its rows of "$0" but the last (the bank) are left out.
bool mutedCard(const Control& card) {
  for (const auto& ch : card.children())
    if (isMoney(*ch) && ch->fontSize >= kKeyFigureSize) return ch->text == "$0";
  return false;
}

// Whether `ch` lies on a row of a muted card whose figure is "$0", other than the bank's.
bool zeroRow(const Control& card, const Control& ch) {
  if (ch.kind() != Kind::Text || ch.fontSize >= kKeyFigureSize || !mutedCard(card)) return false;
  double bankY = -1;
  for (const auto& o : card.children())
    if (isMoney(*o) && o->fontSize < kKeyFigureSize) bankY = std::max(bankY, o->y);
  for (const auto& o : card.children()) {
    if (!isMoney(*o) || o->fontSize >= kKeyFigureSize || o->text != "$0") continue;
    if (std::abs(o->y - bankY) < 2) continue;
    if (std::abs(o->y - ch.y) < 2) return true;
  }
  return false;
}

// A line of the results card with nothing to say: an empty text or a hidden piece, or a row
// that does not apply to a lost result.
bool leftOut(const Control& card, const Control& ch) {
  if (ch.kind() == Kind::Text) return ch.text.empty() || !ch.visible || zeroRow(card, ch);
  if (ch.kind() == Kind::Clip) return !ch.visible;
  return false;
}

}  // namespace

double Skin::resultsShift(const Control& card, double y) {
  double shift = 0;
  std::vector<double> rows;  // a row's caption and figure close one gap between them
  for (const auto& ch : card.children()) {
    if (!leftOut(card, *ch) || ch->y + ch->height > y) continue;
    if (std::any_of(rows.begin(), rows.end(), [&](double r) { return std::abs(r - ch->y) < 2; }))
      continue;
    rows.push_back(ch->y);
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
    if (!leftOut(card, o) && o.visible)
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

// The card that ends a game leads with the game's total and shows the round's in its row: the
// two totals' labels and figures (index 0 the label, 1 the figure), and whether they trade places.
struct CardTotals {
  const Control* game[2] = {nullptr, nullptr};
  const Control* round[2] = {nullptr, nullptr};
  bool swap = false;
};

namespace {

int figureIndex(const Control& ch) { return ch.style == "darkMoney" ? 1 : 0; }

CardTotals cardTotals(const Control& card) {
  CardTotals t;
  for (const auto& ch : card.children()) {
    if (ch->kind() != Kind::Text) continue;
    if (ch->picture == "gameTotal") t.game[figureIndex(*ch)] = ch.get();
    if (ch->picture == "roundTotal") t.round[figureIndex(*ch)] = ch.get();
  }
  t.swap = card.look() != 1 && t.game[0] && t.game[1] && t.round[0] && t.round[1] &&
           !leftOut(card, *t.game[1]) && !leftOut(card, *t.round[1]);
  return t;
}

}  // namespace

// What is painted in a total's place: the other total, in this one's box, when they trade.
const Control& Skin::resultsStandIn(const Control& ch, const CardTotals& t) {
  if (!t.swap || (ch.picture != "gameTotal" && ch.picture != "roundTotal")) return ch;
  const int figure = figureIndex(ch);
  const bool key = ch.picture == "roundTotal";
  std::unique_ptr<Control>& s = standIns_[static_cast<std::size_t>(figure) + (key ? 0U : 2U)];
  if (!s) s = std::make_unique<Control>(key ? "leadTotal" : "rowTotal", Kind::Text);
  const Control& other = key ? *t.game[figure] : *t.round[figure];
  s->x = ch.x, s->y = ch.y, s->width = ch.width, s->height = ch.height;
  s->fontSize = ch.fontSize, s->align = ch.align, s->style = ch.style, s->tint = ch.tint;
  s->visible = ch.visible, s->opacity = ch.opacity;
  s->text = other.text;
  return *s;
}

// One control of the results card, moved up past the rows left out above it.
void Skin::paintResultsChild(Canvas& c, const Control& card, const Control& real, const Frame& fr,
                             const CardTotals& totals) {
  if (leftOut(card, real)) return;
  const Control& ch = resultsStandIn(real, totals);
  const double up = resultsShift(card, ch.y);
  if (ch.kind() == Kind::Text && ch.style == "darkMoney" && ch.fontSize >= 30) {
    // The key figure: bursts fade where they cross it.
    keyFigure_ = {fr.ox + ch.x * fr.sx, fr.oy + (ch.y - up) * fr.sy, ch.width * fr.sx,
                  ch.height * fr.sy};
    keyFigureAt_ = now_;
  }
  c.save();
  c.translate(0, -up);
  Frame moved = fr;
  moved.oy -= up * fr.sy;
  paintControl(c, ch, moved);
  c.restore();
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
  // A result of nothing is not drawn in the green of a win.
  mutedFigures_ = mutedCard(ctl);
  bonusWon_ = ctl.look() == 2;
  const CardTotals totals = cardTotals(ctl);
  if (totals.swap) mutedFigures_ = totals.game[1]->text == "$0";
  for (const auto& ch : ctl.children()) {
    if (ch->kind() != Kind::Group) {
      paintResultsChild(c, ctl, *ch, inner, totals);
      continue;
    }
    // A look's lines (its headline and its hint) close up with the rest.
    if (!ch->visible || !ch->shownByParentLook()) continue;
    c.save();
    c.translate(ch->x, ch->y);
    Frame g = childFrame(*ch, inner);
    for (const auto& gc : ch->children()) paintResultsChild(c, ctl, *gc, g, totals);
    c.restore();
  }
  mutedFigures_ = false;
}

// How far below its box the spared-life ribbon is drawn: its box lies over the feedback line.
constexpr double kNotifierDrop = 70;

// A gold ribbon that pops in, holds and fades while the timeline plays its marks.
void Skin::paintNotifier(Canvas& c, const Control& ctl, const Frame& inner) {
  const double w = ctl.width, h = ctl.height;
  const auto& tl = ctl.timeline;
  if (tl.current <= 1 || tl.current >= tl.totalMarks) return;
  double p = static_cast<double>(tl.current - 1) / std::max(1, tl.totalMarks - 1);
  double a = std::min({1.0, p / 0.1, (1 - p) / 0.15});
  double pop = reduced_ ? 1 : 1 + 0.12 * std::max(0.0, 1 - p / 0.1);
  c.save();
  // The ribbon is drawn just under the feedback line, over the top of the wheel's place,
  // so the line that says what happened stays readable while it shows.
  c.translate(0, kNotifierDrop);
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
      paintShopRows(c, ctl);
    }
  } else if (ctl.tint) {
    double r = std::min(w, h) / 4;
    c.fillRoundRect(0, 0, w, h, r, rgb(*ctl.tint));
  }
  for (const auto& ch : ctl.children()) paintControl(c, *ch, inner);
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

}  // namespace glintmoss
