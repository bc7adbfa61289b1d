// The board: its tiles, the night-blue background behind every screen, and the opening title card.
#include "render/skin.hpp"
#include "render/skin_parts.hpp"

namespace glintmoss {

using namespace skin_parts;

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

void Skin::paintTile(Canvas& c, const Control& ctl) {
  int look = ctl.look();
  TileFlash& fl = tiles_[&ctl];
  // A letter typed into solve entry that the check accepts turns up like a revealed one.
  const bool entered = ctl.style == "entered";
  const bool accepted = fl.entered && !entered && look == 2 && !ctl.text.empty() &&
                        ctl.value == fl.wrongs && now_ - fl.wrongAt >= kWrongMs;
  fl.entered = entered && look == 2;
  if (moving() && ((fl.look == 1 && look == 2) || accepted)) {
    // Tiles turned up together (a solve, a letter found several times) pop in turn, a beat
    // apart, in reading order.
    if (now_ != revealBatchAt_) {
      revealBatchAt_ = now_;
      revealBatch_ = 0;
    }
    fl.since = now_ + kTurnBeatMs * revealBatch_++;
    fl.fromEntry = accepted;
  }
  fl.look = look;
  if (ctl.value != fl.wrongs) {
    if (fl.seen && ctl.value > fl.wrongs) fl.wrongAt = now_;
    fl.wrongs = ctl.value;
  }
  fl.seen = true;
  Color face = ctl.tint ? rgb(*ctl.tint) : kWhite;
  if (animate_ && ctl.style == "entered" && now_ - fl.wrongAt < kWrongMs) {
    // A wrong answer: the entry shakes from side to side, dying away, tinted red.
    const double t = (now_ - fl.wrongAt) / kWrongMs;
    const double dx = reduced_ ? 0 : 6 * std::sin(t * 6 * kPi) * (1 - t);
    c.save();
    c.translate(dx, 0);
    paintTileFace(c, ctl, mix(rgb(0xFF9A9A), face, t * t));
    c.restore();
    return;
  }
  if (moving() && look == 2) {
    // A letter just revealed glows gold for a moment (drawn afresh while it fades).
    double t = (now_ - fl.since) / kFlashMs;
    if (t < 0 && !fl.fromEntry) {  // not its turn yet: still face down
      paintTileBack(c, ctl.width, ctl.height);
      return;
    }
    if (t >= 0 && t < 1) {
      // It pops up larger and settles, gold fading to its face.
      const double k = std::clamp(t * kFlashMs / 180, 0.0, 1.0);
      const double s = 1 + 0.22 * std::sin(k * kPi);
      c.save();
      c.translate(ctl.width / 2, ctl.height / 2);
      c.scale(s, s);
      c.translate(-ctl.width / 2, -ctl.height / 2);
      paintTileFace(c, ctl, mix(rgb(palette::gold), face, t * t));
      c.restore();
      return;
    }
  }
  std::string key = "tile";
  pictureKey(ctl, key);
  c.picture(key, -2, -2, ctl.width + 4, ctl.height + 6, [&] { paintTileFace(c, ctl, face); });
}

void Skin::paintTileBack(Canvas& c, double w, double h) {
  const double r = std::min(6.0, std::min(w, h) / 5);
  c.fillRoundRect(0, 2.5, w, h, r, rgb(0x0B5E4E));  // the tile's lower edge
  c.fillRoundRect(0, 0, w, h, r, rgb(palette::tealRim));
  c.fillRoundRect(1.5, 1.5, w - 3, h - 3, r - 1, rgb(palette::teal));
  c.fillRoundRect(3, 3, w - 6, (h - 6) * 0.42, r - 2, rgb(0xFFFFFF, 28));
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
  if (look == 1) {  // face down
    paintTileBack(c, w, h);
    return;
  }
  // Face up: white with a dark letter.
  const bool entered = ctl.style == "entered";
  if (entered && face == kWhite) face = rgb(0xE6EEFF);  // (a wrong answer brings its own)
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

void Skin::paintLivesMeter(Canvas& c, const Control& t, double textWidth) {
  // The lives left as pips, left of the text: the most seen since the lives last rose, lit
  // for those left; the one just lost bursts red and shrinks to an empty socket.
  int lives = 0;
  const std::size_t colon = t.text.rfind(' ');
  if (colon != std::string::npos) lives = std::atoi(t.text.c_str() + colon + 1);
  LivesMeter& m = lives_[&t];
  if (m.lives >= 0 && lives < m.lives) m.lostAt = now_;
  if (m.lives < 0 || lives > m.most || lives > m.lives) m.most = lives;
  m.lives = lives;
  const int pips = std::clamp(m.most, 0, 12);
  if (pips <= 0) return;
  const double right = (t.align == Control::Align::Right ? t.width : t.width / 2 + textWidth / 2) -
                       textWidth - 8;
  const double step = std::min(9.0, (right - 2) / pips), rad = std::min(3.4, step * 0.4);
  const double cy = t.height / 2 + 0.5;
  const double since = moving() ? now_ - m.lostAt : 1e9;
  for (int i = 0; i < pips; ++i) {
    const double cx = right - (pips - 1 - i) * step - rad;
    if (i < lives) {
      c.fillCircle(cx, cy, rad + 1.5, rgb(0x5BE37D, 50), 2);
      c.fillCircle(cx, cy, rad, rgb(0x5BE37D));
    } else {
      c.fillCircle(cx, cy, rad, rgb(0xFFFFFF, 40));
      if (i == lives && since < kLifeLostMs) {
        const double k = since / kLifeLostMs;
        c.fillCircle(cx, cy, rad * (1 + 2.2 * k), rgb(0xFF3B30, static_cast<std::uint8_t>(200 * (1 - k))),
                     3);
        c.fillCircle(cx, cy, rad * (1.4 - 0.4 * k), rgb(0xFF5A4F).withAlpha(1 - k * k));
      }
    }
  }
}

// The tile solve entry fills next: a gold outline inside its rim and a caret at its foot.
void Skin::paintNextTileMark(Canvas& c, double w, double h, double r) {
  const Color gold = rgb(palette::gold);
  c.fillRoundRect(1, 1, w - 2, h - 2.5, r - 0.5, gold);
  c.fillRoundRect(4, 4, w - 8, h - 8.5, std::max(1.0, r - 3), kWhite);
  c.fillRoundRect(w / 2 - 7, h - 13, 14, 3.5, 1.5, rgb(0xE0A526));
}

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
