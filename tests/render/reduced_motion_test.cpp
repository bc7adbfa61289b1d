// Reduced motion: the skin draws the decorative motion reduced (bursts as a light sprinkle, no
// shakes, pops, flashes or count-ups) while everything the game moves and times stays its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless/driver.hpp"
#include "recording_canvas.hpp"
#include "stage_tree.hpp"
#include "render/skin.hpp"

using glintmoss::Color;
using glintmoss::Control;
using glintmoss::Kind;
using glintmoss::Point;
using glintmoss::Skin;
using glintmoss::Stage;
using glintmoss::testing::inside;
using glintmoss::testing::RecordingCanvas;
using glintmoss::testing::StageTree;

namespace {

Skin skinWith(bool reduced) {
  Skin s(true);
  s.setReducedMotion(reduced);
  return s;
}

RecordingCanvas paint(Skin& skin, const Stage& stage, double ms) {
  RecordingCanvas rc;
  skin.paint(rc, stage, ms);
  return rc;
}

int count(const RecordingCanvas& rc, const std::string& what) {
  int n = 0;
  for (const auto& s : rc.shapes) n += s.what == what;
  return n;
}

}  // namespace

TEST(ReducedMotion, ABurstIsALightSprinkleOfItsOwnPieces) {
  StageTree t;
  for (int i = 0; i < 4; ++i) {
    Control& spark = t.add("p0" + std::to_string(i + 1), Kind::Image, 60 + 40 * i, 100, 10, 5);
    spark.style = "confetti";
    spark.tint = 0xFF9900;
    spark.value = 30 * i;
  }
  Control& ring = t.add("explosion", Kind::Image, 200, 300, 40, 40);
  ring.style = "ring";
  ring.tint = 0xFFFFFF;
  Skin full = skinWith(false), reduced = skinWith(true);
  const RecordingCanvas a = paint(full, t.stage, 0), b = paint(reduced, t.stage, 0);
  // In full: each spark a glowing star, the ring a band of light.
  EXPECT_GE(count(a, "polygon"), 8);
  EXPECT_GE(count(a, "line"), 20);
  // Reduced: one plain dot a spark, where the piece is, smaller than its glow; no ring.
  EXPECT_EQ(count(b, "polygon"), 0);
  EXPECT_EQ(count(b, "line"), 0);
  ASSERT_EQ(count(b, "circle"), 4);
  for (const auto& s : b.shapes) {
    if (s.what != "circle") continue;
    EXPECT_EQ(s.soft, 0);
    EXPECT_LE(s.points[1].x - s.points[0].x, 3.0);
    EXPECT_NEAR(s.points[0].y, 102.5, 0.01);
  }
}

TEST(ReducedMotion, DecorationsShowTheirSettledLookAtOnce) {
  // A tile turned up: no gold pop, white at once.
  {
    StageTree t;
    Control& tile = t.add("tile01", Kind::Tile, 13, 158, 36, 48);
    tile.text = "A";
    tile.setLook(1);
    Skin skin = skinWith(true);
    paint(skin, t.stage, 0);
    tile.setLook(2);
    const RecordingCanvas rc = paint(skin, t.stage, 10);
    for (const auto& s : rc.shapes)
      if (s.what == "round" && s.color.a == 255 && inside(s.points, Point{31, 182})) {
        EXPECT_GE(s.points[0].x, 13 - 1e-9);  // not scaled up
        EXPECT_LE(s.points[1].x, 49 + 1e-9);
      }
  }
  // A wrong answer: red on the tile, but it stays in its place.
  {
    StageTree t;
    Control& tile = t.add("tile01", Kind::Tile, 13, 158, 36, 48);
    tile.text = "Q";
    tile.setLook(2);
    tile.style = "entered";
    tile.value = 2;
    Skin skin = skinWith(true);
    // The tile's face: the last opaque shape drawn over its middle.
    auto face = [&](double ms) {
      const RecordingCanvas::Shape* last = nullptr;
      const RecordingCanvas rc = paint(skin, t.stage, ms);
      for (const auto& s : rc.shapes)
        if (s.what == "round" && s.color.a == 255 && inside(s.points, Point{31, 182})) last = &s;
      return last ? std::make_pair(last->points[0].x, last->color) : std::make_pair(-1.0, Color{});
    };
    const double home = face(0).first;
    ASSERT_GT(home, 0);
    tile.value = 3;
    bool red = false;
    for (double ms = 200; ms < 600; ms += 23) {
      const auto [x, colour] = face(ms);
      EXPECT_DOUBLE_EQ(x, home) << ms;
      red = red || colour.r > colour.b + 60;
    }
    EXPECT_TRUE(red);
  }
  // A figure that would count up shows its final text at once.
  {
    StageTree t;
    Control& total = t.add("roundTotalBox", Kind::Text, 16, 142, 432, 46);
    total.style = "darkMoney";
    total.fontSize = 42;
    total.text = "$0";
    Skin skin = skinWith(true);
    paint(skin, t.stage, 0);
    total.text = "$1,200";
    const RecordingCanvas rc = paint(skin, t.stage, 100);
    ASSERT_FALSE(rc.runs.empty());
    EXPECT_EQ(rc.runs.front().text, "$1,200");
  }
  // A life lost: the socket empties, with no red burst.
  {
    StageTree t;
    Control& lives = t.add("lifeBox", Kind::Text, 312, 87, 156, 23);
    lives.style = "lives";
    lives.align = Control::Align::Right;
    lives.fontSize = 18;
    lives.text = "LIVES: 5";
    Skin skin = skinWith(true);
    paint(skin, t.stage, 0);
    lives.text = "LIVES: 4";
    for (const auto& s : paint(skin, t.stage, 150).shapes)
      EXPECT_FALSE(s.what == "circle" && s.color.r > 200 && s.color.g < 120);
  }
}

// The game played with its skin reduced answers exactly as one played with it in full: the
// skin only draws.
TEST(ReducedMotion, TheGameIsTheSameWhicheverWayItIsDrawn) {
  const std::vector<std::string> script = {
      "tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME", "swipe 0 -1", "wait 2500",
      "tap spinBtn",     "wait 9000",         "tap letterPicker.btn20", "wait 2600",
      "tap solveBtn",    "wait 2000",         "tap enterBtn",      "wait 1500",  "state",
      "sounds"};
  std::vector<std::string> answers[2];
  for (int reduced = 0; reduced < 2; ++reduced) {
    glintmoss::Driver::Options opts;
    opts.seed = 77;
    glintmoss::Driver d(opts);
    Skin skin = skinWith(reduced != 0);
    d.setReducedMotionHook([&](bool r) { skin.setReducedMotion(r); });
    answers[reduced].push_back(d.handle(reduced ? "motion reduced" : "motion full"));
    double ms = 0;
    for (const std::string& line : script) {
      answers[reduced].push_back(d.handle(line));
      for (int f = 0; f < 30; ++f) paint(skin, d.device().stage, ms += 16);
    }
    EXPECT_EQ(skin.reducedMotion(), reduced != 0);
  }
  EXPECT_EQ(answers[1][0], R"({"ok":true,"reducedMotion":true})");
  EXPECT_EQ(answers[0][0], R"({"ok":true,"reducedMotion":false})");
  for (std::size_t i = 1; i < answers[0].size(); ++i)
    EXPECT_EQ(answers[0][i], answers[1][i]) << script[i - 1];
}
