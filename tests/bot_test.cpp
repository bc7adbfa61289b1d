// A bot plays at random for a long time, as a careless finger would: taps anywhere (often on a
// button, sometimes on nothing), swipes, waits, sends the game to the background. After every
// event the invariants must hold.
#include <cstdlib>
#include <limits>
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

// Events for each player: 20,000 unless GLINTMOSS_MONKEY_EVENTS asks for more (or fewer).
int eventsPerPlayer() {
  const char* env = std::getenv("GLINTMOSS_MONKEY_EVENTS");
  return env && std::atoi(env) > 0 ? std::atoi(env) : 20000;
}

void run(bool realCatalogue, std::uint64_t seed, int events,
         std::shared_ptr<HeadlessStores> stores = nullptr) {
  Player p(seed, std::move(stores), !realCatalogue);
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
                      " attached=" + std::to_string(p.in().wheel.spinHandlersAttached()) +
                      " wheelY=" + std::to_string(gameControl(*p.game, "wheel").y) +
                      " pickerY=" + std::to_string(gameControl(*p.game, "letterPicker").y) +
                      " end=" + std::to_string(p.rs().end) + " type=" + typeName(p.rs().gameType) +
                      " panel=" + std::to_string(p.in().powerUps.panelOpen()) + "]");
    if (history.size() > 70) history.erase(history.begin());
    std::string problems = invariantProblems(*p.game);
    if (!problems.empty()) {
      std::string trail;
      for (const auto& h : history) trail += "\n  " + h;
      FAIL() << "seed " << seed << " after event " << i << ": " << problems << trail;
    }
    if (p.screen() == "game" && previousScreen != "game") ++gamesStarted;
    const bool panelUp = p.in().powerUps.panelOpen();
    if (panelUp && !panelWasUp) ++panelsOpened;
    panelWasUp = panelUp;
    const std::int64_t nowHeld = held();
    if (nowHeld < heldBefore) powerUpsUsed += static_cast<int>(heldBefore - nowHeld);
    heldBefore = nowHeld;
    previousScreen = p.screen();
    // The bonus round is played like any other: envelopes, letters and the countdown.
    if (p.screen() == "game" && bonusRound(p.rs(), p.in().tuning) && !p.rs().end) ++bonusEvents;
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


// Ten players of 20,000 events each, half on the built-in catalogue and half on the small one;
// each is its own case so that they run in parallel.
class RandomPlay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomPlay, KeepsEveryInvariant) {
  run(GetParam() % 2 == 0, GetParam(), eventsPerPlayer());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Range<std::uint64_t>(1, 11));

// The same bot, starting from records a game never writes or writes only after a very long
// time: numbers at the 64-bit limit, and damaged values the load drops.

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// A store holding a game left in its first round, changed by `edit`.
std::shared_ptr<HeadlessStores> storeWith(const std::function<void(KeyValueStore&)>& edit) {
  auto stores = std::make_shared<HeadlessStores>();
  {
    Player writer(3, stores);
    writer.newArcadeGame();
    writer.quitRound();
  }
  KeyValueStore& s = stores->open("Lanternfold");
  edit(s);
  s.flush();
  return stores;
}

void setContinueSlot(KeyValueStore& s, std::size_t slot, Value v) {
  Value::List record = s.get("continueData")->asList();
  record[slot] = std::move(v);
  s.set("continueData", Value(record));
}

struct StartingRecord {
  const char* name;
  std::function<void(KeyValueStore&)> edit;
};

const StartingRecord kStartingRecords[] = {
    {"AtTheLimit",
     [](KeyValueStore& s) {
       for (const char* k : {"totalCash", "totalCashWon", "totalRoundsPlayed", "bestRoundWin",
                             "bestGameWin", "bonusRoundWins", "totalArcadeRoundsPlayed",
                             "autoSolve", "letterFill", "freeVowel", "noLoss", "wheelBonus01",
                             "wheelBonus02"})
         s.set(k, Value(kMax));
       setContinueSlot(s, 3, Value(kMax));
       setContinueSlot(s, 5, Value(kMax));
     }},
    {"CountersAtTheirThresholds",
     [](KeyValueStore& s) {
       s.set("autoCount", Value(74));
       s.set("letterCount", Value(39));
       s.set("freeCount", Value(19));
       s.set("noCount", Value(59));
       s.set("noLossSpinCount", Value(5));
       s.set("wheelLock", Value(false));
       s.set("extraLives", Value(2));
       s.set("extraLifeBonus", Value(50));
     }},
    {"Damaged",
     [](KeyValueStore& s) {
       Value::List puzzles = s.get("continueData")->asList()[1].asList();
       puzzles[0] = Value(Value::List{Value("PHRASE"), Value("")});
       setContinueSlot(s, 1, Value(puzzles));
       s.set("totalCash", Value(-1));
       s.set("music", Value("loud"));
       s.set("extraLives", Value(kMax));
     }},
};

void PrintTo(const StartingRecord& r, std::ostream* os) { *os << r.name; }


class RandomPlayFromRecord
    : public ::testing::TestWithParam<std::tuple<StartingRecord, std::uint64_t>> {};

TEST_P(RandomPlayFromRecord, KeepsEveryInvariant) {
  const auto& [record, seed] = GetParam();
  run(seed % 2 == 0, seed, eventsPerPlayer(), storeWith(record.edit));
}

INSTANTIATE_TEST_SUITE_P(Records, RandomPlayFromRecord,
                         ::testing::Combine(::testing::ValuesIn(kStartingRecords),
                                            ::testing::Values<std::uint64_t>(21, 22)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_" +
                                  std::to_string(std::get<1>(p.param));
                         });

}  // namespace
