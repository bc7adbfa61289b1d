// Contrast: every text the skin paints, read against what it paints beneath it, at least 4.5:1,
// or 3:1 for large text. The rule, in stage units at the 480-wide stage: large text is 24 units
// and up, or 18.7 and up in bold; the ratio is (L1 + 0.05) / (L2 + 0.05) of the relative
// luminances of the text's colour (blended over its ground by its own alpha) and of the ground.
// Exempt, as inactive or passing: text drawn under a global alpha below 1 (the disabled look at
// 0.2, the rules' fades, a card on its way: what the skin draws at full alpha even while its
// control fades, as the countdown's figures, is checked), the captions of controls dimmed as
// inactive (the styles "idle" and "buyDear"), and text something is drawn over afterwards
// (behind a dialog's dim, a card).
//
// The game is played through its recorded games and the screens a player walks through, and
// every frame is painted through the skin onto a canvas that keeps what is drawn in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "headless/driver.hpp"
#include "render/canvas.hpp"
#include "render/skin.hpp"

using glintmoss::Canvas;
using glintmoss::Color;
using glintmoss::Control;
using glintmoss::FontWeight;
using glintmoss::Point;
using glintmoss::Skin;
using glintmoss::Stage;
using glintmoss::TextAlign;

namespace {

// Keeps every shape and text in the order drawn, in stage units, with the clip in force.
class OrderCanvas : public Canvas {
 public:
  struct Op {
    bool text = false;
    // Shapes: "rect" (round ones too) with four corners, "circle" with centre and radius,
    // "polygon"; texts: the run, its box's centre line and width.
    std::string what;
    std::vector<Point> pts;
    double r = 0;
    Color color;
    double alpha = 1;
    bool soft = false;
    std::string run;
    double size = 0, width = 0;
    FontWeight weight = FontWeight::Bold;
    bool turned = false;
    double clipX0 = -1e9, clipY0 = -1e9, clipX1 = 1e9, clipY1 = 1e9;
  };
  std::vector<Op> ops;

  void fillRect(double x, double y, double w, double h, Color c) override {
    shape("rect", {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, 0, c, false);
  }
  void fillRoundRect(double x, double y, double w, double h, double, Color c,
                     double soft) override {
    shape("rect", {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, 0, c, soft > 0);
  }
  void fillCircle(double cx, double cy, double r, Color c, double soft) override {
    shape("circle", {{cx, cy}}, r * std::hypot(s_.t.a, s_.t.b), c, soft > 0);
  }
  void fillPolygon(const std::vector<Point>& pts, Color c) override {
    shape("polygon", pts, 0, c, false);
  }
  void line(double, double, double, double, double, Color) override {}
  void text(const std::string& s, double x, double y, double size, FontWeight w, Color c,
            TextAlign a) override {
    Op op = base();
    op.text = true;
    op.run = s;
    op.size = size;
    op.weight = w;
    op.color = c;
    const double width = measureText(s, size, w);
    const double left = a == TextAlign::Left ? x : a == TextAlign::Right ? x - width : x - width / 2;
    op.pts = {map({left, y}), map({left + width / 2, y}), map({left + width, y})};
    op.width = width * std::hypot(s_.t.a, s_.t.b);
    op.turned = !s_.t.axisAligned();
    ops.push_back(std::move(op));
  }
  double measureText(const std::string& s, double size, FontWeight) override {
    return static_cast<double>(s.size()) * size * 0.6;
  }
  void clipRect(double x, double y, double w, double h) override {
    const Point a = map({x, y}), b = map({x + w, y + h});
    s_.cx0 = std::max(s_.cx0, std::min(a.x, b.x));
    s_.cy0 = std::max(s_.cy0, std::min(a.y, b.y));
    s_.cx1 = std::min(s_.cx1, std::max(a.x, b.x));
    s_.cy1 = std::min(s_.cy1, std::max(a.y, b.y));
  }
  void setAlpha(double a) override { s_.alpha = a; }
  double alpha() const override { return s_.alpha; }
  void save() override { stack_.push_back(s_); }
  void restore() override {
    s_ = stack_.back();
    stack_.pop_back();
  }
  void translate(double dx, double dy) override {
    s_.t.e += s_.t.a * dx + s_.t.c * dy;
    s_.t.f += s_.t.b * dx + s_.t.d * dy;
  }
  void scale(double sx, double sy) override {
    s_.t.a *= sx, s_.t.b *= sx, s_.t.c *= sy, s_.t.d *= sy;
  }
  void rotate(double r) override {
    const double cs = std::cos(r), sn = std::sin(r);
    const glintmoss::Transform o = s_.t;
    s_.t.a = o.a * cs + o.c * sn, s_.t.b = o.b * cs + o.d * sn;
    s_.t.c = -o.a * sn + o.c * cs, s_.t.d = -o.b * sn + o.d * cs;
  }

 private:
  struct State {
    glintmoss::Transform t;
    double alpha = 1;
    double cx0 = -1e9, cy0 = -1e9, cx1 = 1e9, cy1 = 1e9;
  };
  Point map(Point p) const {
    return {s_.t.a * p.x + s_.t.c * p.y + s_.t.e, s_.t.b * p.x + s_.t.d * p.y + s_.t.f};
  }
  Op base() const {
    Op op;
    op.alpha = s_.alpha;
    op.clipX0 = s_.cx0, op.clipY0 = s_.cy0, op.clipX1 = s_.cx1, op.clipY1 = s_.cy1;
    return op;
  }
  void shape(const char* what, std::vector<Point> pts, double r, Color c, bool soft) {
    Op op = base();
    op.what = what;
    for (Point& p : pts) p = map(p);
    op.pts = std::move(pts);
    op.r = r;
    op.color = c;
    op.soft = soft;
    ops.push_back(std::move(op));
  }
  State s_;
  std::vector<State> stack_;
};

bool inClip(const OrderCanvas::Op& op, Point p) {
  return p.x >= op.clipX0 && p.x <= op.clipX1 && p.y >= op.clipY0 && p.y <= op.clipY1;
}

bool covers(const OrderCanvas::Op& op, Point p) {
  if (op.text || !inClip(op, p)) return false;
  if (op.what == "circle") return std::hypot(p.x - op.pts[0].x, p.y - op.pts[0].y) <= op.r;
  // Convex outlines, either winding.
  int sign = 0;
  for (std::size_t i = 0; i < op.pts.size(); ++i) {
    const Point& a = op.pts[i];
    const Point& b = op.pts[(i + 1) % op.pts.size()];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::abs(cross) < 1e-9) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return op.pts.size() >= 3;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb over(Rgb under, Color c, double alpha) {
  const double a = c.a / 255.0 * alpha;
  return {under.r + (c.r - under.r) * a, under.g + (c.g - under.g) * a,
          under.b + (c.b - under.b) * a};
}

double luminance(Rgb c) {
  const auto lin = [](double v) {
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double ratio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground under a point as painted before op `upTo`.
Rgb groundAt(const std::vector<OrderCanvas::Op>& ops, std::size_t upTo, Point p) {
  std::size_t from = 0;
  for (std::size_t i = upTo; i-- > 0;) {
    const auto& op = ops[i];
    if (covers(op, p) && op.color.a == 255 && op.alpha >= 0.999 && !op.soft) {
      from = i;
      break;
    }
  }
  Rgb c;
  for (std::size_t i = from; i < upTo; ++i)
    if (covers(ops[i], p)) c = over(c, ops[i].color, ops[i].alpha);
  return c;
}

std::string hex(Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c.r)),
                static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)));
  return buf;
}

// The control a run of text came from: a visible one whose text holds the run, around it.
struct Source {
  const Control* control = nullptr;
  std::string buttonStyle;
};

void findSource(const Control& c, const std::string& button, const std::string& run, Point at,
                Source& found) {
  if (!c.visible) return;
  const std::string btn = c.kind() == glintmoss::Kind::Button ? c.style : button;
  if (!c.text.empty() && c.text.find(run) != std::string::npos) {
    const double x = c.stageX(), y = c.stageY();
    const double w = c.width * c.stageScaleX(), h = c.height * c.stageScaleY();
    if (at.x >= x - 8 && at.x <= x + w + 8 && at.y >= y - 8 && at.y <= y + h + 8) {
      found = Source{&c, btn};
    }
  }
  for (const auto& ch : c.children()) findSource(*ch, btn, run, at, found);
}

struct Finding {
  double worst = 1e9;
  std::string example;
};

class ContrastCheck {
 public:
  void look(const Stage& stage) {
    OrderCanvas canvas;
    skin_.paint(canvas, stage, 0);
    const auto& ops = canvas.ops;
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const auto& op = ops[i];
      if (!op.text || op.alpha < 0.999 || op.color.a == 0) continue;
      const Point mid = op.pts[1];
      if (!inClip(op, mid) || mid.x < 0 || mid.x > stage.width() || mid.y < 0 ||
          mid.y > stage.height())
        continue;
      // Something drawn over it afterwards: it is behind a dim or a card.
      bool covered = false;
      for (std::size_t k = i + 1; k < ops.size() && !covered; ++k)
        covered = covers(ops[k], mid) && ops[k].color.a * ops[k].alpha >= 60 && !ops[k].soft;
      if (covered) continue;
      Source src;
      const Control* screen = stage.showingScreen();
      if (screen) findSource(*screen, "", op.run, mid, src);
      findSource(stage.overlay(), "", op.run, mid, src);
      if (src.buttonStyle == "idle" || src.buttonStyle == "buyDear") continue;
      const bool large = op.size >= 24 || (op.size >= 18.7 && op.weight == FontWeight::Bold);
      const double need = large ? 3.0 : 4.5;
      double worst = 1e9;
      Rgb worstGround, worstInk;
      const std::vector<Point> at = op.turned ? std::vector<Point>{mid} : op.pts;
      for (std::size_t k = 0; k < at.size(); ++k) {
        // The ends stand just inside the run.
        Point p = at[k];
        if (k == 0) p.x += std::min(op.size * 0.3, op.width / 4);
        if (k == 2) p.x -= std::min(op.size * 0.3, op.width / 4);
        const Rgb ground = groundAt(ops, i, p);
        const Rgb ink = over(ground, op.color, 1);
        const double r = ratio(ink, ground);
        if (r < worst) worst = r, worstGround = ground, worstInk = ink;
      }
      ++checked_;
      if (worst >= need) continue;
      const std::string who = src.control ? src.control->path() + " (" + src.control->style + ")"
                                          : std::string("(drawn by the skin)");
      std::ostringstream key;
      key << who.substr(who.find('(')) << " " << hex(worstInk) << " on " << hex(worstGround)
          << " size " << op.size << (op.weight == FontWeight::Bold ? " bold" : "");
      Finding& f = failures_[key.str()];
      if (worst < f.worst) {
        f.worst = worst;
        std::ostringstream ex;
        ex << who << " \"" << op.run << "\" " << std::round(worst * 100) / 100 << ":1, needs "
           << need;
        f.example = ex.str();
      }
    }
  }
  std::string report() const {
    std::string out;
    for (const auto& [key, f] : failures_) out += "  " + key + ": " + f.example + "\n";
    return out;
  }
  std::size_t checked() const { return checked_; }

 private:
  Skin skin_{false};
  std::map<std::string, Finding> failures_;
  std::size_t checked_ = 0;
};

std::vector<std::string> scriptLines(const std::string& file, std::uint64_t& seed) {
  std::ifstream in(file);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# seed ", 0) == 0) seed = std::stoull(line.substr(7));
    if (line.empty() || line[0] == '#') continue;
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST(Contrast, EveryTextTheGameShowsStandsOutFromItsGround) {
  ContrastCheck check;
  // The recorded games: whole arcade games, the bonus round won and lost, free play, power ups,
  // the advert, the menus, the pause.
  const std::string dir = GLINTMOSS_RECORDED_DIR;
  std::vector<std::string> scripts;
  for (const char* name :
       {"arcade_bankrupt_vowel", "arcade_natural_a", "arcade_natural_b", "arcade_out_of_lives",
        "arcade_power_ups", "arcade_respin_chain", "arcade_wheelpos17_crazy",
        "continue_after_restart", "free_play_rounds", "menus_tour", "pause_mid_spin"})
    scripts.push_back(dir + "/" + name + ".script");
  for (const std::string& file : scripts) {
    std::uint64_t seed = 1;
    const std::vector<std::string> lines = scriptLines(file, seed);
    EXPECT_FALSE(lines.empty()) << file;
    glintmoss::Driver::Options opts;
    opts.seed = seed;
    glintmoss::Driver d(opts);
    for (const std::string& line : lines) {
      d.handle(line);
      check.look(d.device().stage);
    }
  }
  // The pages of help, the shop and the apps, the statistics, options and the reset.
  {
    glintmoss::Driver d(glintmoss::Driver::Options{});
    std::vector<std::string> walk = {"tapcaption HELP"};
    for (int i = 0; i < 12; ++i) walk.emplace_back("tap nextBtn");
    for (const char* line :
         {"tap closeBtn", "tapcaption GIFT SHOP", "tap nextBtn", "tap nextBtn", "tap nextBtn",
          "tap nextBtn", "tap closeBtn", "tapcaption STATISTICS", "tap closeBtn",
          "tapcaption OPTIONS", "tap resetBtn", "tap btn02", "tap closeBtn", "tapcaption MORE APPS",
          "tap nextBtn", "tap nextBtn", "tap nextBtn", "tap closeBtn"})
      walk.emplace_back(line);
    for (const std::string& line : walk) {
      EXPECT_NE(d.handle(line).find("\"ok\":true"), std::string::npos) << line;
      d.handle("wait 1200");
      check.look(d.device().stage);
    }
  }
  EXPECT_GT(check.checked(), 1000u);
  EXPECT_EQ(check.report(), "") << "texts below their contrast:\n" << check.report();
}
