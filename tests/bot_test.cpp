// A bot plays at random for a long time, as a careless finger would: taps anywhere (often on a
// button, sometimes on nothing), swipes, waits, sends the game to the background. After every
// event the invariants must hold.
#include <random>

#include "game_fixture.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

struct Bot {
  std::mt19937_64 rng;
  explicit Bot(std::uint64_t seed) : rng(seed) {}
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng); }
  int below(int n) { return static_cast<int>(uniform() * n); }

  // One event; returns a short description for failure messages.
  std::string step(Player& p) {
    double roll = uniform();
    Stage& st = p.dev->stage;
    if (roll < 0.55) {
      // A finger on something that looks tappable.
      std::vector<Control*> targets;
      auto collect = [&](Control& c) {
        if (c.takesTaps && c.visibleOnStage() && c.hasAnyTap()) targets.push_back(&c);
      };
      st.showingScreen()->forEach(collect);
      st.overlay().forEach(collect);
      if (targets.empty()) return "nothing to tap";
      Control* t = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
      double x = t->stageX() + t->width * t->stageScaleX() * (0.1 + 0.8 * uniform());
      double y = t->stageY() + t->height * t->stageScaleY() * (0.1 + 0.8 * uniform());
      st.tapAt(x, y);
      p.dev->scheduler.runDue();
      return "tap near " + t->path();
    }
    if (roll < 0.65) {
      double x = uniform() * 480, y = uniform() * 800;
      st.tapAt(x, y);
      p.dev->scheduler.runDue();
      return "tap at " + std::to_string(x) + "," + std::to_string(y);
    }
    if (roll < 0.78) {
      static const int dirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
      int d = below(4);
      p.swipe(dirs[d][0], dirs[d][1]);
      return "swipe " + std::to_string(dirs[d][0]) + "," + std::to_string(dirs[d][1]);
    }
    if (roll < 0.785) {
      st.deactivate();
      p.dev->scheduler.runDue();
      return "deactivate";
    }
    std::int64_t ms = below(4) == 0 ? below(20000) : below(1500);
    p.wait(ms);
    return "wait " + std::to_string(ms);
  }
};

void run(bool realCatalogue, std::uint64_t seed, int events) {
  Player p(seed, nullptr, !realCatalogue);
  // A player with power-ups to spend uses them among the other moves.
  p.profile().autoSolve = p.profile().letterFill = p.profile().freeVowel = p.profile().noLoss = 6;
  int panelsOpened = 0, powerUpsUsed = 0;
  bool panelWasUp = false;
  auto held = [&p] {
    const Profile& pr = p.profile();
    return pr.autoSolve + pr.letterFill + pr.freeVowel + pr.noLoss;
  };
  std::int64_t heldBefore = held();
  Bot bot(seed * 7919);
  std::string last;
  std::vector<std::string> history;
  int gamesStarted = 0, bonusEvents = 0;
  bool sawCountdown = false;
  std::string previousScreen;
  for (int i = 0; i < events; ++i) {
    last = bot.step(p);
    history.push_back(last + " [t=" + std::to_string(p.dev->scheduler.now()) +
                      " speed=" + std::to_string(p.rs().speed) +
                      " look=" + std::to_string(gameControl(*p.game, "spinBtn").look()) +
                      " attached=" + std::to_string(p.game->wheel.spinHandlersAttached()) +
                      " wheelY=" + std::to_string(gameControl(*p.game, "wheel").y) +
                      " pickerY=" + std::to_string(gameControl(*p.game, "letterPicker").y) +
                      " end=" + std::to_string(p.rs().end) + " type=" + typeName(p.rs().gameType) +
                      " panel=" + std::to_string(p.game->powerUps.panelOpen()) + "]");
    if (history.size() > 70) history.erase(history.begin());
    std::string problems = invariantProblems(*p.game);
    if (!problems.empty()) {
      std::string trail;
      for (const auto& h : history) trail += "\n  " + h;
      FAIL() << "seed " << seed << " after event " << i << ": " << problems << trail;
    }
    if (p.screen() == "game" && previousScreen != "game") ++gamesStarted;
    const bool panelUp = p.game->powerUps.panelOpen();
    if (panelUp && !panelWasUp) ++panelsOpened;
    panelWasUp = panelUp;
    const std::int64_t nowHeld = held();
    if (nowHeld < heldBefore) powerUpsUsed += static_cast<int>(heldBefore - nowHeld);
    heldBefore = nowHeld;
    previousScreen = p.screen();
    // The bonus round is played like any other: envelopes, letters and the countdown.
    if (p.screen() == "game" && bonusRound(p.rs(), p.game->tuning) && !p.rs().end) ++bonusEvents;
    if (p.rs().bonusTimerLength > 0) sawCountdown = true;
  }
  // Free play and arcade games alike lead the bot into bonus rounds and their countdowns.
  EXPECT_GT(bonusEvents, 0) << "seed " << seed;
  EXPECT_TRUE(sawCountdown) << "seed " << seed << " never reached a bonus countdown";
  EXPECT_GT(panelsOpened, 0) << "seed " << seed << " never opened the power-up panel";
  EXPECT_GT(powerUpsUsed, 0) << "seed " << seed << " never used a power-up";
  EXPECT_GT(gamesStarted, 3) << "seed " << seed << " ends on " << p.screen() << " "
                             << stateJson(*p.game)["round"].dump().substr(0, 1500)
                             << " taps: " << [&] {
                                  std::string s;
                                  p.dev->stage.showingScreen()->forEach([&](Control& c) {
                                    if (c.hasAnyTap())
                                      s += c.path() + "(" + std::to_string(c.y) + ") ";
                                  });
                                  return s;
                                }();
}

}  // namespace

// Ten players of 20,000 events each, half on the built-in catalogue and half on the small one;
// each is its own case so that they run in parallel.
class RandomPlay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomPlay, KeepsEveryInvariant) { run(GetParam() % 2 == 0, GetParam(), 20000); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Range<std::uint64_t>(1, 11));
