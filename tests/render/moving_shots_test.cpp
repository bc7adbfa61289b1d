// The driver's shots of the skin in motion (`motion on`), played as a script would: a free-play
// round's wheel coming to rest, a round solved, a recorded arcade round's results counting up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/offscreen.hpp"
#include "headless/driver.hpp"

namespace {

using glintmoss::Driver;
using glintmoss::MovingShots;
using glintmoss::Stage;
using nlohmann::json;

const std::string kKeys = "QWERTYUIOPASDFGHJKLZXCVBNM";

std::string bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A driver with settled shots and, when `moving`, the moving skin hooked up.
struct Player {
  MovingShots moving;
  Driver driver;
  std::vector<std::string> answers;  // every answer but those of shots and `motion`
  explicit Player(bool hooked = true, std::uint64_t seed = 1)
      : driver(Driver::Options{seed, std::nullopt}, glintmoss::renderShot) {
    if (hooked)
      driver.setMotion({[this] { moving.forget(); },
                        [this](const Stage& s, double now) { moving.frame(s, now); },
                        [this](const Stage& s, double now, const std::string& f) {
                          return moving.shot(s, now, f);
                        }});
  }
  json operator()(const std::string& line) {
    json a = json::parse(driver.handle(line));
    if (line.rfind("shot ", 0) != 0 && line.rfind("motion ", 0) != 0) answers.push_back(a.dump());
    return a;
  }
  // From the main menu into a free-play normal round.
  void enterARound() {
    for (const char* l : {"tapcaption PLAY", "wait 1000", "tapcaption FREE PLAY", "wait 1000",
                          "tapcaption NORMAL ROUND", "wait 2500"})
      (*this)(l);
  }
  void untilTheWheelStops() {
    for (int i = 0; i < 400 && (*this)("state")["round"]["speed"] > 0; ++i) (*this)("wait 50");
  }
  // Plays a recorded game's script (seeded as recorded) up to and including the line `last`;
  // motion goes on at the line `armAt`.
  static std::vector<std::string> script(const std::string& name, std::uint64_t& seed) {
    std::ifstream in(std::string(GLINTMOSS_RECORDED_DIR) + "/" + name + ".script");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    seed = lines.empty() ? 1 : std::stoull(lines[0].substr(lines[0].rfind(' ') + 1));
    return lines;
  }
  void replay(const std::vector<std::string>& lines, const std::string& armAt,
              const std::string& last) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (l.empty() || l[0] == '#' || l == "quit") continue;
      if (l == armAt) (*this)("motion on");
      (*this)(l);
      if (l == last) return;
    }
  }
  // Into a round, then every hidden letter typed into solve entry and checked: the round is
  // solved and its results card comes up.
  void solveARound() {
    enterARound();
    (*this)("tap solveBtn");
    (*this)("wait 1500");
    const json round = (*this)("state")["round"];
    const json& letters = round["holder"][0];
    const json& looks = round["holder"][1];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c) {
        const std::string ch = letters[r][c];
        if (looks[r][c] != 0 || kKeys.find(ch) == std::string::npos) continue;
        char key[64];
        std::snprintf(key, sizeof key, "tap letterPicker.btn%02zu", kKeys.find(ch) + 1);
        (*this)(key);
        (*this)("wait 30");
      }
    (*this)("tap enterBtn");
  }
};

class MovingShotsTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = ::testing::TempDir() + "/moving-shots-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string shot(Player& p, const std::string& name) {
    const std::string file = dir + "/" + name + ".png";
    EXPECT_EQ(p("shot " + file)["ok"], true) << name;
    return bytes(file);
  }
};

TEST_F(MovingShotsTest, TheLandedValueShowsInMotionWhileTheDefaultShotStaysSettled) {
  Player moving, settled;
  ASSERT_EQ(moving("motion on")["motion"], true);
  for (Player* p : {&moving, &settled}) {
    // A spin brought to a stop, and a moment for the landed value to rise over the hub.
    p->enterARound();
    (*p)("tap spinBtn");
    (*p)("wait 300");
    (*p)("tap spinBtn");  // the hub's STOP
    p->untilTheWheelStops();
    (*p)("wait 600");
  }
  ASSERT_EQ(moving("state")["time"], settled("state")["time"]);
  const std::string live = shot(moving, "live");
  const std::string plain = shot(settled, "plain");
  EXPECT_TRUE(live != plain) << "the moving skin shows the landed value over the hub";

  // Later waits are stepped too: the landing has moved on.
  moving("wait 400");
  settled("wait 400");
  EXPECT_TRUE(shot(moving, "later") != live);

  // `motion off` goes back to the settled shot, the same as a driver that never moved.
  ASSERT_EQ(moving("motion off")["motion"], false);
  EXPECT_TRUE(shot(moving, "off") == shot(settled, "plain2"));

  // Painting the moving skin changes nothing the game answers.
  EXPECT_TRUE(moving.answers == settled.answers) << "the moving skin changed an answer";
}

// A recorded arcade round solved with cash won: its results card counts its figures up, and a
// moving shot midway is not the settled one, which shows the final figures.
TEST_F(MovingShotsTest, AShotMidCountUpDiffersFromTheSettledOne) {
  std::uint64_t seed = 1;
  const auto lines = Player::script("arcade_natural_a", seed);
  ASSERT_FALSE(lines.empty());
  Player moving(true, seed), settled(true, seed);
  moving.replay(lines, "tap solveBtn", "tap enterBtn");
  settled.replay(lines, "", "tap enterBtn");
  for (Player* p : {&moving, &settled}) {
    ASSERT_EQ((*p)("phase")["phase"], "results");
    ASSERT_NE((*p)("control gameOverBox.roundTotalBox")["text"], "$0");
  }
  moving("wait 900");
  settled("wait 900");
  const std::string mid = shot(moving, "mid");
  EXPECT_TRUE(mid != shot(settled, "settled")) << "the figures are on their way";
  moving("wait 2000");
  settled("wait 2000");
  EXPECT_TRUE(shot(moving, "done") != mid);
  EXPECT_TRUE(moving.answers == settled.answers) << "the moving skin changed an answer";
}

TEST_F(MovingShotsTest, TheSameScriptInMotionShootsTheSamePictures) {
  Player a, b;
  for (Player* p : {&a, &b}) {
    (*p)("motion on");
    p->solveARound();
    (*p)("wait 450");
  }
  EXPECT_TRUE(shot(a, "a") == shot(b, "b"));
  // A restart starts the moving skin afresh on the new device, and it still shoots.
  for (Player* p : {&a, &b}) (*p)("restart"), (*p)("wait 700");
  EXPECT_TRUE(shot(a, "a2") == shot(b, "b2"));
}

TEST_F(MovingShotsTest, MotionIsRefusedWithoutTheSkinAndTakesOnlyOnOrOff) {
  Player bare(false);
  EXPECT_EQ(bare("motion on")["error"], "not available");
  Player p;
  EXPECT_EQ(p("motion sideways")["error"], "motion takes on or off");
  EXPECT_EQ(p("motion")["ok"], false);
  EXPECT_EQ(p("motion on")["motion"], true);
}

}  // namespace
