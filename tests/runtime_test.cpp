// The runtime every front end runs the game on: the input rules (pointer and keys on the
// stage), the game's clock following the wall, and the driver answering for a front end's game.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game_controller.hpp"
#include "headless/driver.hpp"
#include "headless/headless_device.hpp"
#include "runtime/game_clock.hpp"
#include "runtime/input.hpp"
#include "game/game_inside.hpp"

using namespace glintmoss;

namespace {

struct TestStage {
  Stage stage{480, 800};
  Control* screen;
  Control* overlay;
  std::vector<std::string> taps;
  std::vector<std::pair<int, int>> swipes;
  TestStage() {
    auto r = std::make_unique<Control>("game");
    r->width = 480;
    r->height = 800;
    screen = &stage.addScreen(std::move(r));
    stage.show("game");
    overlay = &stage.overlay();
    stage.onSwipe("record", [this](int dx, int dy) { swipes.emplace_back(dx, dy); });
  }
  Control& button(Control& parent, const std::string& name, double x, double y, double w = 88,
                  double h = 64, const std::string& caption = "") {
    Control& b = parent.add(name, Kind::Button);
    b.x = x;
    b.y = y;
    b.width = w;
    b.height = h;
    b.takesTaps = true;
    Control& t = b.add("textBox", Kind::Text);
    t.width = w;
    t.height = h;
    t.text = caption;
    b.onTap("record", [this, &b](Control&) { taps.push_back(b.path()); });
    return b;
  }
};

}  // namespace

TEST(Input, ShortPressesTapWhereTheyPressedAndDragsSwipeTheirMainWay) {
  struct Case {
    double dx, dy;
    bool tap;
    int sx, sy;
  };
  const Case cases[] = {{0, 0, true, 0, 0},      {39, 0, true, 0, 0},     {40, 0, false, 1, 0},
                        {-60, 20, false, -1, 0}, {10, -45, false, 0, -1}, {-30, 50, false, 0, 1}};
  for (const Case& k : cases) {
    TestStage b;
    b.button(*b.screen, "spinBtn", 200, 700);
    InputMapper in(b.stage);
    in.pointerDown(240, 730);
    EXPECT_EQ(in.pressed(), b.stage.find("spinBtn"));
    in.pointerMove(240 + k.dx, 730 + k.dy);
    in.apply(in.pointerUp(240 + k.dx, 730 + k.dy));
    if (k.tap) {
      EXPECT_EQ(b.taps, std::vector<std::string>{"spinBtn"}) << k.dx << "," << k.dy;
      EXPECT_TRUE(b.swipes.empty());
    } else {
      EXPECT_TRUE(b.taps.empty()) << k.dx << "," << k.dy;
      ASSERT_EQ(b.swipes.size(), 1u);
      EXPECT_EQ(b.swipes[0], std::make_pair(k.sx, k.sy));
    }
    EXPECT_EQ(in.pressed(), nullptr);
  }
}

TEST(Input, EscapeClosesThePowerUpPanelWhileTheQuitButtonIsAway) {
  TestStage b;
  b.button(*b.screen, "closeBtn", 128, 940);  // slid out under the panel
  b.button(*b.screen, "closePowerUpsBtn", 140, 712, 200, 72, "CLOSE");
  InputMapper in(b.stage);
  in.apply(in.key(Key::Escape));
  EXPECT_EQ(b.taps, std::vector<std::string>{"closePowerUpsBtn"});
}

TEST(Input, EscapeAnswersTheQuitDialogNoAndNeverReachesTheCloseControlUnderIt) {
  TestStage b;
  b.button(*b.screen, "closeBtn", 12, 12);
  Control& quit = b.screen->add("confirmQuitWindow", Kind::Panel);
  quit.x = 60;
  quit.y = 140;
  quit.width = 360;
  quit.height = 220;
  quit.takesTaps = true;
  b.button(quit, "btn01", 24, 132, 148, 64, "YES");
  b.button(quit, "btn02", 188, 132, 148, 64, "NO");
  InputMapper in(b.stage);
  in.apply(in.key(Key::Escape));
  EXPECT_EQ(b.taps, std::vector<std::string>{"confirmQuitWindow.btn02"});
  // Closed, Escape reaches the screen's close control again.
  quit.visible = false;
  b.taps.clear();
  in.apply(in.key(Key::Escape));
  EXPECT_EQ(b.taps, std::vector<std::string>{"closeBtn"});
}

TEST(Input, KeysTapOnlyControlsAFingerCouldReach) {
  TestStage b;
  Control& spin = b.button(*b.screen, "spinBtn", 380, 712);
  Control& enter = b.button(*b.screen, "enterBtn", 200, 900);  // slid out of view below
  b.button(*b.screen, "deleteBtn", 12, 712);
  b.button(*b.screen, "closeBtn", 104, 712);
  InputMapper in(b.stage);
  in.apply(in.key(Key::Space));
  in.apply(in.key(Key::Enter));  // out of view: nothing
  in.apply(in.key(Key::Backspace));
  in.apply(in.key(Key::Escape));
  EXPECT_EQ(b.taps, (std::vector<std::string>{"spinBtn", "deleteBtn", "closeBtn"}));
  // A card over the row covers the buttons: the keys reach nothing beneath it.
  Control& card = b.screen->add("confirmQuitWindow", Kind::Panel);
  card.x = 0;
  card.y = 600;
  card.width = 480;
  card.height = 200;
  card.takesTaps = true;
  b.taps.clear();
  in.apply(in.key(Key::Space));
  EXPECT_TRUE(b.taps.empty());
  card.visible = false;
  enter.y = 712;
  enter.x = 200;
  in.apply(in.key(Key::Enter));
  EXPECT_EQ(b.taps, std::vector<std::string>{"enterBtn"});
  // Arrows swipe.
  in.apply(in.key(Key::Left));
  in.apply(in.key(Key::Up));
  EXPECT_EQ(b.swipes, (std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}}));
  (void)spin;
}

TEST(Input, EscapeClosesAFullScreenAdvertAndNeverReachesTheScreensCloseControl) {
  HeadlessDevice dev(3);
  GameController game(dev.bundle());
  game.startUp();
  InputMapper in(dev.stage);
  Control* more = dev.stage.find("btn06");
  ASSERT_NE(more, nullptr);
  dev.stage.tapAt(more->stageX() + 10, more->stageY() + 10);
  ASSERT_EQ(dev.stage.showing(), "moreApps");
  dev.ads.setFailing(false);
  dev.scheduler.advance(HouseAdService::kLongestLoadMs);
  ASSERT_TRUE(dev.ads.interstitialReady());
  dev.ads.showInterstitial();
  dev.scheduler.advance(HouseAdService::kPresentMs);
  ASSERT_TRUE(dev.ads.interstitialShowing());
  // Digits, letters and Space find nothing under the card; Escape closes it, and only it.
  in.apply(in.key(Key::Digit, '1'));
  in.apply(in.key(Key::Space));
  EXPECT_TRUE(dev.launcher.takeOpened().empty());
  in.apply(in.key(Key::Escape));
  EXPECT_FALSE(dev.ads.interstitialShowing());
  EXPECT_EQ(dev.stage.showing(), "moreApps");
  in.apply(in.key(Key::Escape));
  EXPECT_EQ(dev.stage.showing(), "mainMenu");
  // Under the pause window Escape reaches neither.
  dev.scheduler.advance(HouseAdService::kLongestLoadMs);
  dev.ads.showInterstitial();
  dev.scheduler.advance(HouseAdService::kPresentMs);
  dev.stage.deactivate();
  in.apply(in.key(Key::Escape));
  EXPECT_TRUE(dev.ads.interstitialShowing());
}

TEST(Input, LettersTapTheMatchingKeyWhileThePickerIsUp) {
  TestStage b;
  Control& picker = b.screen->add("letterPicker", Kind::Group);
  picker.width = 480;
  picker.height = 196;
  picker.y = 384;
  // The keys answer to their letters and a menu button to its digit, as the game gives them.
  const char* letters = "QWE";
  for (int i = 0; i < 3; ++i)
    b.button(picker, "btn0" + std::to_string(i + 1), 10 + i * 46, 8, 42, 56,
             std::string(1, letters[i]))
        .shortcut = std::string(1, letters[i]);
  b.button(*b.screen, "btn01", 200, 200).shortcut = "1";  // a menu button of the same name
  InputMapper in(b.stage);
  in.apply(in.key(Key::Letter, 'w'));
  in.apply(in.key(Key::Letter, 'E'));
  in.apply(in.key(Key::Letter, 'z'));  // no such key
  EXPECT_EQ(b.taps, (std::vector<std::string>{"letterPicker.btn02", "letterPicker.btn03"}));
  // Digits tap numbered buttons, never the picker's keys.
  b.taps.clear();
  in.apply(in.key(Key::Digit, '1'));
  EXPECT_EQ(b.taps, std::vector<std::string>{"btn01"});
  // Slid away, the picker takes no letters.
  picker.y = 900;
  b.taps.clear();
  in.apply(in.key(Key::Letter, 'q'));
  EXPECT_TRUE(b.taps.empty());
}

// The game gives the shortcuts: digits to the numbered buttons and envelopes only, letters to
// the picker's keys as each round writes their captions.
TEST(Input, TheGamesLayoutGivesDigitsToMenuButtonsAndLettersToTheKeys) {
  HeadlessDevice dev(3);
  GameController game(dev.bundle());
  game.startUp();
  EXPECT_EQ(dev.stage.screen("mainMenu")->find("btn01")->shortcut, "1");
  EXPECT_EQ(dev.stage.screen("game")->find("bonus05")->shortcut, "5");
  EXPECT_EQ(dev.stage.overlay().find("pauseWindow.btn01")->shortcut, "1");
  EXPECT_EQ(dev.stage.screen("game")->find("letterPicker.btn01")->shortcut, "");
  InputMapper in(dev.stage);
  in.apply(in.key(Key::Digit, '1'));  // PLAY
  in.apply(in.key(Key::Digit, '1'));  // ARCADE
  in.apply(in.key(Key::Digit, '1'));  // NEW GAME
  ASSERT_EQ(dev.stage.showing(), "game");
  EXPECT_EQ(dev.stage.screen("game")->find("letterPicker.btn01")->shortcut, "Q");
  EXPECT_EQ(dev.stage.screen("game")->find("letterPicker.btn26")->shortcut, "M");
}

TEST(Input, TabMovesAFocusThatEnterTaps) {
  TestStage b;
  b.button(*b.screen, "btn01", 90, 222, 300, 56);
  b.button(*b.screen, "btn02", 90, 288, 300, 56);
  Control& off = b.button(*b.screen, "btn03", 90, 354, 300, 56);
  off.visible = false;
  InputMapper in(b.stage);
  EXPECT_EQ(in.focus(), nullptr);
  in.key(Key::Tab);
  EXPECT_EQ(in.focus(), b.stage.find("btn01"));
  in.key(Key::Tab);
  EXPECT_EQ(in.focus(), b.stage.find("btn02"));
  in.key(Key::Tab);  // the hidden one is skipped; round to the first
  EXPECT_EQ(in.focus(), b.stage.find("btn01"));
  in.key(Key::ShiftTab);
  EXPECT_EQ(in.focus(), b.stage.find("btn02"));
  in.apply(in.key(Key::Enter));
  EXPECT_EQ(b.taps, std::vector<std::string>{"btn02"});
  // The focus goes when its control does.
  b.stage.find("btn02")->visible = false;
  EXPECT_EQ(in.focus(), nullptr);
}

// ---- the game's clock ----------------------------------------------------------------------

TEST(GameClock, FollowsTheWallGivesAStallAtMostTheLongestStepAndLetsAGameAheadGoOn) {
  Scheduler sched;
  GameClock clock;
  clock.start(sched, 1000);  // wall 1000 is the game's 0
  struct Step {
    double wall;
    std::int64_t moved;  // the scheduler moved on by others before this frame
    std::int64_t now;    // the game's time after it
  };
  const Step steps[] = {
      {1016, 0, 16},    {1100, 0, 100},  // frames
      {2100, 0, 350},   {2116, 0, 366},  // a stall of a second gives 250, then on without a rush
      {2132, 500, 866}, {2148, 0, 882},  // a `wait` put the game ahead: it goes on from there
      {2148, 0, 882},                    // the same instant again moves nothing
  };
  for (const Step& s : steps) {
    sched.advance(s.moved);
    clock.follow(sched, s.wall);
    EXPECT_EQ(sched.now(), s.now) << "wall " << s.wall;
  }
}

TEST(GameClock, StartsAtItsFirstFrameAndAGameStartedAgainOnItGetsAtMostTheLongestStep) {
  GameClock clock;
  Scheduler first;
  first.advance(40);
  EXPECT_FALSE(clock.started());
  clock.follow(first, 5000);  // the first frame starts the clock where the game stands
  EXPECT_TRUE(clock.started());
  EXPECT_EQ(first.now(), 40);
  clock.follow(first, 5010);
  EXPECT_EQ(first.now(), 50);
  // A new game (a restart, seconds later) on the same clock starts at 0 and catches up no more
  // than a stall would.
  Scheduler second;
  clock.follow(second, 9026);
  EXPECT_EQ(second.now(), GameClock::kLongestStep);
  clock.follow(second, 9042);
  EXPECT_EQ(second.now(), GameClock::kLongestStep + 16);
}

// ---- the driver on a front end's game ------------------------------------------------------

namespace {

// A front end's game as the browser keeps it: its own device and game, a new pair one seed on
// for every restart, on one store.
class FrontEndGame : public Driver::Host {
 public:
  explicit FrontEndGame(std::uint64_t seed) : seed_(seed) { restart(); }
  HeadlessDevice& device() override { return *device_; }
  GameController& game() override { return *game_; }
  void restart() override {
    ++restarts;
    game_.reset();
    device_ = std::make_unique<HeadlessDevice>(seed_ + boots_++, stores_);
    game_ = std::make_unique<GameController>(device_->bundle());
    game_->startUp();
  }
  int restarts = 0;

 private:
  std::uint64_t seed_, boots_ = 0;
  std::shared_ptr<HeadlessStores> stores_ = std::make_shared<HeadlessStores>();
  std::unique_ptr<HeadlessDevice> device_;
  std::unique_ptr<GameController> game_;
};

}  // namespace

TEST(DriverOnAHost, AnswersForTheHostsGameAsADriverWithAGameOfItsOwnDoes) {
  // An arcade game begun and the wheel spun, a pause, a restart on the same store, the menus.
  std::istringstream script(R"(tapcaption PLAY
tapcaption ARCADE
tapcaption NEW GAME
wait 2500
swipe 0 -1
wait 600
tap spinBtn
wait 6000
state
sounds
deactivate
restart
state
tapcaption PLAY
tapcaption ARCADE
tapcaption CONTINUE
wait 900
state)");
  Driver::Options options;
  options.seed = 42;
  Driver own(options);
  FrontEndGame host(42);
  Driver onHost(host);
  for (std::string line; std::getline(script, line);) {
    EXPECT_EQ(onHost.handle(line), own.handle(line)) << line;
    EXPECT_EQ(&onHost.game(), &host.game()) << line;  // it follows the host's game, restarts too
  }
  EXPECT_EQ(host.restarts, 2);  // the start and the script's restart
}
