// What the skin paints for the display conventions of the game, checked on a recording canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "recording_canvas.hpp"
#include "stage_tree.hpp"
#include "render/skin.hpp"
#include "render/text_layout.hpp"

using glintmoss::Color;
using glintmoss::Control;
using glintmoss::FontWeight;
using glintmoss::Kind;
using glintmoss::Point;
using glintmoss::Skin;
using glintmoss::Stage;
using glintmoss::testing::inside;
using glintmoss::testing::RecordingCanvas;
using glintmoss::testing::StageTree;

namespace {

Control& makeWheel(StageTree& t) {
  Control& w = t.add(*t.root, "wheel", Kind::Wheel, 70, 360, 340, 340);
  for (int i = 1; i <= 18; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "slot%02d", i);
    Control& s = t.add(w, name, Kind::Group, 0, 0, 0, 0);
    s.setLook(1);
    s.text = std::string("$") + std::to_string(100 + 5 * i);
  }
  return w;
}

// The opaque wedge colour at a stage point: the last opaque polygon drawn there.
std::optional<Color> wedgeAt(const RecordingCanvas& c, Point p) {
  std::optional<Color> found;
  // Shapes are scanned in the order they were recorded and a later hit replaces an earlier one, so
  // the topmost wedge wins. Three-point polygons and translucent ones are passed over, and the
  // result stays empty if nothing else covers the point.
  for (const auto& s : c.shapes)
    if (s.what == "polygon" && s.color.a == 255 && s.points.size() > 3 && inside(s.points, p))
      found = s.color;
  return found;
}

const Color kBust = Color::rgb(0x000000), kRespin = Color::rgb(glintmoss::palette::respin),
            kIncrease = Color::rgb(0x006600), kDecrease = Color::rgb(0x990000);

}  // namespace

TEST(SkinWheel, TheWedgeUnderThePointerIsTheSlotTheValueNames) {
  struct Case {
    int value;
    int kind;
    Color colour;
  };
  const Case cases[] = {
      {0, 2, kBust}, {5, 3, kRespin}, {11, 4, kIncrease}, {17, 5, kDecrease}, {9, 2, kBust}};
  for (const Case& k : cases) {
    StageTree t;
    Control& wheel = makeWheel(t);
    char name[24];
    std::snprintf(name, sizeof name, "slot%02d", k.value + 1);
    wheel.child(name)->setLook(k.kind);
    wheel.value = k.value;
    RecordingCanvas canvas;
    Skin skin(false);
    skin.paint(canvas, t.stage, 0);
    // Just below the pointer, halfway down to the hub.
    auto c = wedgeAt(canvas, Point{240, 532 - 100});
    ASSERT_TRUE(c.has_value()) << k.value;
    EXPECT_EQ(*c, k.colour) << "value " << k.value;
    // The wedges beside it are cash slots, not that kind.
    auto left = wedgeAt(canvas, Point{240 - 60, 532 - 100});
    ASSERT_TRUE(left.has_value());
    EXPECT_NE(*left, k.colour);
    EXPECT_EQ(canvas.depth(), 0u);  // every save was restored
  }
}

TEST(SkinWheel, CashWedgesAlternateFourHuesAndShowTheirAmounts) {
  StageTree t;
  Control& wheel = makeWheel(t);
  wheel.child("slot01")->text = "$525";
  wheel.child("slot02")->setLook(2);
  RecordingCanvas canvas;
  Skin(false).paint(canvas, t.stage, 0);
  EXPECT_TRUE(canvas.hasText("$525"));
  EXPECT_TRUE(canvas.hasText("BUST"));
  EXPECT_FALSE(canvas.hasText("$110"));  // slot02 is the bust slot now, its amount unused
  int hues[4] = {0, 0, 0, 0};
  const std::uint32_t cash[4] = {glintmoss::palette::cash1, glintmoss::palette::cash2,
                                 glintmoss::palette::cash3, glintmoss::palette::cash4};
  for (const auto& s : canvas.shapes)
    for (int i = 0; i < 4; ++i)
      if (s.what == "polygon" && s.color == Color::rgb(cash[i])) ++hues[i];
  for (int i = 0; i < 4; ++i) EXPECT_GE(hues[i], 4) << i;  // 17 cash slots over four hues
}

TEST(SkinWheel, TurnsSmoothlyTowardTheSlotAndSettles) {
  StageTree t;
  Control& wheel = makeWheel(t);
  Skin skin(true);
  RecordingCanvas canvas;
  wheel.value = 3;
  skin.paint(canvas, t.stage, 0);
  EXPECT_DOUBLE_EQ(skin.wheelShownSlot(wheel), 3);
  // The first tick after a rest turns one slot over a fast tick's time.
  wheel.value = 4;
  skin.paint(canvas, t.stage, 1000);
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 3, 1e-9);
  skin.paint(canvas, t.stage, 1037.5);
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 3.5, 0.02);
  skin.paint(canvas, t.stage, 1075);
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 4, 1e-9);
  // Later ticks take as long as the ticks come: this one 200 ms after the last.
  wheel.value = 5;
  skin.paint(canvas, t.stage, 1200);
  skin.paint(canvas, t.stage, 1300);
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 4.5, 0.02);
  // Past the last slot it goes on forward, not back round the wheel.
  wheel.value = 17;
  skin.paint(canvas, t.stage, 1400);  // a jump: shown at once
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 17, 1e-9);
  wheel.value = 0;
  skin.paint(canvas, t.stage, 1500);  // 100 ms after the jump
  skin.paint(canvas, t.stage, 1550);
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 17.5, 0.02);
  // And it settles where the game stopped.
  skin.paint(canvas, t.stage, 3000);
  EXPECT_NEAR(skin.wheelShownSlot(wheel), 0, 1e-9);
}

TEST(SkinButtons, CaptionAndDimmedLookFollowTheControl) {
  StageTree t;
  Control& group = t.add(*t.root, "group", Kind::Group, 0, 0, 480, 800);
  group.opacity = 0.5;
  Control& gold = t.button(group, "play", 100, 100, "PLAY", "gold");
  gold.opacity = 0.2;
  Control& own = t.add(*t.root, "own", Kind::Button, 100, 300, 120, 56);
  own.text = "OWN TEXT";
  RecordingCanvas canvas;
  Skin(false).paint(canvas, t.stage, 0);
  const auto* caption = canvas.run("PLAY");
  ASSERT_NE(caption, nullptr);
  EXPECT_NEAR(caption->alpha, 0.1, 1e-9);
  EXPECT_EQ(caption->color, Color::rgb(0x2A1C00));  // dark text on gold
  bool face = false;
  for (const auto& s : canvas.shapes)
    if (s.color == Color::rgb(0xFFC83D)) {
      face = true;
      EXPECT_NEAR(s.alpha, 0.1, 1e-9);
    }
  EXPECT_TRUE(face);
  ASSERT_NE(canvas.run("OWN TEXT"), nullptr);
  EXPECT_EQ(canvas.run("OWN TEXT")->color, Color::rgb(0xFFFFFF));
}

TEST(SkinButtons, APowerUpCardIsPaintedByItsPictureKeyWhateverItsName) {
  // What a card shows, shape by shape, for a picture key on a card of a given name.
  auto drawn = [](const std::string& name, const std::string& picture) {
    StageTree t;
    Control& card = t.add(*t.root, name, Kind::Button, 16, 372, 216, 148);
    card.style = "power";
    card.picture = picture;
    RecordingCanvas canvas;
    Skin(false).paint(canvas, t.stage, 0);
    std::string out;
    for (const auto& s : canvas.shapes)
      out += s.what + std::to_string(s.color.r) + std::to_string(s.color.g) + " ";
    for (const auto& r : canvas.runs) out += r.text + " ";
    return out;
  };
  const std::string keys[] = {"powerUp.freeVowel", "powerUp.letterFill", "powerUp.noLoss",
                              "powerUp.autoSolve"};
  std::set<std::string> pictures;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    // The name tells nothing: a card named for another power shows the key's picture.
    EXPECT_EQ(drawn("freeVowelBtn", key), drawn("anyCard", key));
    pictures.insert(drawn("card", key));
  }
  EXPECT_EQ(pictures.size(), 4u);
}

TEST(SkinButtons, APressedButtonIsDrawnPressedInAndTheFocusIsRinged) {
  StageTree t;
  Control& b = t.button(*t.root, "spinBtn", 100, 100, "SPIN", "gold");
  RecordingCanvas up, down, focused;
  Skin skin(false);
  skin.paint(up, t.stage, 0);
  skin.setPressed(&b);
  skin.paint(down, t.stage, 0);
  skin.setPressed(nullptr);
  skin.setFocus(&b);
  skin.paint(focused, t.stage, 0);
  ASSERT_TRUE(up.run("SPIN") && down.run("SPIN"));
  EXPECT_GT(down.run("SPIN")->at.y, up.run("SPIN")->at.y + 1);
  // The ring is a gold shape larger than the button, drawn before it.
  bool ring = false;
  for (const auto& s : focused.shapes)
    if (s.color == Color::rgb(0xFFC83D) && s.points[0].x < 100 && s.points[2].x > 220) ring = true;
  EXPECT_TRUE(ring);
}

TEST(SkinLooks, OnlyTheChildrenOfTheShownLookArePainted) {
  StageTree t;
  Control& panel = t.add(*t.root, "gameOverBox", Kind::Panel, 24, 330, 432, 456);
  const char* words[3] = {"ONE", "TWO", "THREE"};
  for (int i = 0; i < 3; ++i) {
    Control& look = t.add(panel, "look" + std::to_string(i + 1), Kind::Group, 0, 0, 432, 456);
    t.add(look, "headline", Kind::Text, 16, 14, 400, 36).text = words[i];
  }
  t.add(panel, "always", Kind::Text, 16, 60, 400, 30).text = "ALWAYS";
  for (int shown = 1; shown <= 3; ++shown) {
    panel.setLook(shown);
    RecordingCanvas canvas;
    Skin(false).paint(canvas, t.stage, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(canvas.hasText(words[i]), i + 1 == shown) << shown;
    ASSERT_TRUE(canvas.hasText("ALWAYS"));
    // Text on a white card is dark.
    EXPECT_EQ(canvas.run("ALWAYS")->color, Color::rgb(0x1B2233));
  }
}

TEST(SkinLooks, HiddenAndOutOfViewControlsPaintNothing) {
  StageTree t;
  t.button(*t.root, "hidden", 10, 100, "HIDDEN").visible = false;
  t.button(*t.root, "below", 10, 950, "BELOW");  // slid out of view
  Control& g = t.add(*t.root, "g", Kind::Group, 0, 0, 480, 800);
  g.visible = false;
  t.button(g, "inner", 10, 300, "INNER");
  t.button(*t.root, "seen", 10, 500, "SEEN");
  RecordingCanvas canvas;
  Skin(false).paint(canvas, t.stage, 0);
  EXPECT_FALSE(canvas.hasText("HIDDEN"));
  EXPECT_FALSE(canvas.hasText("BELOW"));
  EXPECT_FALSE(canvas.hasText("INNER"));
  EXPECT_TRUE(canvas.hasText("SEEN"));
}

TEST(SkinTiles, EachLookHasItsPicture) {
  struct Case {
    const char* look;
    std::uint32_t face;
    bool letter;
  };
  const Case cases[] = {
      {"hide", 0x1FA58A, false}, {"show", 0xFFFFFF, true}, {"space", 0x16244A, false}};
  for (const Case& k : cases) {
    StageTree t;
    Control& tile = t.add(*t.root, "tile01", Kind::Tile, 13, 158, 36, 48);
    tile.defineLook("hide", 1);
    tile.defineLook("show", 2);
    tile.defineLook("space", 3);
    ASSERT_TRUE(tile.setLook(k.look));
    tile.text = "W";
    tile.fontSize = 32;
    RecordingCanvas canvas;
    Skin(false).paint(canvas, t.stage, 0);
    bool face = false;
    for (const auto& s : canvas.shapes)
      if (s.color == Color::rgb(k.face) && inside(s.points, Point{31, 182})) face = true;
    EXPECT_TRUE(face) << k.look;
    EXPECT_EQ(canvas.hasText("W"), k.letter) << k.look;
    if (k.letter) {
      EXPECT_EQ(canvas.run("W")->color, Color::rgb(0x111827));
    }
  }
}

TEST(SkinTiles, ARevealedLetterFlashesGoldThenSettlesWhite) {
  StageTree t;
  Control& tile = t.add(*t.root, "tile01", Kind::Tile, 13, 158, 36, 48);
  tile.text = "A";
  tile.setLook(1);
  Skin skin(true);
  RecordingCanvas a, b, c;
  skin.paint(a, t.stage, 0);
  tile.setLook(2);
  skin.paint(b, t.stage, 10);
  skin.paint(c, t.stage, 2000);
  auto faceAt = [](const RecordingCanvas& rc) {
    Color last{};
    for (const auto& s : rc.shapes)
      if (s.what == "round" && inside(s.points, Point{31, 182}) && s.color.a == 255) last = s.color;
    return last;
  };
  Color flash = faceAt(b), settled = faceAt(c);
  EXPECT_GT(flash.r, 200);
  EXPECT_LT(flash.b, 150);  // gold, not white
  EXPECT_EQ(settled, Color::rgb(0xFFFFFF));
}

TEST(SkinText, BoxesReportTextsThatCannotFit) {
  StageTree t;
  Control& fits = t.add(*t.root, "fits", Kind::Text, 10, 100, 300, 40);
  fits.text = "A SHORT LINE";
  fits.fontSize = 18;
  Control& wide = t.add(*t.root, "wide", Kind::Text, 10, 200, 60, 20);
  wide.text = "FARTOOLONGFORTHISBOX";
  wide.fontSize = 18;
  RecordingCanvas canvas;
  Skin skin(false);
  auto over = skin.overflowingTexts(canvas, t.stage);
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0], "wide: FARTOOLONGFORTHISBOX");
}

// ---- text layout ----------------------------------------------------------------------------

TEST(TextLayout, WrapsShrinksAndNeverGoesBelowTheSmallestSize) {
  struct Case {
    const char* text;
    double width, height, size;
    std::vector<std::string> lines;
    double expectSize;
    bool fits;
  };
  // The recording canvas measures 0.6 of the size per character.
  const Case cases[] = {
      {"HELLO WORLD", 200, 40, 20, {"HELLO WORLD"}, 20, true},
      {"HELLO WORLD", 80, 60, 20, {"HELLO", "WORLD"}, 20, true},
      {"A\nB", 100, 60, 20, {"A", "B"}, 20, true},
      {"GREAT JOB! ", 200, 40, 20, {"GREAT JOB!"}, 20, true},
      // One word too wide: smaller until it fits.
      {"ABCDEFGHIJ", 100, 40, 20, {"ABCDEFGHIJ"}, 16, true},
      // Too tall for three lines at 20: smaller, still three lines.
      {"AAA BBB CCC", 40, 50, 20, {"AAA", "BBB", "CCC"}, 14, true},
      // Not even at 12: broken, and reported.
      {"ABCDEFGHIJKLMNOPQRST", 100, 40, 20, {"ABCDEFGHIJKLM", "NOPQRST"}, 12, false},
      // A size already below 12 is kept.
      {"SMALL", 200, 40, 10, {"SMALL"}, 10, true},
  };
  // Worked widths: "HELLO WORLD" at 20 takes 11 * 12 = 132, too much for 80, while "HELLO" takes
  // 60. "ABCDEFGHIJ" takes 120 at 20 but 96 at 16, which fits in 100. At 12 a character takes 7.2,
  // so 100 holds 13 letters and the twenty-letter word breaks into 13 and 7.
  for (const Case& k : cases) {
    RecordingCanvas c;
    auto lay = glintmoss::layoutText(c, k.text, k.width, k.height, k.size, FontWeight::Bold);
    EXPECT_EQ(lay.lines, k.lines) << k.text;
    EXPECT_DOUBLE_EQ(lay.size, k.expectSize) << k.text;
    EXPECT_EQ(lay.fits, k.fits) << k.text;
    // widths runs parallel to lines. Widths are compared only for layouts expected to fit.
    for (std::size_t i = 0; i < lay.lines.size() && k.fits; ++i)
      EXPECT_LE(lay.widths[i], k.width) << k.text;
  }
}

TEST(TextLayout, MultiByteLettersAreNeverSplit) {
  RecordingCanvas c;
  c.advance = 0.5;
  // "ÉÉÉÉÉÉ" is twelve bytes; at 12 a byte is 6 units wide, so a line holds two letters.
  auto lay = glintmoss::layoutText(c, "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", 25, 200,
                                   12, FontWeight::Bold);
  ASSERT_FALSE(lay.lines.empty());
  // Each letter is the byte pair C3 89, so a whole number of letters means an even length, and a
  // line starting with anything but C3 would begin inside a letter.
  for (const auto& l : lay.lines) {
    EXPECT_EQ(l.size() % 2, 0u) << l;
    EXPECT_EQ(static_cast<unsigned char>(l[0]), 0xC3u);
  }
}

TEST(SkinCountdown, TheBonusCountdownIsLargeAndTurnsRedUnderTenSeconds) {
  StageTree t;
  Control& line = t.add(*t.root, "feedbackBox", Kind::Text, 12, 310, 456, 44);
  line.fontSize = 17;
  line.style = "feedback";
  line.text = "Choose 1 vowel.";
  RecordingCanvas message;
  Skin(false).paint(message, t.stage, 0);
  ASSERT_NE(message.run("Choose 1 vowel."), nullptr);
  const double messageSize = message.run("Choose 1 vowel.")->size;

  line.style = "countdown";
  line.text = "0:32";
  RecordingCanvas calm;
  Skin(false).paint(calm, t.stage, 0);
  ASSERT_NE(calm.run("0:32"), nullptr);
  EXPECT_GE(calm.run("0:32")->size, 2 * messageSize);
  bool redFace = false;
  for (const auto& s : calm.shapes) redFace = redFace || s.color == Color::rgb(0xC62828);
  EXPECT_FALSE(redFace);

  line.style = "countdownUrgent";
  line.text = "0:09";
  RecordingCanvas urgent;
  Skin(false).paint(urgent, t.stage, 0);
  ASSERT_NE(urgent.run("0:09"), nullptr);
  bool white = false;
  for (const auto& r : urgent.runs) white = white || (r.text == "0:09" && r.color == Color::rgb(0xFFFFFF));
  EXPECT_TRUE(white);
  for (const auto& s : urgent.shapes) redFace = redFace || s.color == Color::rgb(0xC62828);
  EXPECT_TRUE(redFace);
}

// The rule fades the time in anew every second: the clock still reads at every instant of
// the fade, its figures drawn solid under the fading pulse.
TEST(SkinCountdown, TheTimeReadsAtEveryInstantOfItsFade) {
  for (const char* style : {"countdown", "countdownUrgent"}) {
    for (double opacity : {0.0, 0.3, 1.0}) {
      StageTree t;
      Control& line = t.add(*t.root, "feedbackBox", Kind::Text, 12, 310, 456, 44);
      line.fontSize = 17;
      line.style = style;
      line.text = "0:15";
      line.opacity = opacity;
      RecordingCanvas canvas;
      Skin(false).paint(canvas, t.stage, 0);
      double strongest = 0;
      for (const auto& r : canvas.runs)
        if (r.text == "0:15") strongest = std::max(strongest, r.alpha * r.color.a / 255.0);
      EXPECT_GE(strongest, 0.99) << style << " at " << opacity;
    }
  }
}

// A burst's pieces are drawn as sparks and rings of light in the burst's hue; the plain white
// burst is drawn warm (gold into white), never as flat grey squares.
TEST(SkinBursts, SparksAndARingInTheBurstsHueAndWhiteDrawnWarm) {
  struct Case {
    std::uint32_t tint;
    bool warm;  // drawn gold: red above blue
  };
  for (const Case& k : {Case{0xFF9900, true}, Case{0xFFFFFF, true}, Case{0x0000FF, false}}) {
    StageTree t;
    Control& scrap = t.add(*t.root, "p01", Kind::Image, 100, 100, 10, 5);
    scrap.style = "confetti";
    scrap.tint = k.tint;
    Control& ring = t.add(*t.root, "explosion", Kind::Image, 200, 200, 12, 12);
    ring.style = "ring";
    ring.tint = k.tint;
    RecordingCanvas canvas;
    Skin(false).paint(canvas, t.stage, 0);
    int polygons = 0, lines = 0, squares = 0, cores = 0;
    auto inHue = [&](Color c) {
      if (c.a < 40) return false;
      return k.warm ? c.r > c.b + 40 : c.b > c.r + 40;
    };
    for (const auto& s : canvas.shapes) {
      if (!inHue(s.color) || s.color == Color::rgb(glintmoss::palette::night)) continue;
      squares += s.what == "rect" || s.what == "round";
      polygons += s.what == "polygon";
      lines += s.what == "line";
      cores += s.what == "circle";
    }
    EXPECT_GE(polygons, 2) << std::hex << k.tint;  // the spark's star, turned
    EXPECT_GE(cores, 1) << std::hex << k.tint;     // its glow
    EXPECT_GE(lines, 12) << std::hex << k.tint;    // the ring's circle
    EXPECT_EQ(squares, 0) << std::hex << k.tint;
  }
}

// The reshuffle at a full turn deals the wedges anew: the skin fades the new deal in over the
// old while the wheel turns, so no wedge jumps to its new place from one frame to the next.
TEST(SkinWheel, ANewDealFadesInOverTheOldWhileTheWheelTurns) {
  StageTree t;
  Control& wheel = makeWheel(t);
  Skin skin(true);
  RecordingCanvas canvas;
  wheel.value = 16;
  skin.paint(canvas, t.stage, 0);
  wheel.value = 17;
  skin.paint(canvas, t.stage, 75);
  // The turn past the last slot: the amounts come in a new order.
  wheel.value = 0;
  for (int i = 1; i <= 18; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "slot%02d", i);
    wheel.child(name)->text = std::string("$") + std::to_string(900 + 5 * i);
  }
  auto alphaOf = [&](const std::string& text) {
    const auto* r = canvas.run(text);
    return r ? r->alpha : -1.0;
  };
  canvas.clear();
  skin.paint(canvas, t.stage, 150);
  EXPECT_NEAR(alphaOf("$105"), 1, 1e-9) << "the old deal still shows in full";
  EXPECT_LT(alphaOf("$905"), 0.05) << "the new one only begins";
  canvas.clear();
  skin.paint(canvas, t.stage, 290);
  EXPECT_GT(alphaOf("$905"), 0.3);
  EXPECT_LT(alphaOf("$905"), 0.7);
  EXPECT_GT(alphaOf("$105"), 0.99);
  canvas.clear();
  skin.paint(canvas, t.stage, 600);
  EXPECT_EQ(alphaOf("$105"), -1.0) << "the old deal is gone";
  EXPECT_NEAR(alphaOf("$905"), 1, 1e-9);
}

namespace {

// A results card as the game lays it out: a key figure and rows of a caption and a figure.
Control& resultsCard(StageTree& t, const std::string& figure, const std::string& roundCash,
                     const std::string& bank) {
  Control& card = t.add(*t.root, "card", Kind::Panel, 8, 360, 464, 424);
  card.style = "results";
  Control& key = t.add(card, "key", Kind::Text, 16, 142, 432, 46);
  key.fontSize = 42;
  key.style = "darkMoney";
  key.text = figure;
  const char* captions[3] = {"ROUND CASH", "LIFE BONUS", "BANK"};
  const std::string figures[3] = {roundCash, "$0", bank};
  for (int i = 0; i < 3; ++i) {
    Control& cap = t.add(card, std::string("c") + captions[i], Kind::Text, 48, 192 + i * 28, 190, 28);
    cap.fontSize = 16;
    cap.style = "dark";
    cap.text = captions[i];
    Control& fig = t.add(card, "f" + std::to_string(i), Kind::Text, 232, 192 + i * 28, 184, 28);
    fig.fontSize = 18;
    fig.style = "darkMoney";
    fig.text = figures[i];
  }
  return card;
}

}  // namespace

// A result of nothing is drawn muted, not in a win's green, and its rows of "$0" are left out
// but the bank's, which closes up under the key figure; a win keeps its green and every row,
// a row of nothing muted.
TEST(SkinResults, ANothingResultIsMutedAndLeavesOutTheRowsThatDoNotApply) {
  const Color green = Color::rgb(0x15803D);
  {
    StageTree t;
    resultsCard(t, "$0", "$0", "$0");
    RecordingCanvas canvas;
    Skin(false).paint(canvas, t.stage, 0);
    ASSERT_NE(canvas.run("$0"), nullptr);
    for (const auto& r : canvas.runs) EXPECT_NE(r.color, green) << r.text;
    EXPECT_FALSE(canvas.hasText("ROUND CASH"));
    EXPECT_FALSE(canvas.hasText("LIFE BONUS"));
    ASSERT_TRUE(canvas.hasText("BANK"));
    // The bank's row moves up into the first row's place.
    EXPECT_NEAR(canvas.run("BANK")->at.y, 360 + 192 + 14, 3);
  }
  {
    StageTree t;
    resultsCard(t, "$1,200", "$900", "$5,000");
    RecordingCanvas canvas;
    Skin(false).paint(canvas, t.stage, 0);
    ASSERT_NE(canvas.run("$1,200"), nullptr);
    EXPECT_EQ(canvas.run("$1,200")->color, green);
    EXPECT_TRUE(canvas.hasText("ROUND CASH"));
    EXPECT_TRUE(canvas.hasText("LIFE BONUS"));  // a row of $0 on a win still says something
    ASSERT_NE(canvas.run("$0"), nullptr);
    EXPECT_NE(canvas.run("$0")->color, green) << "but not in a gain's green";
    EXPECT_NEAR(canvas.run("BANK")->at.y, 360 + 192 + 2 * 28 + 14, 3);
  }
}

// Under the results card what takes no taps is dimmed with the rest; what still answers is
// painted again above the dim.
TEST(SkinResults, TheCardDimsTheControlsUnderItThatTakeNoTaps) {
  StageTree t;
  t.button(*t.root, "dead", 20, 720, "ENTER", "gold");
  Control& live = t.button(*t.root, "live", 200, 720, "SPIN");
  live.onTap("spin", [](Control&) {});
  resultsCard(t, "$900", "$900", "$900");
  RecordingCanvas canvas;
  Skin(false).paint(canvas, t.stage, 0);
  auto count = [&](const std::string& s) {
    int n = 0;
    for (const auto& r : canvas.runs) n += r.text == s;
    return n;
  };
  EXPECT_EQ(count("ENTER"), 1);
  EXPECT_EQ(count("SPIN"), 2);
  bool dim = false;
  for (const auto& s : canvas.shapes)
    dim = dim || (s.what == "rect" && s.color == Color::rgb(0x000000, 128));
  EXPECT_TRUE(dim);
}

// The wheel's slot 13 made a bankrupt, and the spin button as the wheel's hub.
void bustUnderPointerWithHub(StageTree& t, Control& wheel) {
  wheel.child("slot13")->setLook(2);
  wheel.child("slot13")->text = "BUST";
  Control& hub = t.button(*t.root, "spin", 186, 476, "STOP", "hub");
  hub.width = hub.height = 108;
}

// A spin that comes to rest shows what it landed on, large over the hub, in the look of its
// kind, and the hub's own caption again once the moment has passed; a wheel dealt anew
// without a spin shows no landing.
TEST(SkinWheel, ASpinAtRestShowsItsLandingLargeOverTheHub) {
  StageTree t;
  Control& wheel = makeWheel(t);
  bustUnderPointerWithHub(t, wheel);
  Skin skin(true);
  auto paintAt = [&](double ms) {
    RecordingCanvas canvas;
    skin.paint(canvas, t.stage, ms);
    return canvas;
  };
  auto largeRun = [](const RecordingCanvas& c, const std::string& s) {
    for (const auto& r : c.runs)
      if (r.text == s && r.size >= 20) return true;
    return false;
  };
  wheel.value = 0;
  paintAt(0);
  EXPECT_FALSE(largeRun(paintAt(1000), "$105"));  // at rest, never spun
  double ms = 1000;
  for (int v = 1; v <= 10; ++v) {
    wheel.value = v;
    ms += 120;
    RecordingCanvas turning = paintAt(ms);
    EXPECT_FALSE(largeRun(turning, "$155")) << "still turning at " << v;
  }
  EXPECT_TRUE(largeRun(paintAt(ms + 700), "$155"));  // slot 11 under the pointer
  EXPECT_FALSE(largeRun(paintAt(ms + 4000), "$155"));
  // Landing on bankrupt: white letters on black.
  for (int v = 11; v <= 30; ++v) {
    wheel.value = v % 18;
    ms += 120;
    paintAt(ms);
  }
  RecordingCanvas bust = paintAt(ms + 700);  // 30 % 18 = 12: slot 13
  ASSERT_TRUE(largeRun(bust, "BUST"));
  bool black = false;
  for (const auto& s : bust.shapes) black = black || (s.what == "circle" && s.color == kBust);
  EXPECT_TRUE(black);
}

// A spin the player stops after a few ticks lands too; its value stays where the hub came to
// rest while the wheel slides away, and the prompt after cash shows on after the wheel has
// left the stage.
TEST(SkinWheel, AShortSpinLandsAndTheLandingStaysAsTheWheelSlidesAway) {
  StageTree t;
  Control& wheel = makeWheel(t);
  Control& hub = t.button(*t.root, "spin", 186, 476, "STOP", "hub");
  hub.width = hub.height = 108;
  Skin skin(true);
  auto paintAt = [&](double ms) {
    RecordingCanvas canvas;
    skin.paint(canvas, t.stage, ms);
    return canvas;
  };
  auto large = [](const RecordingCanvas& c, const std::string& s) -> const RecordingCanvas::Run* {
    for (const auto& r : c.runs)
      if (r.text == s && r.size >= 20) return &r;
    return nullptr;
  };
  wheel.value = 0;
  paintAt(0);
  double ms = 3000;
  for (int v = 1; v <= 3; ++v) {  // three ticks, then the STOP
    wheel.value = v;
    ms += 60;
    paintAt(ms);
  }
  const RecordingCanvas rest = paintAt(ms + 500);
  const auto* landed = large(rest, "$120");  // slot 4 under the pointer
  ASSERT_NE(landed, nullptr);
  const double at = landed->at.y;
  wheel.y = 900;  // slid off the stage
  hub.y = 1016;
  const RecordingCanvas gone = paintAt(ms + 800);
  ASSERT_NE(large(gone, "$120"), nullptr) << "the landing stays behind";
  EXPECT_NEAR(large(gone, "$120")->at.y, at, 1);
  EXPECT_NE(gone.run("PICK A CONSONANT"), nullptr);
  EXPECT_EQ(paintAt(ms + 3000).run("PICK A CONSONANT"), nullptr);
}

// The spared-life ribbon shows under the feedback line, which stays readable above it.
TEST(SkinNotifier, TheSparedLifeRibbonLeavesTheFeedbackLineClear) {
  StageTree t;
  Control& line = t.add(*t.root, "feedbackBox", Kind::Text, 12, 310, 456, 44);
  line.style = "feedback";
  line.text = "SORRY, THERE IS NO M";
  Control& ribbon = t.add(*t.root, "notifier", Kind::Clip, 40, 300, 400, 64);
  ribbon.style = "notifier";
  ribbon.timeline.totalMarks = 90;
  ribbon.timeline.current = 40;
  Control& words = t.add(ribbon, "textBox", Kind::Text, 0, 0, 400, 64);
  words.style = "notice";
  words.text = "LUCKY! YOUR LAST LIFE WAS SPARED";
  RecordingCanvas canvas;
  Skin(false).paint(canvas, t.stage, 0);
  ASSERT_NE(canvas.run("LUCKY! YOUR LAST LIFE WAS SPARED"), nullptr);
  EXPECT_GT(canvas.run("LUCKY! YOUR LAST LIFE WAS SPARED")->at.y, 354 + 16);
  for (const auto& s : canvas.shapes) {
    if (s.what != "round" || s.color != Color::rgb(0xFFC83D)) continue;
    for (const Point& pt : s.points) EXPECT_GE(pt.y, 354) << "the ribbon covers the line";
  }
}

// A wrong answer checked on the entry (each tile's count of them rises) shakes the entered
// tiles and tints them red for a moment, then they settle back where they were; a tile first
// seen with a count already raised does not shake.
TEST(SkinMistakes, AWrongAnswerShakesTheEntryRedThenSettles) {
  StageTree t;
  Control& tile = t.add(*t.root, "tile01", Kind::Tile, 13, 158, 36, 48);
  tile.text = "Q";
  tile.setLook(2);
  tile.style = "entered";
  tile.value = 2;
  Skin skin(true);
  auto faceAt = [&](double ms, double* left) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    Color last{};
    for (const auto& s : rc.shapes)
      if (s.what == "round" && inside(s.points, Point{31, 182}) && s.color.a == 255) {
        last = s.color;
        *left = s.points[0].x;
      }
    return last;
  };
  double x = 0;
  const Color calm = faceAt(0, &x);
  const double home = x;
  EXPECT_EQ(faceAt(100, &x), calm);  // no change, no shake
  tile.value = 3;
  const Color hit = faceAt(200, &x);
  EXPECT_GT(hit.r, hit.b + 60);  // red, not the entry's blue-white
  EXPECT_EQ(faceAt(250, &x), faceAt(250, &x));
  bool moved = false;
  for (double ms = 210; ms < 600; ms += 23) {
    faceAt(ms, &x);
    moved = moved || std::abs(x - home) > 1.5;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(faceAt(2000, &x), calm);
  EXPECT_DOUBLE_EQ(x, home);
}

// The lives text carries a meter: a lit pip a life left; a life lost leaves an empty socket
// and bursts red there for a moment.
TEST(SkinMistakes, TheLivesMeterShowsALostLife) {
  StageTree t;
  Control& lives = t.add(*t.root, "lifeBox", Kind::Text, 312, 87, 156, 23);
  lives.style = "lives";
  lives.align = Control::Align::Right;
  lives.fontSize = 18;
  lives.text = "LIVES: 5";
  Skin skin(true);
  auto count = [&](double ms, Color c) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    int n = 0;
    for (const auto& s : rc.shapes) n += s.what == "circle" && s.color == c;
    return n;
  };
  const Color lit = Color::rgb(0x5BE37D), socket = Color::rgb(0xFFFFFF, 40);
  EXPECT_EQ(count(0, lit), 5);
  lives.text = "LIVES: 4";
  EXPECT_EQ(count(100, lit), 4);
  EXPECT_EQ(count(100, socket), 1);
  RecordingCanvas burst;
  skin.paint(burst, t.stage, 200);
  bool red = false;
  for (const auto& s : burst.shapes) red = red || (s.what == "circle" && s.color.r > 200 && s.color.g < 120);
  EXPECT_TRUE(red);
  lives.text = "LIVES: 9";  // a new round: the meter starts full again
  EXPECT_EQ(count(3000, lit), 9);
  EXPECT_EQ(count(3000, socket), 0);
}

// A spin that comes to rest on bankrupt flashes the whole stage red once.
TEST(SkinMistakes, ABustFlashesTheStage) {
  StageTree t;
  Control& wheel = makeWheel(t);
  bustUnderPointerWithHub(t, wheel);
  Skin skin(true);
  auto flash = [&](double ms) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    for (const auto& s : rc.shapes)
      if (s.what == "rect" && s.color.r == 0xE0 && s.color.g == 0x28 && s.points[0].x <= 0) return true;
    return false;
  };
  wheel.value = 0;
  flash(0);
  double ms = 1000;
  for (int v = 1; v <= 12; ++v) {
    wheel.value = v;
    ms += 120;
    EXPECT_FALSE(flash(ms));
  }
  EXPECT_TRUE(flash(ms + 450 + 30));
  EXPECT_FALSE(flash(ms + 450 + 1500));
}

// A spin that comes to rest on cash prompts for a consonant while the picker is on its way;
// a respin chain's multiplier is stamped on the wheel until its spin has landed.
TEST(SkinWheel, CashPromptsForAConsonantAndRespinsAreStamped) {
  StageTree t;
  Control& wheel = makeWheel(t);
  Control& mult = t.add(wheel, "textBox", Kind::Text, 0, 0, 0, 0);
  mult.style = "hidden";
  mult.value = 1;
  Control& hub = t.button(*t.root, "spin", 186, 476, "STOP", "hub");
  hub.width = hub.height = 108;
  Skin skin(true);
  auto has = [&](double ms, const std::string& s) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    return rc.run(s) != nullptr;
  };
  wheel.value = 0;
  has(0, "");
  double ms = 1000;
  mult.value = 2;
  for (int v = 1; v <= 10; ++v) {
    wheel.value = v;
    ms += 120;
    EXPECT_FALSE(has(ms, "PICK A CONSONANT"));
    EXPECT_TRUE(has(ms, "x2")) << v;
  }
  mult.value = 1;  // the chain lands on cash
  EXPECT_TRUE(has(ms + 450 + 400, "PICK A CONSONANT"));
  EXPECT_TRUE(has(ms + 450 + 400, "x2"));
  EXPECT_FALSE(has(ms + 4000, "PICK A CONSONANT"));
  EXPECT_FALSE(has(ms + 4000, "x2"));
}

// The results card's figures count up to the text the rule set, from nothing; the shop's bank
// counts down after a buy (and jumps when it rises); once the count is over the text is the
// field's own.
TEST(SkinCounting, FiguresCountTowardsTheirText) {
  StageTree t;
  Control& total = t.add(*t.root, "roundTotalBox", Kind::Text, 16, 142, 432, 46);
  total.style = "darkMoney";
  total.fontSize = 42;
  total.text = "$0";
  Control& bank = t.add(*t.root, "cashBox", Kind::Text, 12, 600, 456, 28);
  bank.style = "bankMoney";
  bank.fontSize = 20;
  bank.text = "Cash: $5,000";
  Skin skin(true);
  auto shown = [&](double ms, const Control& which) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    for (const auto& r : rc.runs)
      if (r.at.y > which.y && r.at.y < which.y + which.height) return r.text;
    return std::string();
  };
  EXPECT_EQ(shown(0, total), "$0");
  EXPECT_EQ(shown(0, bank), "Cash: $5,000");
  total.text = "$1,200";
  bank.text = "Cash: $3,000";
  EXPECT_EQ(shown(100, total), "$0");  // the count starts
  const std::string mid = shown(400, total), midBank = shown(400, bank);
  EXPECT_NE(mid, "$0");
  EXPECT_NE(mid, "$1,200");
  EXPECT_NE(midBank, "Cash: $3,000");
  EXPECT_NE(midBank, "Cash: $5,000");
  EXPECT_EQ(shown(2000, total), "$1,200");
  EXPECT_EQ(shown(2000, bank), "Cash: $3,000");
  bank.text = "Cash: $9,000";  // a bank that rises shows at once
  EXPECT_EQ(shown(2100, bank), "Cash: $9,000");
}

// A results card's first arrival counts its figures up too, though the skin has never seen
// them before; any other money figure seen for the first time stands as it is.
TEST(SkinCounting, AResultsFigureSeenForTheFirstTimeCountsUp) {
  StageTree t;
  Control& total = t.add(*t.root, "roundTotalBox", Kind::Text, 16, 142, 432, 46);
  total.style = "darkMoney";
  total.fontSize = 42;
  total.text = "$2,120";
  Control& bank = t.add(*t.root, "cashBox", Kind::Text, 12, 600, 456, 28);
  bank.style = "bankMoney";
  bank.fontSize = 20;
  bank.text = "Cash: $5,000";
  Skin skin(true);
  auto shown = [&](double ms, const Control& which) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    for (const auto& r : rc.runs)
      if (r.at.y > which.y && r.at.y < which.y + which.height) return r.text;
    return std::string();
  };
  EXPECT_EQ(shown(1000, total), "$0");
  EXPECT_EQ(shown(1000, bank), "Cash: $5,000");
  const std::string mid = shown(1400, total);
  EXPECT_NE(mid, "$0");
  EXPECT_NE(mid, "$2,120");
  EXPECT_EQ(shown(3000, total), "$2,120");
  // The settled skin of the shots shows the text at once.
  RecordingCanvas still;
  Skin(false).paint(still, t.stage, 0);
  EXPECT_NE(still.run("$2,120"), nullptr);
}

// A shop button bought (its look turns owned on the same page) sparkles for a moment; one that
// shows owned because the page turned does not.
TEST(SkinCounting, ABuySparklesButATurnedPageDoesNot) {
  StageTree t;
  Control& page = t.add(*t.root, "contents", Kind::Clip, 12, 160, 456, 536);
  page.style = "shopPage";
  page.lookCount = 3;
  page.setLook(1);
  Control& b = t.button(page, "btn01", 326, 35, "$500", "buy");
  b.lookCount = 2;
  b.setLook(1);
  Skin skin(true);
  auto rays = [&](double ms) {
    RecordingCanvas rc;
    skin.paint(rc, t.stage, ms);
    int n = 0;
    for (const auto& s : rc.shapes) n += s.what == "line";
    return n;
  };
  EXPECT_EQ(rays(0), 0);
  b.setLook(2);
  const int burst = rays(100);
  const int owned = rays(2000);  // the owned look's own strokes
  EXPECT_GE(burst, owned + 10);
  b.setLook(1);
  rays(2100);
  page.setLook(2);
  b.setLook(2);
  EXPECT_EQ(rays(2200), owned);
}

// Tiles turned up in the same moment (a solve) pop in turn: the later ones stay face down
// until their beat, then all settle white.
TEST(SkinTiles, TilesTurnedUpTogetherPopInTurn) {
  StageTree t;
  std::vector<Control*> tiles;
  for (int i = 0; i < 6; ++i) {
    Control& tile = t.add(*t.root, "tile0" + std::to_string(i + 1), Kind::Tile, 13 + i * 38, 158, 36, 48);
    tile.text = "A";
    tile.setLook(1);
    tiles.push_back(&tile);
  }
  Skin skin(true);
  auto faceAt = [](const RecordingCanvas& rc, double x) {
    Color last{};
    for (const auto& s : rc.shapes)
      if (s.what == "round" && inside(s.points, Point{x, 182}) && s.color.a == 255) last = s.color;
    return last;
  };
  RecordingCanvas a, b, c;
  skin.paint(a, t.stage, 0);
  for (Control* tile : tiles) tile->setLook(2);
  skin.paint(b, t.stage, 10);
  skin.paint(c, t.stage, 3000);
  EXPECT_GT(faceAt(b, 31).r, 200);                   // the first pops gold at once
  EXPECT_EQ(faceAt(b, 31 + 5 * 38), faceAt(a, 31));  // the last is still face down
  for (int i = 0; i < 6; ++i) EXPECT_EQ(faceAt(c, 31 + i * 38), Color::rgb(0xFFFFFF)) << i;
}

// Letters typed into solve entry that the check accepts pop in turn like revealed ones, each
// showing its letter while it waits for its beat; a wrong check pops nothing (it shakes).
TEST(SkinTiles, AnAcceptedEntryPopsInTurnAndAWrongOneDoesNot) {
  StageTree t;
  std::vector<Control*> tiles;
  for (int i = 0; i < 6; ++i) {
    Control& tile = t.add(*t.root, "tile0" + std::to_string(i + 1), Kind::Tile, 13 + i * 38, 158, 36, 48);
    tile.text = std::string(1, static_cast<char>('A' + i));
    tile.setLook(2);
    tile.style = "entered";
    tiles.push_back(&tile);
  }
  Skin skin(true);
  auto faceAt = [](const RecordingCanvas& rc, double x) {
    Color last{};
    for (const auto& s : rc.shapes)
      if (s.what == "round" && inside(s.points, Point{x, 182}) && s.color.a == 255) last = s.color;
    return last;
  };
  auto gold = [](Color c) { return c.r > 200 && c.b < 150; };
  {  // wrong: the count of wrong answers rises and the entry stays
    RecordingCanvas a, b;
    skin.paint(a, t.stage, 0);
    for (Control* tile : tiles) tile->value += 1;
    skin.paint(b, t.stage, 10);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(gold(faceAt(b, 31 + i * 38))) << i;
  }
  RecordingCanvas a, b, c;
  skin.paint(a, t.stage, 2000);
  for (Control* tile : tiles) tile->style.clear();  // accepted: the board's own letters
  skin.paint(b, t.stage, 2010);
  skin.paint(c, t.stage, 5000);
  EXPECT_TRUE(gold(faceAt(b, 31)));  // the first pops gold at once
  EXPECT_FALSE(gold(faceAt(b, 31 + 5 * 38)));
  EXPECT_NE(b.run("F"), nullptr) << "the last still shows its letter before its beat";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(faceAt(c, 31 + i * 38), Color::rgb(0xFFFFFF)) << i;
}

// Over the results card a burst's sparks fade where they cross the key figure and shine in
// full away from it; a won bonus round's card draws them larger than a round's.
TEST(SkinBursts, SparksFadeOverTheKeyFigureAndABonusWinIsLarger) {
  for (int look : {1, 2}) {
    StageTree t;
    Control& card = resultsCard(t, "$1,200", "$1,200", "$5,000");
    card.lookCount = 4;
    card.setLook(look);
    Control& over = t.add(*t.root, "p01", Kind::Image, 240, 525, 10, 5);  // on the figure
    over.style = "confetti";
    over.tint = 0xFFFFFF;
    Control& away = t.add(*t.root, "p02", Kind::Image, 40, 300, 10, 5);
    away.style = "confetti";
    away.tint = 0xFFFFFF;
    Skin skin(true);
    RecordingCanvas first, rc;
    skin.paint(first, t.stage, 0);
    skin.paint(rc, t.stage, 16);
    double overAlpha = 1, awayAlpha = 0, awayReach = 0;
    for (const auto& s : rc.shapes) {
      if (s.what != "polygon") continue;
      const double x = s.points[0].x;
      if (x > 200 && x < 300) overAlpha = std::min(overAlpha, s.alpha);
      if (x < 100) {
        awayAlpha = std::max(awayAlpha, s.alpha);
        for (const auto& p : s.points) awayReach = std::max(awayReach, std::abs(p.y - 302.5));
      }
    }
    EXPECT_LT(overAlpha, 0.5) << look;
    EXPECT_GT(awayAlpha, 0.9) << look;
    if (look == 1) {
      EXPECT_LT(awayReach, 9) << "a round's spark";
    } else {
      EXPECT_GT(awayReach, 9) << "a bonus win's spark";
    }
  }
}

// The card that ends a game leads with the game's total, large, and shows the round's in its
// row; a round's own card leads with the round's total.
TEST(SkinResults, TheCardThatEndsAGameLeadsWithTheGameTotal) {
  for (int look : {1, 4}) {
    StageTree t;
    Control& card = resultsCard(t, "$0", "$0", "$900");
    card.lookCount = 4;
    card.setLook(look);
    Control& keyLabel = t.add(card, "keyLabel", Kind::Text, 16, 124, 432, 18);
    keyLabel.style = "hint";
    keyLabel.fontSize = 14;
    keyLabel.text = "ROUND TOTAL";
    keyLabel.picture = card.child("key")->picture = "roundTotal";
    Control& gameLabel = t.add(card, "gameLabel", Kind::Text, 48, 276, 190, 28);
    gameLabel.style = "dark";
    gameLabel.fontSize = 16;
    gameLabel.text = "GAME TOTAL";
    Control& game = t.add(card, "game", Kind::Text, 232, 276, 184, 28);
    game.style = "darkMoney";
    game.fontSize = 18;
    game.text = "$2,450";
    gameLabel.picture = game.picture = "gameTotal";
    RecordingCanvas rc;
    Skin(false).paint(rc, t.stage, 0);
    const auto* big = rc.run(look == 1 ? "$0" : "$2,450");
    ASSERT_TRUE(big) << look;
    double largest = 0;
    for (const auto& r : rc.runs) largest = std::max(largest, r.size);
    EXPECT_DOUBLE_EQ(big->size, largest) << look;
    if (look == 4) {
      ASSERT_TRUE(rc.run("GAME TOTAL"));
      ASSERT_TRUE(rc.run("ROUND TOTAL"));
      EXPECT_LT(rc.run("GAME TOTAL")->at.y, big->at.y);
      EXPECT_GT(rc.run("ROUND TOTAL")->at.y, big->at.y);
    }
  }
}

// The window's icon is the installed icon's picture: an opaque ground over the whole square,
// the wheel's wedges and the letter tile's G.
TEST(SkinIcon, TheGameIconFillsItsSquareWithTheWheelAndTheTile) {
  RecordingCanvas rc;
  glintmoss::paintGameIcon(rc, 64);
  ASSERT_FALSE(rc.shapes.empty());
  const auto& ground = rc.shapes.front();
  EXPECT_EQ(ground.what, "rect");
  EXPECT_EQ(ground.color.a, 255);
  EXPECT_NEAR(ground.points[2].x, 64, 0.5);
  int wedges = 0;
  for (const auto& s : rc.shapes) wedges += s.what == "polygon";
  EXPECT_GE(wedges, 12);
  ASSERT_TRUE(rc.run("G"));
}

// A button under the mouse is drawn lit, with a gold edge; one that takes no taps, or is held
// down, is not.
TEST(SkinButtons, AButtonUnderTheMouseIsLit) {
  StageTree t;
  Control& b = t.button(*t.root, "playBtn", 100, 100, "PLAY");
  auto lit = [&](const Control* hover, const Control* pressed) {
    Skin skin(true);
    skin.setHover(hover);
    skin.setPressed(pressed);
    RecordingCanvas rc;
    skin.paint(rc, t.stage, 0);
    for (const auto& s : rc.shapes)
      if (s.what == "round" && s.color == Color::rgb(glintmoss::palette::gold, 110)) return true;
    return false;
  };
  EXPECT_FALSE(lit(nullptr, nullptr));
  EXPECT_TRUE(lit(&b, nullptr));
  EXPECT_FALSE(lit(&b, &b));
  b.takesTaps = false;
  EXPECT_FALSE(lit(&b, nullptr));
}
