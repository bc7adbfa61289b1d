// The pictures of power-ups, gift-shop items and help pages, each by its picture key.
#include "render/skin.hpp"
#include "render/skin_parts.hpp"

#include <functional>

namespace glintmoss {

using namespace skin_parts;

void Skin::paintPowerUpPicture(Canvas& c, const std::string& key, double w, double top) {
  const double cx = w / 2, cy = top + 44, R = 30;
  // Each power has a hue of the wheel's and a picture of its own.
  const std::uint32_t hue = key == "powerUp.freeVowel"   ? palette::cash3
                            : key == "powerUp.autoSolve" ? palette::cash2
                            : key == "powerUp.noLoss"    ? palette::cash4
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
  if (key == "powerUp.freeVowel") {
    // A vowel's tile with a gold price tag reading nothing to pay.
    miniTile(cx - 15, cy - 19, 30, 38, "A");
    c.fillCircle(cx + 15, cy + 13, 10, rgb(palette::gold));
    c.text("$", cx + 15, cy + 13.5, 13, FontWeight::Bold, kOnGold, TextAlign::Center);
    c.line(cx + 8, cy + 20, cx + 22, cy + 6, 2.5, rgb(0xD63A2F));
  } else if (key == "powerUp.autoSolve") {
    // A lightning bolt: two triangles meeting in the middle.
    c.fillPolygon({{cx + 7, cy - 23}, {cx - 13, cy + 4}, {cx + 2, cy + 4}}, kWhite);
    c.fillPolygon({{cx - 2, cy - 3}, {cx + 13, cy - 3}, {cx - 7, cy + 24}}, kWhite);
  } else if (key == "powerUp.noLoss") {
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
}

void Skin::paintPowerUpFace(Canvas& c, const Control& ctl, double top) {
  paintPowerUpPicture(c, ctl.picture, ctl.width, top);
  // The count as a badge: gold while there is one to use, grey at none.
  const Control* count = ctl.child("textBox");
  if (count && !count->text.empty()) {
    const double tw = c.measureText(count->text, count->fontSize, FontWeight::Bold);
    const double bh = std::min(count->height, 32.0);
    const double bw = std::max(bh, tw + 16);
    const double bx = count->x + count->width - bw, by = top + count->y + (count->height - bh) / 2;
    const bool none = count->value <= 0;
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

void Skin::paintShopPicture(Canvas& c, const std::string& key, const std::string& figure, double w,
                            double h) {
  const double cx = w / 2, cy = h / 2;
  // The power-up's own picture from its card, brought down to size.
  auto powerUp = [&](const char* picture, double x, double y, double scale) {
    c.save();
    c.translate(x, y);
    c.scale(scale, scale);
    c.translate(-40, -44);
    paintPowerUpPicture(c, picture, 80, 0);
    c.restore();
  };
  // Each kind of item: the hue of its square and what is drawn on it.
  struct ItemKind {
    const char* key;
    std::uint32_t hue;
    std::function<void()> draw;
  };
  const ItemKind kinds[] = {
      {"shop.wheelBonus", palette::cash4, [&] { miniWheel(c, cx, cy - 5, 21, 8, 2.5, 5); }},
      {"shop.extraLife", 0xB8324A, [&] { lifePicture(c, cx, cy - 6); }},
      {"shop.luckyCharm", 0x2E7D4F, [&] { cloverPicture(c, cx, cy - 6); }},
      {"shop.bonusTime", 0x3B5BA8, [&] { stopwatch(c, cx, cy - 4, 17); }},
      {"shop.crazyWheel", palette::respin, [&] { crazyWheelPicture(c, w, h); }},
      {"shop.respin", palette::respin, [&] { respinPicture(c, cx, cy); }},
      {"shop.freeVowel", 0x5B3FB0, [&] { powerUp("powerUp.freeVowel", cx, cy, 0.9); }},
      {"shop.letterFill", 0x5B3FB0, [&] { powerUp("powerUp.letterFill", cx, cy, 0.9); }},
      {"shop.noLoss", 0x5B3FB0, [&] { powerUp("powerUp.noLoss", cx, cy, 0.9); }},
      {"shop.autoSolve", 0x5B3FB0, [&] { powerUp("powerUp.autoSolve", cx, cy, 0.9); }},
      // A power-up earned sooner.
      {"shop.quickVowels", 0x4B3A8C,
       [&] {
         powerUp("powerUp.freeVowel", cx - 4, cy - 3, 0.72);
         sooner(c, w - 15, h - 14);
       }},
      {"shop.quickFills", 0x4B3A8C,
       [&] {
         powerUp("powerUp.letterFill", cx - 4, cy - 3, 0.72);
         sooner(c, w - 15, h - 14);
       }},
      {"shop.quickShields", 0x4B3A8C,
       [&] {
         powerUp("powerUp.noLoss", cx - 4, cy - 3, 0.72);
         sooner(c, w - 15, h - 14);
       }},
      {"shop.quickSolves", 0x4B3A8C,
       [&] {
         powerUp("powerUp.autoSolve", cx - 4, cy - 3, 0.72);
         sooner(c, w - 15, h - 14);
       }},
      {"shop.lifeBonus", 0xB8324A,
       [&] {
         lifePicture(c, cx, cy - 6);
         c.text("$", cx, cy - 5, 16, FontWeight::Bold, kWhite, TextAlign::Center);
       }},
      {"shop.vowelSale", palette::teal, [&] { vowelTile(c, cx); }},
  };
  const ItemKind* kind = nullptr;
  for (const ItemKind& k : kinds)
    if (key == k.key) kind = &k;
  // A rounded square in the hue of the item's kind, its picture, and the figure on a tag.
  const Color hue = rgb(kind ? kind->hue : palette::teal);
  c.fillRoundRect(0, 3, w, h, 14, rgb(0x000000, 70), 3);
  c.fillRoundRect(0, 0, w, h, 14, lighter(hue, 0.25));
  c.fillRoundRect(2, 2, w - 4, h - 4, 12, hue);
  c.fillRoundRect(4, 4, w - 8, (h - 8) * 0.45, 10, rgb(0xFFFFFF, 26));
  if (kind) kind->draw();
  if (!figure.empty()) tag(c, cx, h - 12, figure, rgb(palette::gold), kOnGold);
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
  const std::string& key = ctl.picture;
  const double w = ctl.width, h = ctl.height, cx = w / 2, cy = h / 2;
  const Color white = kWhite;
  // The pictures a help picture shows in a row, a line of its text each: a picture key, and
  // after a space the figure on its tag.
  std::vector<std::pair<std::string, std::string>> row;
  for (std::size_t from = 0; from < ctl.text.size();) {
    std::size_t end = ctl.text.find('\n', from);
    if (end == std::string::npos) end = ctl.text.size();
    const std::string line = ctl.text.substr(from, end - from);
    const std::size_t space = line.find(' ');
    row.emplace_back(line.substr(0, space),
                     space == std::string::npos ? std::string() : line.substr(space + 1));
    from = end + 1;
  }
  if (key == "help.board") {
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
  } else if (key == "help.wheel") {
    miniWheel(c, cx, cy, 46, 12, 4, 9);
    pill(c, cx - 130, cy, 96, "BUST", rgb(palette::bust), white);
    pill(c, cx + 130, cy, 96, "RESPIN", rgb(palette::respin), white);
  } else if (key == "help.lives") {
    livesPicture(c, cx, cy);
  } else if (key == "help.rounds") {
    roundsPicture(c, cx, cy);
  } else if (key == "help.envelopes") {
    for (int i = 0; i < 5; ++i) {
      Control env("e", Kind::Button);
      env.width = 62;
      env.height = 80;
      env.style = "envelope";
      c.save();
      c.translate(cx - 2 * 76 - 31 + i * 76, cy - 40);
      paintButtonFace(c, env, false);
      c.text(std::to_string(i + 1), 31, 58, 20, FontWeight::Bold, rgb(0x6A3D00), TextAlign::Center);
      c.restore();
    }
  } else if (key == "help.powerUps") {
    // The power-ups' pictures, centred in a row.
    const double mid = (static_cast<double>(row.size()) - 1) / 2;
    for (std::size_t i = 0; i < row.size(); ++i) {
      c.save();
      c.translate(cx + (static_cast<double>(i) - mid) * 96 - 40, cy - 44);
      paintPowerUpPicture(c, row[i].first, 80, 0);
      c.restore();
    }
  } else if (key == "help.giftShop") {
    // Items of the shop, centred in a row.
    const double mid = (static_cast<double>(row.size()) - 1) / 2;
    for (std::size_t i = 0; i < row.size(); ++i) {
      c.save();
      c.translate(cx + (static_cast<double>(i) - mid) * 80 - 32, cy - 32);
      paintShopPicture(c, row[i].first, row[i].second, 64, 64);
      c.restore();
    }
  } else if (key == "help.freePlay") {
    freePlayPicture(c, cx, cy);
  } else if (key == "help.keys") {
    keysPicture(c, cx, cy);
  }
}

}  // namespace glintmoss
