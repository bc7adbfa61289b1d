// The profile across runs: defaults, standing bonuses, wrong-typed values, a damaged file, and
// an exact round trip of all 44 keys.
#include <filesystem>
#include <fstream>

#include "game_fixture.hpp"
#include "temp_dir.hpp"

using namespace glintmoss;

namespace {
// A list of values written the short way.
template <class... T>
Value::List list(T&&... xs) {
  // Wraps each argument in a Value of its own, keeping the order, so list(1, 2, 3) gives a list of
  // three and mixed types can share a list.
  return Value::List{Value(std::forward<T>(xs))...};
}
}  // namespace
using namespace glintmoss::testing;
namespace fs = std::filesystem;

namespace {

// Made without a directory, unlike the stores of the tests that look at files. A test that seeds
// keys must hand the same object to its Player, since the keys are reached through it.
std::shared_ptr<HeadlessStores> memoryStores() { return std::make_shared<HeadlessStores>(); }

}  // namespace

TEST(Profile, AFirstStartHasTheDefaultsAndTheStandingBonuses) {
  Player p;
  const Profile& pr = p.profile();
  EXPECT_EQ(pr.audio, 1);
  EXPECT_EQ(pr.music, 1);
  EXPECT_EQ(pr.totalCash, 0);
  ASSERT_EQ(pr.giftShopItems.size(), 28u);
  for (std::size_t i = 0; i < 28; ++i)
    EXPECT_EQ(pr.giftShopItems[i], i >= 10 && i <= 15 ? 2 : 1) << i;
  EXPECT_EQ(pr.autoSolve + pr.letterFill + pr.freeVowel + pr.noLoss, 4);
  EXPECT_EQ(pr.quickestBonusWin, 60);
  EXPECT_EQ(pr.noLossSpinCount, 0);
  EXPECT_TRUE(pr.wheelLock);
  EXPECT_FALSE(pr.continueData.present);
  EXPECT_EQ(p.in().tuning.vowelFee, 500);
  EXPECT_EQ(p.in().tuning.vowelThreshold, 20);
  EXPECT_EQ(p.in().tuning.letterThreshold, 40);
  EXPECT_EQ(p.in().tuning.noThreshold, 60);
  EXPECT_EQ(p.in().tuning.autoThreshold, 75);
  EXPECT_EQ(vowelPrice(p.in().tuning, p.in().profile), 475);
}

TEST(Profile, ASaveAndARestartGiveBackAll44FieldsExactly) {
  TempDir dir;
  auto stores = std::make_shared<HeadlessStores>(dir.path);
  Player p(3, stores);
  // A game left mid-round gives the record its nested lists.
  p.newArcadeGame();
  // Two letters called (their tiles shown, as a call shows them) and one more tile shown.
  p.rs().usedLetters = {"R", "E"};
  Board& board = p.rs().holder;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (board.letters[r][c] == "R" || board.letters[r][c] == "E") board.states[r][c] = kRevealed;
  for (int c = 0; c < 12; ++c)
    if (board.states[1][c] == kHidden) {
      board.states[1][c] = kRevealed;
      break;
    }
  Profile& pr = p.profile();
  pr.audio = 2;
  pr.totalCash = 123456789012;
  pr.giftShopItems[3] = 2;
  pr.wheelBonus04 = 100;
  pr.extraTime = 5;
  pr.totalRoundsPlayed = 77;
  pr.quickestBonusWin = 12;
  pr.noLossSpinCount = 4;
  pr.wheelLock = false;
  pr.autoCount = 74;
  p.quitRound();  // writes the record and saves
  const nlohmann::json saved = stateJson(*p.game)["profile"];
  ASSERT_EQ(saved.size(), 44u);
  EXPECT_EQ(profileKeyNames().size(), 44u);

  p.restart();
  EXPECT_EQ(stateJson(*p.game)["profile"], saved);
  EXPECT_TRUE(p.profile().continueData.present);
  // On disk, a plain JSON record of exactly those keys.
  std::ifstream in(dir.path / "Lanternfold.json");
  nlohmann::json disk = nlohmann::json::parse(in);
  EXPECT_EQ(disk.size(), 44u);
  EXPECT_EQ(disk["continueData"].size(), 8u);
  EXPECT_EQ(disk["continueData"][2][0].size(), 3u);
  EXPECT_EQ(disk["continueData"][2][0][0].size(), 12u);
}

TEST(Profile, MissingWrongTypedAndStandingKeysLoadAsTheRulesSayAndTheNextSaveWritesThem) {
  // The keys must be in the store before the Player is made, because the profile is loaded at
  // start-up. Keys set later would not pass through the loading rules.
  auto stores = memoryStores();
  KeyValueStore& s = stores->open("Lanternfold");
  s.set("totalCash", Value(5000));              // kept
  s.set("music", Value("loud"));                // wrong type: absent
  s.set("vowelDiscount", Value(0));             // standing: fixed 25
  s.set("bonusTime", Value(false));             // standing: fixed true
  s.set("giftShopItems", Value(list(2, 2)));    // wrong length: absent
  s.set("respinUnlock", Value(false));          // standing
  s.set("continueData", Value(list(1, 2, 3)));  // not a record: absent
  s.set("extraTime", Value(5));                 // kept although items 8 and 9 are for sale
  s.set("letterFill", Value());                 // null: absent
  s.flush();
  Player p(1, stores);
  const Profile& pr = p.profile();
  EXPECT_EQ(pr.totalCash, 5000);
  EXPECT_EQ(pr.music, 1);
  EXPECT_EQ(pr.vowelDiscount, 25);
  EXPECT_TRUE(pr.bonusTime);
  EXPECT_TRUE(pr.respinUnlock);
  EXPECT_EQ(pr.giftShopItems.size(), 28u);
  EXPECT_FALSE(pr.continueData.present);
  // The rejected item list falls back to the defaults, where items 8 and 9 are not owned. With
  // neither owned, the derivation leaves extraTime alone, so the stored 5 survives.
  EXPECT_EQ(pr.extraTime, 5);
  EXPECT_EQ(pr.letterFill, 1);
  EXPECT_EQ(pr.audio, 1);     // missing
  p.dev->stage.deactivate();  // a save point
  KeyValueStore& after = stores->open("Lanternfold");
  EXPECT_EQ(after.get("vowelDiscount"), Value(25));
  EXPECT_EQ(after.get("bonusTime"), Value(true));
  EXPECT_EQ(after.get("music"), Value(1));
  EXPECT_EQ(after.get("giftShopItems")->asList().size(), 28u);
}

// The items owned at start-up, by index from 0 to 27, and the three values expected to follow from
// them.
struct FeeCase {
  std::vector<int> owned;
  std::int64_t vowelFee;
  std::int64_t vowelThreshold;
  std::int64_t extraLives;
};

class GiftShopDerivation : public ::testing::TestWithParam<FeeCase> {};

TEST_P(GiftShopDerivation, OwnedItemsSetTheValuesAtStartUp) {
  auto stores = memoryStores();
  KeyValueStore& s = stores->open("Lanternfold");
  Value::List items(28, Value(1));
  for (int i : GetParam().owned) items[static_cast<std::size_t>(i)] = Value(2);
  s.set("giftShopItems", Value(items));
  s.flush();
  Player p(1, stores);
  EXPECT_EQ(p.in().tuning.vowelFee, GetParam().vowelFee);
  EXPECT_EQ(p.in().tuning.vowelThreshold, GetParam().vowelThreshold);
  EXPECT_EQ(p.profile().extraLives, GetParam().extraLives);
}

// The fee cuts add up: item 26 takes off 50, item 27 takes off 100, and both give 500 - 150 = 350.
// The case with 16, 17 and 4 shows two pairs working side by side, and the empty one keeps the
// defaults.
INSTANTIATE_TEST_SUITE_P(Items, GiftShopDerivation,
                         ::testing::Values(FeeCase{{}, 500, 20, 0}, FeeCase{{26, 27}, 350, 20, 0},
                                           FeeCase{{26}, 450, 20, 0}, FeeCase{{27}, 400, 20, 0},
                                           FeeCase{{16, 17, 4}, 500, 17, 1},
                                           FeeCase{{4, 5}, 500, 20, 2}));

TEST(Profile, ADamagedStoreFileStartsOnDefaultsWithoutACrashAndIsKeptAside) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // stores are made. It breaks off inside a nested list, and even the readable 99 before the break
  // is not taken over.
  std::ofstream(dir.path / "Lanternfold.json") << "{\"totalCash\": 99, \"continueData\": [1, [[";
  auto stores = std::make_shared<HeadlessStores>(dir.path);
  Player p(1, stores);
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(p.profile().totalCash, 0);
  EXPECT_TRUE(fs::exists(dir.path / "Lanternfold.json.corrupt"));
  // This save writes a new file under the usual name, next to the damaged one that was set aside.
  p.dev->stage.deactivate();
  EXPECT_TRUE(fs::exists(dir.path / "Lanternfold.json"));
}

TEST(Profile, AContinueRecordThatCannotBeResumedLoadsAsNoGame) {
  // Well-typed slots but an impossible round: treated as absent rather than played.
  auto stores = memoryStores();
  KeyValueStore& s = stores->open("Lanternfold");
  Player writer(1, stores);
  writer.newArcadeGame();
  writer.quitRound();
  Value::List record = s.get("continueData")->asList();
  ASSERT_EQ(record.size(), 8u);
  record[0] = Value(9);
  s.set("continueData", Value(record));
  s.flush();
  Player p(1, stores);
  EXPECT_FALSE(p.profile().continueData.present);
  // The player is told the record was set aside; the card goes with a tap on its button.
  EXPECT_TRUE(p.in().shell.recordNoticeShowing());
  EXPECT_TRUE(p.tap("recordNotice.okBtn"));
  EXPECT_FALSE(p.in().shell.recordNoticeShowing());
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  EXPECT_DOUBLE_EQ(p.control("btn02").opacity, 0.2);
}
