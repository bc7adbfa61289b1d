// Rules of the look that a regression breaks: the hub stays in the wheel through its slides,
// cards that block play are dimmed beneath, captions fit at the stage size and in windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "desktop/offscreen.hpp"
#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "headless/headless_device.hpp"
#include "recording_canvas.hpp"
#include "render/skin.hpp"
#include "render/text_layout.hpp"

using namespace glintmoss;
using glintmoss::testing::RecordingCanvas;

namespace {

class LookGame : public ::testing::Test {
 protected:
  void SetUp() override {
    game.reset();
    dev.reset();
    dev = std::make_unique<HeadlessDevice>(5);
    game = std::make_unique<GameController>(dev->bundle());
    game->startUp();
  }
  void tapAt(const Control& c) {
    dev->stage.tapAt(c.stageX() + c.width / 2, c.stageY() + c.height / 2);
  }
  void tap(const std::string& path, double settleMs = 2500) {
    Control* c = dev->stage.find(path);
    ASSERT_NE(c, nullptr) << path;
    tapAt(*c);
    dev->scheduler.advance(settleMs);
  }
  // Menu, play, free play, the given round type (1 normal, 3 crazy wheel).
  void startFreeRound(int type) {
    tap("btn01");
    tap("btn02");
    tap("btn0" + std::to_string(type));
    dev->stage.swipe(0, -1);  // a round notice, if one is up, goes
    dev->scheduler.advance(2500);
  }
  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<GameController> game;
  // The game's own state and facets, for checks and set-ups.
  GameInside in() { return inside(*game); }
};

struct Circle {
  Point centre;
  double r;
};

std::optional<Circle> largestCircle(const RecordingCanvas& rec, Color col) {
  std::optional<Circle> best;
  for (const auto& s : rec.shapes) {
    if (s.what != "circle" || s.color.r != col.r || s.color.g != col.g || s.color.b != col.b ||
        s.color.a != col.a)
      continue;
    const double r = std::hypot(s.points[1].x - s.points[0].x, s.points[1].y - s.points[0].y);
    if (!best || r > best->r) best = Circle{s.points[0], r};
  }
  return best;
}


// The spin button moves on its own timing, but the picture of the hub is the wheel's: frame by
// frame, through the slide out after a spin and the slide back after a letter, the hub's disc
// is drawn at the wheel's centre, and never without the wheel.
TEST_F(LookGame, TheHubAndTheWheelShareTheirCentreAtEveryFrameOfTheirSlides) {
  startFreeRound(1);
  ASSERT_EQ(dev->stage.showing(), "game");
  Control* spin = dev->stage.find("spinBtn");
  Control* wheel = dev->stage.find("wheel");
  ASSERT_TRUE(spin && wheel);
  Skin skin(false);
  RecordingCanvas rec;
  const Color rim = Color::rgb(0xFFC83D), boss = Color::rgb(0x0E1A3A);
  int together = 0, moving = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      dev->scheduler.advance(16);
      rec.clear();
      skin.paint(rec, dev->stage, dev->scheduler.now());
      if (wheel->y != wheel->layoutY) ++moving;
      std::optional<Circle> face = largestCircle(rec, rim);
      std::optional<Circle> hub;
      for (const auto& s : rec.shapes)  // the hub's solid boss: the night-blue disc of its size
        if (s.what == "circle" && s.color == boss) {
          double r = std::hypot(s.points[1].x - s.points[0].x, s.points[1].y - s.points[0].y);
          if (std::abs(r - (spin->width / 2 - 2)) < 0.5) hub = Circle{s.points[0], r};
        }
      if (!hub) continue;
      ASSERT_TRUE(face && face->r > 100) << "a hub without its wheel at frame " << i;
      EXPECT_NEAR(hub->centre.x, face->centre.x, 0.01);
      EXPECT_NEAR(hub->centre.y, face->centre.y, 0.01) << "frame " << i << ", wheel y "
                                                         << wheel->y << ", spin y " << spin->y;
      ++together;
    }
  };
  tapAt(*spin);  // spin, then stop it at once (a normal round's tap stops the wheel)
  dev->scheduler.advance(300);
  tapAt(*spin);
  frames(150);  // the wheel slides out, the letter picker comes
  const Control* key = nullptr;
  for (const auto& k : dev->stage.find("letterPicker")->children())
    if (k->opacity >= 1 && !k->taps().empty()) key = k.get();
  ASSERT_NE(key, nullptr);
  tapAt(*key);
  frames(200);  // the wheel slides back
  EXPECT_GT(moving, 20);
  EXPECT_GT(together, 60);
  EXPECT_EQ(wheel->y, wheel->layoutY);
}

// At home the whole wheel is the spin button: a tap on a wedge spins it, as the feedback line
// invites; away from home only the button's own box is.
TEST_F(LookGame, ATapOnTheWheelAtHomeIsATapOnTheSpinButton) {
  startFreeRound(1);
  Control* spin = dev->stage.find("spinBtn");
  Control* wheel = dev->stage.find("wheel");
  ASSERT_TRUE(spin && wheel);
  const double cx = wheel->stageX() + wheel->width / 2, cy = wheel->stageY() + wheel->height / 2;
  EXPECT_EQ(dev->stage.hitTest(cx + 120, cy - 40), spin);
  EXPECT_EQ(dev->stage.hitTest(cx - 60, cy + 130), spin);
  EXPECT_NE(dev->stage.hitTest(wheel->stageX() + 4, wheel->stageY() + 4), spin);  // a corner
  wheel->y += 300;
  EXPECT_NE(dev->stage.hitTest(cx + 120, cy - 40), spin);
}


// Whether a dim covering the whole stage is painted before the card's gold border, and where.
bool dimmedBeneath(const RecordingCanvas& rec, const Control& card) {
  const double x = card.stageX(), y = card.stageY();
  int dim = -1, border = -1;
  for (std::size_t i = 0; i < rec.shapes.size(); ++i) {
    const auto& s = rec.shapes[i];
    const bool whole = s.what == "rect" && s.points[0].x <= 0 && s.points[0].y <= 0 &&
                       s.points[2].x >= 480 && s.points[2].y >= 800;
    if (whole && s.color.r < 16 && s.color.g < 16 && s.color.b < 32 &&
        s.color.a * s.alpha >= 0.4 * 255 && dim < 0)
      dim = static_cast<int>(i);
    if (s.what == "round" && s.color == Color::rgb(0xFFC83D) && s.points[0].x >= x - 40 &&
        s.points[0].y >= y - 40 && s.points[0].x <= x + card.width && border < 0)
      border = static_cast<int>(i);
  }
  return dim >= 0 && border > dim;
}


// Every card that holds play up dims what lies behind it; the dim is drawn only: what stays
// live under it (the bonus envelopes under the bonus notice, the spin row under the quit
// dialog) still takes its taps and is drawn above the dim.
TEST_F(LookGame, EveryCardThatBlocksPlayHasADimmerBeneathIt) {
  Skin skin(false);
  RecordingCanvas rec;
  auto check = [&](const std::string& what, const std::string& cardPath) {
    Control* card = dev->stage.find(cardPath);
    ASSERT_NE(card, nullptr) << what;
    ASSERT_TRUE(card->visible) << what;
    rec.clear();
    skin.paint(rec, dev->stage, dev->scheduler.now());
    EXPECT_TRUE(dimmedBeneath(rec, *card)) << what;
  };
  // The round notices, each over its round.
  const char* notices[3] = {"bonus round", "crazy wheel", "respin"};
  for (int type : {2, 3, 4}) {
    SetUp();
    tap("btn01");
    tap("btn02");
    tap("btn0" + std::to_string(type));
    check(notices[type - 2], "gameNotice");
    if (type == 2) {
      Control* env = dev->stage.find("bonus03");
      ASSERT_NE(env, nullptr);
      EXPECT_EQ(dev->stage.hitTest(env->stageX() + 40, env->stageY() + 50), env);
      bool above = false;  // the envelope's paper is painted after the dim
      for (auto it = rec.shapes.rbegin(); it != rec.shapes.rend(); ++it) {
        if (it->what == "rect" && it->points[2].x >= 480 && it->points[2].y >= 800) break;
        if (it->color == Color::rgb(0xFFF1C9)) above = true;
      }
      EXPECT_TRUE(above);
    }
  }
  // The quit dialog over a normal round, and the pause window over it.
  SetUp();
  startFreeRound(1);
  tap("closeBtn", 800);
  check("quit dialog", "confirmQuitWindow");
  Control* solve = dev->stage.find("solveBtn");
  EXPECT_EQ(dev->stage.hitTest(solve->stageX() + 20, solve->stageY() + 20), solve);
  dev->stage.deactivate();
  dev->scheduler.advance(500);
  Control* pause = dev->stage.find("pauseWindow");
  ASSERT_TRUE(pause && pause->visible);
  rec.clear();
  skin.paint(rec, dev->stage, dev->scheduler.now());
  bool veiled = false;
  for (const auto& s : rec.shapes)
    if (s.what == "rect" && s.points[0].x <= 0 && s.points[2].x >= 480 && s.points[2].y >= 800 &&
        s.color.a >= 0.4 * 255 && s.color.r < 16)
      veiled = true;
  EXPECT_TRUE(veiled);
}

// A card slid away from the stage (a notice gone for the round) leaves no dim behind.
TEST_F(LookGame, ACardOffTheStageDimsNothing) {
  startFreeRound(3);
  Control* notice = dev->stage.find("gameNotice");
  ASSERT_NE(notice, nullptr);
  Skin skin(false);
  RecordingCanvas rec;
  skin.paint(rec, dev->stage, dev->scheduler.now());
  for (const auto& s : rec.shapes)
    if (s.what == "rect" && s.points[0].x <= 0 && s.points[2].x >= 480 && s.points[2].y >= 800) {
      EXPECT_FALSE(s.color.r == 0 && s.color.a == 128) << "a dim with the notice at y " << notice->y;
    }
}


// A text that wraps onto more lines than it was written with, or is set smaller to fit.
bool wrapsOrShrinks(Canvas& canvas, const Control& t) {
  if (t.text.empty() || t.style == "hidden") return false;
  const std::size_t written = 1 + static_cast<std::size_t>(std::count(t.text.begin(), t.text.end(), '\n'));
  TextLayout lay = layoutText(canvas, t.text, t.width, t.height, t.fontSize, FontWeight::Bold);
  return !lay.fits || lay.lines.size() > written || lay.size < t.fontSize - 1e-6;
}

bool isHeaderField(const Control& t) {
  static const char* names[] = {"levelBox",    "roundBox",         "lifeBox",   "currentCashLabel",
                                "spinLabel",   "totalCashLabel",   "spinBox",   "currentCashBox",
                                "totalCashBox"};
  if (t.name() == "title" && t.parent() && !t.parent()->parent()) return true;  // a heading
  if (!t.parent() || t.parent()->name() != "game") return false;
  return std::find(std::begin(names), std::end(names), t.name()) != std::end(names);
}

// Every button caption and header field of the showing screen and the overlay: "path: text".
std::vector<std::string> wrapped(Canvas& canvas, const Stage& stage) {
  std::vector<std::string> out;
  auto visit = [&](const Control& c) {
    if (c.kind() != Kind::Text || !c.visible) return;
    const Control* p = c.parent();
    const bool caption = p && p->kind() == Kind::Button && p->style != "power";
    if ((caption || isHeaderField(c)) && wrapsOrShrinks(canvas, c))
      out.push_back(c.path() + ": " + c.text);
  };
  if (const Control* s = stage.showingScreen()) s->forEach(visit);
  stage.overlay().forEach(visit);
  return out;
}


// Measured with the real fonts at the stage size and at the pixel sizes of a small window and
// a full-HD screen, no button caption and no header field wraps or is set smaller, on the
// menus and through a round: the spin row, solve entry, the quit dialog and the pause window.
TEST_F(LookGame, NoCaptionOrHeaderFieldWrapsAtTheStageSizeOrInAWindow) {
  for (double scale : {1.0, 0.8, 1.35}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    SetUp();
    std::string error;
    auto r = OffscreenRenderer::create(480, 800, scale, error);
    ASSERT_TRUE(r) << error;
    Canvas& canvas = r->canvas();
    auto check = [&](const std::string& where) {
      for (const std::string& w : wrapped(canvas, dev->stage)) ADD_FAILURE() << where << ": " << w;
    };
    check("main menu");
    tap("btn01");
    check("play");
    tap("btn02");
    check("free play");
    tap("btn01");
    Control& screen = *dev->stage.showingScreen();
    // The longest header the game writes, with amounts of seven figures.
    screen.child("roundBox")->text = "ROUND 4 : CRAZY WHEEL";
    screen.child("lifeBox")->text = "LIVES: 10";
    screen.child("spinBox")->text = "RESPIN x3";
    screen.child("currentCashBox")->text = "$1,234,567";
    screen.child("totalCashBox")->text = "$1,234,567";
    check("round");
    tap("solveBtn");
    check("solve entry");
    tap("backBtn");
    tap("closeBtn", 800);
    check("quit dialog");
    dev->stage.deactivate();
    dev->scheduler.advance(500);
    check("paused");
  }
  SetUp();
  tap("btn01");
  tap("btn01");
  std::string error;
  auto r = OffscreenRenderer::create(480, 800, 0.8, error);
  ASSERT_TRUE(r);
  for (const std::string& w : wrapped(r->canvas(), dev->stage)) ADD_FAILURE() << "arcade: " << w;
}

}  // namespace
