// The skin's frame: the stage painted control by control, each kind handed to its painter (the
// other skin_*.cpp files), and the keys under which painted pictures are kept.
#include "render/skin.hpp"

#include "render/skin_parts.hpp"

namespace glintmoss {

using namespace skin_parts;

Color mix(Color a, Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

namespace {

// The first child of `parent` in `style`, or null.
const Control* childOfStyle(const Control& parent, const char* style) {
  for (const auto& ch : parent.children())
    if (ch->style == style) return ch.get();
  return nullptr;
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
  stageW_ = stage.width();
  stageH_ = stage.height();
  c.save();
  c.clipRect(0, 0, stage.width(), stage.height());
  const Control* screen = stage.showingScreen();
  // A screen's own background covers the stage; without one the night blue does.
  const Control* bg = screen ? childOfStyle(*screen, "background") : nullptr;
  const bool covered = bg && bg->visible && bg->opacity >= 1 && screen->opacity >= 1 &&
                       bg->x <= 0 && bg->y <= 0 && bg->width >= stage.width() &&
                       bg->height >= stage.height();
  if (!covered) c.fillRect(0, 0, stage.width(), stage.height(), rgb(palette::night));
  Frame root;
  if (screen) paintControl(c, *screen, root);
  if (moving() && now_ - bustAt_ >= 0 && now_ - bustAt_ < kBustFlashMs) {
    // A bust: a red flash over the stage, bright at once and dying away, its edges darkest.
    const double k = (now_ - bustAt_) / kBustFlashMs;
    const double a = (1 - k) * (1 - k);
    c.fillRect(0, 0, stage.width(), stage.height(), rgb(0xE0282A).withAlpha(0.42 * a));
    c.fillRect(0, 0, stage.width(), stage.height(), rgb(0xFFFFFF).withAlpha(0.25 * a * (k < 0.12)));
  }
  paintControl(c, stage.overlay(), root);
  c.restore();
  if (layouts_.size() > 2048) layouts_.clear();
}

void Skin::paintBannerStrip(Canvas& c, const Stage& stage) {
  // The advert banner alone, as it shows over the opening title card.
  if (const Control* banner = childOfStyle(stage.overlay(), "banner")) {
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
  stageW_ = stage.width();
  stageH_ = stage.height();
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

bool Skin::blocksPlay(const Control& ctl, const Frame& f) const {
  // The results card holds play up too: what takes no taps under it (the solve row left in
  // place) is dimmed with the rest.
  return ctl.kind() == Kind::Panel && (ctl.style == "dialog" || ctl.style == "results") &&
         ctl.visible && f.alpha * ctl.opacity > 0.003 && ctl.shownByParentLook() &&
         !offStage(f.ox + ctl.x * f.sx, f.oy + ctl.y * f.sy, ctl.width * f.sx * ctl.scaleX,
                   ctl.height * f.sy * ctl.scaleY, stageW_, stageH_);
}

void Skin::paintDimmer(Canvas& c, const Control& parent, const Frame& inner, std::size_t before) {
  const double sx = std::abs(inner.sx) < 1e-6 ? 1 : inner.sx;
  const double sy = std::abs(inner.sy) < 1e-6 ? 1 : inner.sy;
  // The dim fades with its card and deepens as it slides onto the stage.
  const Control& card = *parent.children()[before];
  const double top = inner.oy + card.y * inner.sy, tall = std::abs(card.height * inner.sy);
  const double onStage =
      tall > 1 ? std::clamp(std::min((stageH_ - top) / tall, (top + tall) / tall), 0.0, 1.0) : 1.0;
  c.save();
  c.setAlpha(inner.alpha * card.opacity * onStage);
  c.fillRect(-inner.ox / sx, -inner.oy / sy, stageW_ / sx, stageH_ / sy, rgb(0x000000, 128));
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
  // The bonus countdown's fade is drawn as a pulse over a clock that always shows.
  const bool clock = ctl.kind() == Kind::Text && startsWith(ctl.style, "countdown");
  if (alpha <= 0.003 && !(clock && f.alpha > 0.003)) return;
  const double sx = f.sx * ctl.scaleX, sy = f.sy * ctl.scaleY;
  if (std::abs(sx) < 1e-6 || std::abs(sy) < 1e-6) return;
  if (f.cull && ctl.width > 0 && ctl.height > 0 &&
      !(ctl.kind() == Kind::Wheel && wheelMarksShow(ctl)) &&
      offStage(f.ox + ctl.x * f.sx, f.oy + ctl.y * f.sy, ctl.width * sx, ctl.height * sy, stageW_,
               stageH_))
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
      if (hover_ == &ctl && pressed_ != &ctl && ctl.takesTaps) {
        // Under the mouse: a light over the face and a gold edge.
        c.fillRoundRect(-2, -2, ctl.width + 4, ctl.height + 4, 12, rgb(palette::gold, 110), 3);
        c.fillRoundRect(0, 0, ctl.width, ctl.height - 4, 10, rgb(0xFFFFFF, 34));
      }
      paintBoughtSparkle(c, ctl);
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
      pieceAt_ = {f.ox + (ctl.x + ctl.width * ctl.scaleX / 2) * f.sx,
                  f.oy + (ctl.y + ctl.height * ctl.scaleY / 2) * f.sy};
      paintImage(c, ctl);
      break;
    case Kind::Group:
      break;
  }
  if (children) paintChildren(c, ctl, f);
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
  out += c.picture;
  out += '|';
  out += c.text;
  for (const auto& ch : c.children()) pictureKey(*ch, out);
}

void Skin::paintImage(Canvas& c, const Control& ctl) {
  const std::string& s = ctl.style;
  if (s == "background") return paintBackground(c, ctl);
  if (s == "shopItem") {
    std::string key = "shopItem";
    pictureKey(ctl, key);
    c.picture(key, -4, -4, ctl.width + 8, ctl.height + 10,
              [&] { paintShopPicture(c, ctl.picture, ctl.text, ctl.width, ctl.height); });
    return;
  }
  if (s == "helpPicture") {
    std::string key = "helpPicture";
    pictureKey(ctl, key);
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
  if (ctl.tint) paintPiece(c, ctl);
}

}  // namespace glintmoss
