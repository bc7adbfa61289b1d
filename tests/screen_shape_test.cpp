// The stage on phone-shaped screens: it takes the screen's height only at a main-menu entry, its
// layouts keep the top and the foot where they belong, and every control a thumb taps answers
// to a thumb-sized area that reaches that control and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_inside.hpp"
#include "driver_script.hpp"
#include "headless/driver.hpp"

namespace glintmoss {
namespace {

using nlohmann::json;

struct Shape {
  double width, height;  // the screen, in CSS pixels
  double stageHeight;    // the stage it makes
};

// Phones of today, portrait, and the stage each gives.
const Shape kPhones[] = {{360, 640, 853}, {360, 780, 1040}, {390, 844, 1039}, {412, 915, 1066}};

Driver::Options on(const Shape& s, std::uint64_t seed = 1) {
  Driver::Options o;
  o.seed = seed;
  o.screenWidth = s.width;
  o.screenHeight = s.height;
  return o;
}

using testing::ask;
using testing::startArcade;

// A control's tap area on the stage: its box, grown about its centre where it has a larger one.
struct Area {
  double x0, y0, x1, y1;
};
Area tapArea(const Control& c) {
  const double w = std::max(c.width, c.hitWidth), h = std::max(c.height, c.hitHeight);
  const double cx = c.stageX() + c.width / 2, cy = c.stageY() + c.height / 2;
  return Area{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

bool inLetterPicker(const Control& c) {
  for (const Control* p = c.parent(); p; p = p->parent())
    if (p->name() == "letterPicker") return true;
  return false;
}

// The buttons a player can tap on the showing screen and the overlay: shown, at full opacity
// or dimmed, within the stage.
std::vector<Control*> tappable(Stage& stage) {
  std::vector<Control*> out;
  auto take = [&](Control& c) {
    if (c.kind() != Kind::Button || !c.takesTaps || !c.visibleOnStage()) return;
    for (const Control* p = &c; p; p = p->parent())
      if (!p->shownByParentLook()) return;
    if (c.stageY() >= stage.height() || c.stageY() + c.height <= 0) return;
    out.push_back(&c);
  };
  // A card over the whole stage (the pause window) leaves only its own buttons to tap.
  bool covered = false;
  for (const auto& c : stage.overlay().children())
    covered = covered || (c->visible && c->takesTaps && c->height >= stage.height());
  if (!covered) stage.showingScreen()->forEach(take);
  stage.overlay().forEach(take);
  return out;
}

// Every tappable button is thumb-sized on the screen (44 CSS pixels square, letter keys 34
// wide), and a tap anywhere in its area, its corners too, reaches it.
void expectThumbSized(Stage& stage, const std::string& where) {
  const double px = stage.pixelsPerUnit();
  const auto buttons = tappable(stage);
  ASSERT_FALSE(buttons.empty()) << where;
  for (Control* c : buttons) {
    const Area a = tapArea(*c);
    const bool key = inLetterPicker(*c);
    EXPECT_GE((a.x1 - a.x0) * px, key ? 34 - 1e-6 : 44 - 1e-6) << where << " " << c->path();
    EXPECT_GE((a.y1 - a.y0) * px, 44 - 1e-6) << where << " " << c->path();
    const double in = 0.25;
    for (double x : {a.x0 + in, a.x1 - in})
      for (double y : {a.y0 + in, a.y1 - in}) {
        if (x < 0 || y < 0 || x >= stage.width() || y >= stage.height()) continue;
        EXPECT_EQ(stage.hitTest(x, y), c) << where << " " << c->path() << " at " << x << "," << y;
      }
  }
}

TEST(ScreenShape, EveryControlAnswersToAThumbOnPhoneScreens) {
  for (const Shape& s : {kPhones[0], kPhones[1], kPhones[2]}) {
    const std::string shape = std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
    Driver d(on(s));
    Stage& stage = d.device().stage;
    ASSERT_EQ(stage.height(), s.stageHeight) << shape;
    expectThumbSized(stage, shape + " main menu");
    for (const char* menu : {"OPTIONS", "HELP", "GIFT SHOP", "STATISTICS", "MORE APPS"}) {
      ask(d, std::string("tapcaption ") + menu);
      expectThumbSized(stage, shape + " " + menu);
      ask(d, "tap closeBtn");
    }
    ask(d, "tapcaption PLAY");
    expectThumbSized(stage, shape + " play");
    ask(d, "tapcaption ARCADE");
    expectThumbSized(stage, shape + " arcade");
    ask(d, "tapcaption BACK");
    ask(d, "tapcaption BACK");
    startArcade(d);
    expectThumbSized(stage, shape + " spin row");
    ask(d, "tap closeBtn");
    ASSERT_TRUE(ask(d, "control confirmQuitWindow")["visible"]) << shape;
    expectThumbSized(stage, shape + " quit dialog");
    ask(d, "tapcaption NO");
    ask(d, "tap solveBtn");
    ask(d, "wait 3000");
    ASSERT_EQ(ask(d, "phase")["phase"], "solveEntry") << shape;
    expectThumbSized(stage, shape + " solve entry");
    ask(d, "deactivate");
    expectThumbSized(stage, shape + " paused");
  }
}

TEST(ScreenShape, TapAreasAreReportedOnlyWhereTheyOutgrowTheBox) {
  // 360 wide: the letter keys are 42 units, 31.5 pixels; their areas take the gaps between them.
  Driver d(on(kPhones[0]));
  startArcade(d);
  ask(d, "tap solveBtn");
  ask(d, "wait 3000");
  const json q = ask(d, "control letterPicker.btn01");
  EXPECT_EQ(q["width"], 42);
  EXPECT_GE(q["hitWidth"].get<double>() * 0.75, 34);
  EXPECT_LE(q["hitWidth"].get<double>(), 46) << "no wider than its share of the row";
  // A tall enough control reports no area of its own.
  EXPECT_FALSE(ask(d, "control enterBtn").contains("hitWidth"));

  // On the shortest stage shown at its own size, every control is big enough as it is.
  Driver plain{Driver::Options{}};
  startArcade(plain);
  ask(plain, "tap solveBtn");
  ask(plain, "wait 3000");
  for (const char* path : {"letterPicker.btn01", "closeBtn", "enterBtn"})
    EXPECT_FALSE(ask(plain, std::string("control ") + path).contains("hitWidth")) << path;
}

TEST(ScreenShape, TheStageTakesANewShapeOnlyAtTheNextMainMenu) {
  Driver d{Driver::Options{}};
  Stage& stage = d.device().stage;
  startArcade(d);
  // Turned to a tall phone in play: the stage and its game stay as they are.
  json a = ask(d, "screen 390 844");
  EXPECT_EQ(a["stageHeight"], 800);
  EXPECT_EQ(a["nextHeight"], 1039);
  ask(d, "wait 2000");
  EXPECT_EQ(stage.height(), 800);
  EXPECT_EQ(ask(d, "control bg")["height"], 800);
  EXPECT_EQ(ask(d, "control solveBtn")["y"], 712);
  EXPECT_EQ(inside(d.game()).motion.h, 800);
  // Back at the main menu the stage is the phone's shape, and `h` with it.
  ask(d, "tap closeBtn");
  ask(d, "tapcaption YES");
  ask(d, "wait 500");
  ASSERT_EQ(d.device().stage.showing(), "mainMenu");
  EXPECT_EQ(stage.height(), 1039);
  EXPECT_EQ(ask(d, "control bg")["height"], 1039);
  EXPECT_EQ(inside(d.game()).motion.h, 1039);
  EXPECT_EQ(ask(d, "control fbBtn")["y"], 700 + 239) << "the foot follows the stage's foot";
  EXPECT_EQ(ask(d, "control tile01")["y"], 84) << "the title keeps to the top";
  // The next game's homes are the new layout's, and a control leaves to below the new foot.
  startArcade(d);
  EXPECT_EQ(ask(d, "control solveBtn")["y"], 712 + 239);
  EXPECT_EQ(ask(d, "control tile01")["y"], 158) << "the board keeps to the top";
  ask(d, "tap solveBtn");
  ask(d, "wait 3000");
  EXPECT_EQ(ask(d, "control powerUpsBtn")["y"], 1039 + 2 * 72);
  EXPECT_EQ(ask(d, "control enterBtn")["y"], 712 + 239);
}

// Every control's layout, by its path on every screen and on the overlay.
std::vector<std::string> layoutOf(Stage& stage) {
  std::vector<std::string> out;
  auto note = [&](const std::string& where, const Control& c) {
    char line[256];
    std::snprintf(line, sizeof line, "%s.%s %g %g %g %g %g", where.c_str(), c.path().c_str(),
                  c.layoutX, c.layoutY, c.width, c.height, c.fontSize);
    out.emplace_back(line);
  };
  for (const std::string& name : stage.screenNames())
    std::as_const(*stage.screen(name)).forEach([&](const Control& c) { note(name, c); });
  std::as_const(stage.overlay()).forEach([&](const Control& c) { note("overlay", c); });
  return out;
}

TEST(ScreenShape, AStageRefittedAtTheMainMenuIsLaidOutAsOneStartedThere) {
  for (const Shape& s : {kPhones[0], kPhones[2]}) {
    Driver fresh(on(s));
    Driver turned{Driver::Options{}};
    ask(turned, "screen " + std::to_string(s.width) + " " + std::to_string(s.height));
    ask(turned, "tapcaption OPTIONS");
    ask(turned, "tap closeBtn");
    ASSERT_EQ(turned.device().stage.height(), s.stageHeight);
    const auto want = layoutOf(fresh.device().stage), got = layoutOf(turned.device().stage);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
    // And back to the shortest stage, exactly as it began.
    Driver plain{Driver::Options{}};
    ask(turned, "screen 480 800");
    ask(turned, "tapcaption OPTIONS");
    ask(turned, "tap closeBtn");
    EXPECT_EQ(layoutOf(turned.device().stage), layoutOf(plain.device().stage));
  }
}

TEST(ScreenShape, TallLayoutsKeepEveryControlOnTheStage) {
  for (const Shape& s : kPhones) {
    Driver d(on(s));
    Stage& stage = d.device().stage;
    for (const std::string& name : stage.screenNames()) {
      Control& root = *stage.screen(name);
      ASSERT_EQ(root.child("bg")->height, stage.height()) << name;
      for (const auto& c : root.children()) {
        if (c->width <= 0 || c->name() == "notifier") continue;
        EXPECT_GE(c->layoutY, 0) << s.height << " " << name << "." << c->name();
        EXPECT_LE(c->layoutY + c->height, stage.height() + 1e-9)
            << s.height << " " << name << "." << c->name();
      }
    }
    // The foot rows end as far above the stage's foot as on the shortest stage.
    startArcade(d);
    const json solve = ask(d, "control solveBtn");
    EXPECT_EQ(solve["y"].get<double>() + solve["height"].get<double>(), stage.height() - 16);
  }
}

TEST(ScreenShape, TheScreenCommandRefusesNonsense) {
  Driver d{Driver::Options{}};
  for (const char* line : {"screen 0 640", "screen 360", "screen wide tall", "screen 360 -5"})
    EXPECT_FALSE(ask(d, line).value("ok", true)) << line;
  // A restart keeps the screen it was given.
  ask(d, "screen 360 640");
  ask(d, "restart");
  EXPECT_EQ(d.device().stage.height(), 853);
}

}  // namespace
}  // namespace glintmoss
