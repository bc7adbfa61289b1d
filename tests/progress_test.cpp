// The gift shop, the statistics screen, options with the reset, and help, as a player meets
// them: pages turned, items bought and refused, records read after real games, switches and
// the reset answered, and what the items bought change in play.
#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "assets/apps.hpp"
#include "help/help.hpp"
#include "model/shop_items.hpp"
#include "options/options.hpp"
#include "round_play.hpp"
#include "shop/gift_shop.hpp"
#include "stats/stats.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

// From a bonus round's envelopes to its running countdown: the envelope picked on a prize draw,
// then B C D F H and A called, and the solve controls let in.
void toBonusCountdown(Player& p, const char* envelope, double prizeDraw) {
  // A failed ASSERT leaves this helper but not the test that called it, which is why some callers
  // check bonusTimerLength before they go on. The draw is queued before the tap so that it is
  // there when the envelope is opened.
  p.wait(1500);
  p.draws({prizeDraw});
  ASSERT_TRUE(p.tap(envelope));
  p.wait(2500);
  // In LANTERN, the phrase the bonus tests use, A is the only one of these six letters that
  // occurs.
  for (const char* l : {"B", "C", "D", "F", "H", "A"}) ASSERT_TRUE(call(p, l));
  p.wait(1500);
}

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

// A store holding a profile with these keys set, and a player started on it.
struct Seeded {
  // The order matters: the keys are set and flushed first, and the Player is made last, because it
  // reads the profile as it starts.
  explicit Seeded(const std::vector<std::pair<std::string, Value>>& keys = {}) {
    KeyValueStore& s = stores->open("Lanternfold");
    for (const auto& [k, v] : keys) s.set(k, v);
    s.flush();
    p = std::make_unique<Player>(7, stores);
  }
  // Declared before the player, so the stores exist when the constructor body runs and outlive the
  // player when the struct is destroyed.
  std::shared_ptr<HeadlessStores> stores = std::make_shared<HeadlessStores>();
  std::unique_ptr<Player> p;
  // Opens the record by name on each call, so a test can see what has really been saved rather
  // than what the running profile holds.
  KeyValueStore& store() { return stores->open("Lanternfold"); }
};

// The gift-shop items with these owned (and 10 to 15, always owned), as stored.
Value items(std::initializer_list<int> owned) {
  // Always 28 entries, since a list of another length would be ignored on loading. items({}) is
  // therefore also the list expected after a reset.
  Value::List l;
  for (int i = 0; i < 28; ++i) {
    const bool own =
        (i >= 10 && i <= 15) || std::find(owned.begin(), owned.end(), i) != owned.end();
    l.emplace_back(own ? 2 : 1);
  }
  return Value(l);
}

// A control of a screen by the screen's name and the control's path on it.
Control& ctl(Player& p, const std::string& path) {
  // The split is at the first dot, and the rest may hold more: "giftShop.contents.btn01" looks for
  // "contents.btn01" on the screen giftShop.
  const std::size_t dot = path.find('.');
  Control* root = p.dev->stage.screen(path.substr(0, dot));
  Control* c = root ? root->find(path.substr(dot + 1)) : nullptr;
  if (!c) ADD_FAILURE() << "no control " << path;
  // A reference has to be returned even when nothing was found. The failure is recorded and the
  // overlay stands in, so the test goes on to report its other checks instead of following a null
  // pointer.
  return c ? *c : p.dev->stage.overlay();
}

Control& shopButton(Player& p, int position) {
  // Positions run from 0 to 3 while the buttons are named from btn01, so position 3 is btn04.
  return ctl(p, "giftShop.contents.btn0" + std::to_string(position + 1));
}
std::string price(Player& p, int position) {
  return shopButton(p, position).child("textBox")->text;
}
Control& cashBox(Player& p) { return ctl(p, "giftShop.cashBox"); }
std::string cashTint(Player& p) {
  const auto& t = cashBox(p).tint;
  // The tint may be unset, so that is tested before its value is read. An unknown colour gives
  // "other", which makes a failed comparison say what kind of tint was found.
  return !t ? "none" : *t == kWhite ? "white" : *t == kRed ? "red" : "other";
}

// From the main menu into the shop and on to the page (from 0) of the item.
void toShopPage(Player& p, int page) {
  ASSERT_TRUE(p.tapCaption("GIFT SHOP"));
  for (int i = 0; i < page; ++i) ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_EQ(p.in().giftShop.page(), page);
}
// Taps an item's button in the shop, from the main menu and back to it.
void tapItem(Player& p, int item) {
  toShopPage(p, item / 4);
  p.tap("contents.btn0" + std::to_string(item % 4 + 1));
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_EQ(p.screen(), "mainMenu");
}

std::vector<std::string> statsBoxes(Player& p) {
  // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
  // function that returns one.
  EXPECT_TRUE(p.tapCaption("STATISTICS"));
  std::vector<std::string> out;
  for (int i = 1; i <= 11; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "stats.statsBox%02d", i);
    // Boxes are numbered from 1 but land in the vector from 0, so box 8 is read as [7] in the
    // tests.
    out.push_back(ctl(p, name).text);
  }
  EXPECT_TRUE(p.tap("closeBtn"));
  return out;
}

// Boxes 8 to 11 show the rounds left to each power-up. With the counters at zero these are the
// full thresholds.
const std::vector<std::string> kFirstStart = {"0",   "$0", "$0", "$0", "$0", "0",
                                              "N/A", "20", "40", "60", "75"};

std::string helpFee(Player& p) {
  EXPECT_TRUE(p.tapCaption("HELP"));
  std::string fee = ctl(p, "help.contents.textBox").text;
  EXPECT_TRUE(p.tap("closeBtn"));
  return fee;
}

// A consonant called on a cash slot, then the round left by QUIT and YES, so the game is saved
// with that round's cash; returns the cash (a failure is reported where it happens).
std::int64_t earnCashAndQuit(Player& p) {
  // The wheel must stop on a slot with look 1, a cash slot, or the letter would not earn the cash
  // the callers rely on.
  if (!spinAndStopOn(p, [](Control& w) { return w.look() == 1; })) {
    ADD_FAILURE() << "the wheel never stopped on a cash slot";
    return 0;
  }
  p.wait(2300);
  // The phrase must contain a hidden M. SILVER MOON has exactly one, so a single call pays for one
  // letter.
  if (!call(p, "M")) ADD_FAILURE() << "M could not be called";
  settle(p);
  // Read once the call has settled and before the quit, so it is the amount that goes into the
  // saved game.
  const std::int64_t cash = p.rs().cash;
  EXPECT_GT(cash, 0);
  p.tap("closeBtn");
  if (!p.tapCaption("YES")) ADD_FAILURE() << "no YES to quit with";
  return cash;
}

// The price of a vowel as the game says it: BUY VOWEL with no cash names the fee.
std::string gameVowelFee(Player& p) {
  // This plays and quits an arcade game of its own, so it replaces any saved game. Tests that need
  // an earlier saved game must not call it before they continue that one.
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  EXPECT_TRUE(p.tap("buyVowelBtn"));
  std::string said = p.feedback();
  p.quitRound();
  EXPECT_EQ(p.screen(), "mainMenu");
  return said;
}

}  // namespace

// ---- the gift shop ----

TEST(GiftShop, OpensOnItsFirstPageWithTheBankInWhiteAndPricesOnWhatIsForSale) {
  // Item 1 is owned and its neighbours are not, so one page shows both kinds of button.
  Seeded s({{"totalCash", Value(1250000)}, {"giftShopItems", items({1})}});
  Player& p = *s.p;
  ASSERT_TRUE(p.tapCaption("GIFT SHOP"));
  EXPECT_EQ(p.screen(), "giftShop");
  EXPECT_EQ(cashBox(p).text, "Cash: $1,250,000");
  EXPECT_EQ(cashTint(p), "white");
  EXPECT_EQ(ctl(p, "giftShop.contents").look(), 1);
  EXPECT_TRUE(ctl(p, "giftShop.nextBtn").visible);
  EXPECT_FALSE(ctl(p, "giftShop.prevBtn").visible);
  EXPECT_EQ(price(p, 0), "$275,000");
  EXPECT_EQ(price(p, 1), "") << "an owned item shows no price";
  EXPECT_EQ(shopButton(p, 0).look(), 1);
  EXPECT_EQ(shopButton(p, 1).look(), 2);
  // The owned item keeps its tap action like the others. The refusal comes from the purchase
  // itself, not from a button that does nothing.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(shopButton(p, i).taps(), std::vector<std::string>{"purchaseItem"});
  EXPECT_EQ(ctl(p, "giftShop.nextBtn").taps(), std::vector<std::string>{"toggleGiftShop"});
  EXPECT_EQ(invariantProblems(*p.game), "");
  ASSERT_TRUE(p.tap("closeBtn"));
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(GiftShop, PagesTurnBothWaysEachShowingItsFourItems) {
  Player p;
  // On a new profile: the prices of each page's four items, "" where owned (10 to 15).
  const std::vector<std::vector<std::string>> pages = {
      {"$275,000", "$500,000", "$1,250,000", "$2,500,000"},
      {"$300,000", "$500,000", "$300,000", "$400,000"},
      {"$500,000", "$1,000,000", "", ""},
      {"", "", "", ""},
      {"$125,000", "$250,000", "$125,000", "$250,000"},
      {"$200,000", "$300,000", "$250,000", "$350,000"},
      {"$300,000", "$500,000", "$300,000", "$1,000,000"}};
  ASSERT_TRUE(p.tapCaption("GIFT SHOP"));
  p.sounds();
  auto check = [&](int page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    EXPECT_EQ(p.in().giftShop.page(), page);
    EXPECT_EQ(ctl(p, "giftShop.contents").look(), page + 1);
    EXPECT_EQ(ctl(p, "giftShop.nextBtn").visible, page != 6);
    EXPECT_EQ(ctl(p, "giftShop.prevBtn").visible, page != 0);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(price(p, i), pages[static_cast<std::size_t>(page)][static_cast<std::size_t>(i)]);
      EXPECT_EQ(shopButton(p, i).look(), price(p, i).empty() ? 2 : 1);
    }
  };
  check(0);
  for (int page = 1; page <= 6; ++page) {
    ASSERT_TRUE(p.tap("nextBtn"));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
    check(page);
  }
  for (int page = 5; page >= 0; --page) {
    ASSERT_TRUE(p.tap("prevBtn"));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
    check(page);
  }
  // Coming back opens on the first page again.
  ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("GIFT SHOP"));
  check(0);
}

// Prices the bank cannot pay for are drawn as such; a buy that lowers the bank marks what it
// can no longer pay for. The taps answer as before.
TEST(GiftShop, PricesTheBankCannotPayForAreMarkedAndABuyMarksThemAnew) {
  Seeded s({{"totalCash", Value(std::int64_t{500000})}});
  Player& p = *s.p;
  toShopPage(p, 0);
  auto styles = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(shopButton(p, i).style);
    return out;
  };
  EXPECT_EQ(styles(), (std::vector<std::string>{"buy", "buy", "buyDear", "buyDear"}));
  ASSERT_TRUE(p.tap("contents.btn01"));  // $275,000 of $500,000
  EXPECT_EQ(styles(), (std::vector<std::string>{"buyDear", "buyDear", "buyDear", "buyDear"}));
  EXPECT_EQ(shopButton(p, 0).look(), 2);
  p.sounds();
  ASSERT_TRUE(p.tap("contents.btn02"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
  EXPECT_EQ(cashTint(p), "red");
}

TEST(GiftShop, ABuyTakesTheCostMarksTheItemOwnedAndIsSavedAtOnce) {
  struct Case {
    int item;
    std::int64_t bank;
    std::string after;
  };
  for (const Case& c : {Case{0, 275000, "Cash: $0"}, Case{9, 1000000, "Cash: $0"},
                        Case{27, 3000000, "Cash: $2,000,000"}}) {
    SCOPED_TRACE(c.item);
    Seeded s({{"totalCash", Value(c.bank)}});
    Player& p = *s.p;
    toShopPage(p, c.item / 4);
    p.sounds();
    ASSERT_TRUE(p.tap("contents.btn0" + std::to_string(c.item % 4 + 1)));
    const int pos = c.item % 4;
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Register"});
    EXPECT_EQ(shopButton(p, pos).look(), 2);
    EXPECT_EQ(price(p, pos), "");
    EXPECT_EQ(cashBox(p).text, c.after);
    EXPECT_EQ(cashTint(p), "white");
    EXPECT_EQ(p.profile().giftShopItems[static_cast<std::size_t>(c.item)], 2);
    // In the record at once, with the bank.
    EXPECT_EQ(s.store().get("totalCash"),
              Value(c.bank - p.in().tuning.giftShopCosts[static_cast<std::size_t>(c.item)]));
    p.restart();
    EXPECT_EQ(p.profile().giftShopItems[static_cast<std::size_t>(c.item)], 2);
    toShopPage(p, c.item / 4);
    EXPECT_EQ(shopButton(p, pos).look(), 2);
    EXPECT_EQ(cashBox(p).text, c.after);
  }
}

TEST(GiftShop, AnOwnedItemIsRefusedWithAThumpAndChangesNothing) {
  Seeded s({{"totalCash", Value(5000000)}, {"giftShopItems", items({2})}});
  Player& p = *s.p;
  toShopPage(p, 0);
  p.sounds();
  // btn03 is item 2. The bank of $5,000,000 would easily pay its $1,250,000, so the refusal can
  // come only from its being owned.
  ASSERT_TRUE(p.tap("contents.btn03"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
  EXPECT_EQ(cashBox(p).text, "Cash: $5,000,000");
  EXPECT_EQ(cashTint(p), "white");
  EXPECT_EQ(p.profile().totalCash, 5000000);
  // So is one always owned, tapped on its price.
  ASSERT_TRUE(p.tap("nextBtn"));
  // Three turns lead to page 3, which holds items 12 to 15.
  ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_TRUE(p.tap("nextBtn"));
  p.sounds();
  // Taps by stage position instead of by name, 20 units inside the text box, so that the hit test
  // has to find the button through the price lying on it.
  const auto r = p.dev->stage.tapAt(shopButton(p, 3).child("textBox")->stageX() + 20,
                                    shopButton(p, 3).child("textBox")->stageY() + 20);
  // The tap went straight to the stage, so the work it made due is run here before the sounds are
  // read.
  p.dev->scheduler.runDue();
  EXPECT_EQ(r.target, &shopButton(p, 3)) << "the price counts for its button";
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
  EXPECT_EQ(p.profile().totalCash, 5000000);
}

TEST(GiftShop, ATooDearItemTurnsTheBankRedUntilTheNextTap) {
  Seeded s({{"totalCash", Value(124999)}, {"giftShopItems", items({})}});
  Player& p = *s.p;
  toShopPage(p, 4);  // items 16 to 19, the cheapest at $125,000
  p.sounds();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(p.tap("contents.btn0" + std::to_string(i + 1)));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Thump"});
    EXPECT_EQ(cashTint(p), "red");
    EXPECT_EQ(price(p, i), i % 2 ? "$250,000" : "$125,000");
    EXPECT_EQ(shopButton(p, i).look(), 1);
  }
  EXPECT_EQ(cashBox(p).text, "Cash: $124,999");
  EXPECT_EQ(p.profile().totalCash, 124999);
  EXPECT_EQ(p.in().tuning.vowelThreshold, 20);
  // Turning a page makes it white again; so does a tap on an owned item, or coming back.
  ASSERT_TRUE(p.tap("prevBtn"));
  EXPECT_EQ(cashTint(p), "white");
  ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_TRUE(p.tap("contents.btn01"));
  EXPECT_EQ(cashTint(p), "red");
  ASSERT_TRUE(p.tap("contents.btn02"));
  EXPECT_EQ(cashTint(p), "red") << "still too dear";
  ASSERT_TRUE(p.tap("prevBtn"));
  ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_TRUE(p.tap("contents.btn01"));
  ASSERT_EQ(cashTint(p), "red");
  ASSERT_TRUE(p.tap("prevBtn"));
  ASSERT_TRUE(p.tap("contents.btn01"));
  EXPECT_EQ(cashTint(p), "white") << "item 12 is owned";
  ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_TRUE(p.tap("contents.btn03"));
  ASSERT_EQ(cashTint(p), "red");
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("GIFT SHOP"));
  EXPECT_EQ(cashTint(p), "white");
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(GiftShop, EachPairSetsItsFieldByWhichOfItsItemsAreOwned) {
  struct Case {
    int first;
    // The derived values live partly in the profile and partly in the tuning, so each case brings
    // its own way to read its field.
    std::function<std::int64_t(const Profile&, const Tuning&)> field;
    std::int64_t neither, firstOnly, secondOnly, both;
  };
  // The number is the lower item of a pair, and the other is the next one. For extraTime, item 8
  // alone gives 2, item 9 alone 3 and both 5.
  const Case cases[] = {
      {4, [](const Profile& p, const Tuning&) { return p.extraLives; }, 0, 1, 1, 2},
      {6, [](const Profile& p, const Tuning&) { return p.extraChance; }, 0, 2, 2, 4},
      {8, [](const Profile& p, const Tuning&) { return p.extraTime; }, 0, 2, 3, 5},
      {16, [](const Profile&, const Tuning& t) { return t.vowelThreshold; }, 20, 19, 18, 17},
      {18, [](const Profile&, const Tuning& t) { return t.letterThreshold; }, 40, 38, 36, 34},
      {20, [](const Profile&, const Tuning& t) { return t.noThreshold; }, 60, 57, 54, 51},
      {22, [](const Profile&, const Tuning& t) { return t.autoThreshold; }, 75, 71, 67, 63},
      {24, [](const Profile& p, const Tuning&) { return p.extraLifeBonus; }, 0, 25, 25, 50},
      {26, [](const Profile&, const Tuning& t) { return t.vowelFee; }, 500, 450, 400, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // The two low bits say which items are owned: 1 is the first alone, 2 the second alone and 3
    // both. The array of wanted values has the same order, so owned serves as its index.
    for (int owned = 0; owned < 4; ++owned) {
      // A fresh profile and tuning for each combination, because a rule with no owned item leaves
      // its field alone and would pass on the value from the round before.
      Profile p;
      Tuning t;
      p.giftShopItems.assign(28, 1);
      if (owned & 1) p.giftShopItems[static_cast<std::size_t>(c.first)] = 2;
      if (owned & 2) p.giftShopItems[static_cast<std::size_t>(c.first + 1)] = 2;
      deriveGiftShopValues(p, t);
      const std::int64_t want[4] = {c.neither, c.firstOnly, c.secondOnly, c.both};
      EXPECT_EQ(c.field(p, t), want[owned]) << "owned " << owned;
    }
  }
  // The wheel items each set their own bonus; all four add 250.
  Profile p;
  Tuning t;
  p.giftShopItems.assign(28, 2);
  deriveGiftShopValues(p, t);
  EXPECT_EQ(p.wheelBonus01 + p.wheelBonus02 + p.wheelBonus03 + p.wheelBonus04, 250);
}

TEST(GiftShop, TheTableHoldsEachPairBothWaysAndSellsWhatIsNotAlwaysOwned) {
  // A pair is written on both of its rows: each names the other, sets the same field and the
  // same value once both are owned. Every row sets exactly one thing and has its words.
  for (std::size_t i = 0; i < kShopItems.size(); ++i) {
    SCOPED_TRACE(i);
    const ShopItem& item = kShopItems[i];
    const ShopEffect& e = item.effect;
    EXPECT_EQ((e.profileNumber != nullptr) + (e.tuningNumber != nullptr) + (e.flag != nullptr), 1);
    EXPECT_GT(item.cost, 0);
    EXPECT_STRNE(item.picture, "");
    EXPECT_STRNE(item.name, "");
    EXPECT_STRNE(item.words, "");
    if (e.pair < 0) continue;
    ASSERT_LT(static_cast<std::size_t>(e.pair), kShopItems.size());
    const ShopEffect& other = kShopItems[static_cast<std::size_t>(e.pair)].effect;
    EXPECT_EQ(other.pair, static_cast<int>(i));
    EXPECT_EQ(other.profileNumber, e.profileNumber);
    EXPECT_EQ(other.tuningNumber, e.tuningNumber);
    EXPECT_EQ(other.together, e.together);
  }
  // What a fresh profile owns, and the values the store takes for a field the shop sets.
  EXPECT_EQ(freshItemState(10), 2);
  EXPECT_EQ(freshItemState(9), 1);
  EXPECT_EQ(shopValuesOf(&Profile::extraTime), (std::vector<std::int64_t>{0, 2, 5, 3}));
  EXPECT_EQ(shopPages(), 7u);
}

TEST(GiftShop, ARuleWithNoneOfItsItemsOwnedLeavesTheFieldAsItIs) {
  // The stored values stay whatever they are; a lone item sets the one-item value even over
  // the two-item one.
  Profile p;
  Tuning t;
  p.giftShopItems.assign(28, 1);
  p.extraLives = 2;
  p.extraTime = 5;
  p.extraLifeBonus = 50;
  p.wheelBonus01 = 25;
  t.vowelFee = 350;
  deriveGiftShopValues(p, t);
  EXPECT_EQ(p.extraLives, 2);
  EXPECT_EQ(p.extraTime, 5);
  EXPECT_EQ(p.extraLifeBonus, 50);
  EXPECT_EQ(p.wheelBonus01, 25);
  EXPECT_EQ(t.vowelFee, 350);
  // The value is set from what is owned now and not added to what was there, so extraTime drops
  // from 5 to 3.
  p.giftShopItems[9] = 2;
  deriveGiftShopValues(p, t);
  EXPECT_EQ(p.extraTime, 3);
}

TEST(GiftShop, BonusTimeItemsBoughtOneAfterTheOther) {
  // Whichever is bought first sets its own value, 3 for item 9 or 2 for item 8, and the second buy
  // brings both orders to 5. The two cost $500,000 and $1,000,000, which uses up the bank.
  for (auto [order, values] : std::vector<std::pair<std::vector<int>, std::vector<std::int64_t>>>{
           {{9, 8}, {3, 5}}, {{8, 9}, {2, 5}}}) {
    Seeded s({{"totalCash", Value(1500000)}});
    Player& p = *s.p;
    for (std::size_t k = 0; k < order.size(); ++k) {
      tapItem(p, order[k]);
      EXPECT_EQ(p.profile().extraTime, values[k]) << "after item " << order[k];
    }
    EXPECT_EQ(p.profile().totalCash, 0);
    p.restart();
    EXPECT_EQ(p.profile().extraTime, 5);
  }
}

TEST(GiftShop, BoughtItemsActInPlay) {
  Seeded s({{"totalCash", Value(2000000)}});
  Player& p = *s.p;
  // Taken before any purchase, as the figure to compare with: a fee of 500 less the standing 25.
  EXPECT_EQ(gameVowelFee(p), "NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $475");
  EXPECT_EQ(helpFee(p), "VOWEL FEE: $475");
  // One item of each kind: 26 lowers the vowel fee, 0 raises the wheel, 4 adds a life and 24
  // raises the bonus for each life left.
  for (int item : {26, 0, 4, 24}) tapItem(p, item);
  EXPECT_EQ(p.profile().totalCash, 2000000 - 300000 - 275000 - 300000 - 300000);
  // A vowel at once costs $425, in the game and on help.
  EXPECT_EQ(helpFee(p), "VOWEL FEE: $425");
  // Item 26 brings the fee to 450, and the standing discount of 25 makes it 425. No restart is
  // needed for it to count.
  EXPECT_EQ(gameVowelFee(p), "NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $425");
  // The wheel pays $25 more (the lowest value: 60 + 25 + 25), lives are one more, and each life
  // left pays $75.
  startArcade(p, "SILVER MOON");
  EXPECT_EQ(*std::min_element(p.rs().slivers.amounts.begin(), p.rs().slivers.amounts.end()), 110);
  // Ten lives to start with and one from item 4.
  EXPECT_EQ(p.rs().lifeCounter, 11);
  EXPECT_EQ(gameControl(*p.game, "lifeBox").text, "LIVES: 11");
  p.wait(2500);
  solveByTyping(p);
  // No life was lost, so all 11 count: 11 x (50 + 25) = 825.
  EXPECT_EQ(gameControl(*p.game, "gameOverBox.lifeBonusBox").text, "$825");
}

TEST(GiftShop, AfterAResetAStoredValueStaysUntilABuyDerivesItAgain) {
  Seeded s(
      {{"totalCash", Value(900000)}, {"giftShopItems", items({4, 5})}, {"extraLives", Value(2)}});
  Player& p = *s.p;
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("resetBtn"));
  ASSERT_TRUE(p.tapCaption("YES"));
  ASSERT_TRUE(p.tap("closeBtn"));
  // The reset puts the items back on sale but does not touch the values they had set.
  EXPECT_EQ(p.profile().extraLives, 2);
  p.restart();
  EXPECT_EQ(p.profile().extraLives, 2) << "neither item owned: the stored value stays";
  EXPECT_EQ(p.profile().totalCash, 0);
  // The reset emptied the bank, so it is filled directly. $800,000 is just enough for item 4 at
  // $300,000 and item 5 at $500,000.
  p.profile().totalCash = 800000;
  tapItem(p, 4);
  // Buying item 4 runs the derivation again, and one item of the pair means 1, so the leftover 2
  // goes down before item 5 brings it back.
  EXPECT_EQ(p.profile().extraLives, 1);
  tapItem(p, 5);
  EXPECT_EQ(p.profile().extraLives, 2);
}

// ---- statistics ----

TEST(Stats, AFirstStartReadsZerosNoBonusWinAndTheThresholds) {
  Player p;
  EXPECT_EQ(statsBoxes(p), kFirstStart);
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Stats, TheBoxesFormatTheStoredRecords) {
  struct Case {
    std::vector<std::pair<std::string, Value>> keys;
    std::size_t box;  // from 1
    std::string text;
  };
  // Box 3 divides the winnings by the arcade rounds and rounds to the nearest dollar: 901 / 2 =
  // 450.5 reads $451, and no rounds reads $0. Box 7 needs two keys, since a stored time counts
  // only once there is a bonus win. Boxes 8 to 11 are threshold less counter, as in 20 - 5 = 15
  // and 40 - 39 = 1.
  const Case cases[] = {
      {{{"totalRoundsPlayed", Value(2500)}}, 1, "2,500"},
      {{{"totalCashWon", Value(1234567)}}, 2, "$1,234,567"},
      {{{"totalCashWon", Value(901)}, {"totalArcadeRoundsPlayed", Value(2)}}, 3, "$451"},
      {{{"totalCashWon", Value(1000)}, {"totalArcadeRoundsPlayed", Value(3)}}, 3, "$333"},
      {{{"totalCashWon", Value(1000)}, {"totalArcadeRoundsPlayed", Value(0)}}, 3, "$0"},
      {{{"totalCashWon", Value(0)}, {"totalArcadeRoundsPlayed", Value(4)}}, 3, "$0"},
      {{{"bestRoundWin", Value(12500)}}, 4, "$12,500"},
      {{{"bestGameWin", Value(1000000)}}, 5, "$1,000,000"},
      {{{"bonusRoundWins", Value(1200)}}, 6, "1,200"},
      {{{"bonusRoundWins", Value(1)}, {"quickestBonusWin", Value(12)}}, 7, "12 SECONDS"},
      {{{"bonusRoundWins", Value(0)}, {"quickestBonusWin", Value(12)}}, 7, "N/A"},
      {{{"bonusRoundWins", Value(3)}, {"quickestBonusWin", Value(37)}}, 7, "37 SECONDS"},
      {{{"freeCount", Value(5)}}, 8, "15"},
      {{{"letterCount", Value(39)}}, 9, "1"},
      {{{"noCount", Value(12)}}, 10, "48"},
      {{{"autoCount", Value(70)}}, 11, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Seeded s(c.keys);
    EXPECT_EQ(statsBoxes(*s.p)[c.box - 1], c.text);
  }
  EXPECT_EQ(averageRoundWin(901, 2), 451);
  EXPECT_EQ(averageRoundWin(3, 2), 2);
  // 5 / 4 = 1.25 goes down to 1, while the halves above go up.
  EXPECT_EQ(averageRoundWin(5, 4), 1);
  // The largest value is odd, so its half ends in .5 and rounds up. Adding half the divisor before
  // dividing would overflow here, and a double could not hold the result exactly.
  EXPECT_EQ(averageRoundWin(INT64_MAX, 2), INT64_MAX / 2 + 1);
}

TEST(Stats, AThresholdLoweredToOrBelowItsCounterReadsOneRoundToGo) {
  // The next arcade results earn it (counter >= threshold), so one round is what is left.
  Seeded s({{"giftShopItems", items({16, 17, 22, 23})},
            {"freeCount", Value(18)},
            {"autoCount", Value(63)},
            {"letterCount", Value(3)}});
  Player& p = *s.p;
  const auto boxes = statsBoxes(p);
  EXPECT_EQ(boxes[7], "1");
  EXPECT_EQ(boxes[10], "1");
  EXPECT_EQ(boxes[8], "37");
  // The threshold comes first and the counter second. Equal, far over and one short all read 1, so
  // the box never shows zero or a negative number of rounds.
  EXPECT_EQ(roundsToPowerUp(17, 17), 1);
  EXPECT_EQ(roundsToPowerUp(17, 40), 1);
  EXPECT_EQ(roundsToPowerUp(20, 19), 1);
  // And the round that follows does earn it, after which the count starts again.
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  solveByTyping(p);
  EXPECT_EQ(p.profile().freeVowel, 2);
  p.swipe(0, 1);
  p.quitRound();
  // The counter is back at zero, so the box shows the whole lowered threshold of 17.
  EXPECT_EQ(statsBoxes(p)[7], "17");
}

TEST(Stats, BuyingBothQuickVowelItemsLowersTheFreeVowelBoxByThree) {
  // The bank covers both items exactly, $125,000 and $250,000. The counter of 4 gives 20 - 4 = 16
  // before the buys and 17 - 4 = 13 after them.
  Seeded s({{"totalCash", Value(375000)}, {"freeCount", Value(4)}});
  Player& p = *s.p;
  EXPECT_EQ(statsBoxes(p)[7], "16");
  tapItem(p, 16);
  tapItem(p, 17);
  EXPECT_EQ(statsBoxes(p)[7], "13");
}

TEST(Stats, RealGamesCountInTheBoxesTheirModeReaches) {
  Player p;
  // An arcade round solved with the full ten lives: $500 of life bonus and no cash.
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  solveByTyping(p);
  p.swipe(0, 1);
  p.quitRound();
  auto boxes = statsBoxes(p);
  EXPECT_EQ(boxes, (std::vector<std::string>{"1", "$500", "$500", "$500", "$0", "0", "N/A", "19",
                                             "39", "59", "74"}));
  // A free-play round counts in box 1 only.
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  p.wait(2500);
  solveByTyping(p);
  p.swipe(0, 1);
  ASSERT_EQ(p.screen(), "mainMenu");
  boxes = statsBoxes(p);
  EXPECT_EQ(boxes, (std::vector<std::string>{"2", "$500", "$500", "$500", "$0", "0", "N/A", "19",
                                             "39", "59", "74"}));
  // A free-play bonus round won 12 seconds into its countdown: boxes 1, 6 and 7.
  p.in().catalogue = onePhrase("LANTERN");
  p.freePlayRound("BONUS ROUND");
  toBonusCountdown(p, "bonus01", 0.0);
  ASSERT_GT(p.rs().bonusTimerLength, 0);
  p.wait(12000);
  type(p, hiddenLetters(p));
  ASSERT_TRUE(p.tapCaption("ENTER"));
  ASSERT_EQ(p.profile().bonusRoundWins, 1);
  p.swipe(0, 1);
  ASSERT_EQ(p.screen(), "mainMenu");
  boxes = statsBoxes(p);
  EXPECT_EQ(boxes, (std::vector<std::string>{"3", "$500", "$500", "$500", "$0", "1", "12 SECONDS",
                                             "19", "39", "59", "74"}));
}

// ---- options ----

TEST(Options, TheSwitchesShowTheStoredSettingsAndResetItsCaption) {
  // All four combinations are tried, so a switch that showed the other one's setting would be
  // caught. The look equals the stored value, 1 for on and 2 for off.
  for (auto [audio, music] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
    Seeded s({{"audio", Value(audio)}, {"music", Value(music)}});
    Player& p = *s.p;
    ASSERT_TRUE(p.tapCaption("OPTIONS"));
    EXPECT_EQ(ctl(p, "options.audioBtn").look(), audio);
    EXPECT_EQ(ctl(p, "options.audioBtn2").look(), music);
    EXPECT_EQ(ctl(p, "options.resetBtn.textBox").text, "RESET");
    EXPECT_EQ(ctl(p, "options.audioBtn").taps(), std::vector<std::string>{"toggleAudio"});
    EXPECT_EQ(ctl(p, "options.resetBtn").taps(), std::vector<std::string>{"resetConfirm"});
  }
}

TEST(Options, SoundEffectsOffSilencesEveryEffectTheMusicSwitchsTapIncluded) {
  Player p;
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  p.sounds();
  ASSERT_TRUE(p.tap("audioBtn"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"}) << "heard as it goes off";
  EXPECT_EQ(p.profile().audio, 2);
  EXPECT_EQ(ctl(p, "options.audioBtn").look(), 2);
  ASSERT_TRUE(p.tap("audioBtn2"));
  // The music switch would click here, but effects are already off, and music that is going off
  // starts no sound of its own.
  EXPECT_EQ(p.sounds(), std::vector<std::string>{});
  ASSERT_TRUE(p.tap("audioBtn2"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"MenuMusic"}) << "the music only";
  ASSERT_TRUE(p.tap("resetBtn"));
  ASSERT_TRUE(p.tapCaption("NO"));
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("GIFT SHOP"));
  ASSERT_TRUE(p.tap("contents.btn01"));
  ASSERT_TRUE(p.tap("closeBtn"));
  // Nothing has been read since the music came on, so this one check covers the reset screen, NO,
  // both closings and the refused buy, which would otherwise have thumped.
  EXPECT_EQ(p.sounds(), std::vector<std::string>{});
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("audioBtn"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"}) << "heard as it comes on";
  EXPECT_EQ(p.profile().audio, 1);
  EXPECT_EQ(ctl(p, "options.audioBtn").look(), 1);
}

TEST(Options, MusicOffStopsTheMenuMusicAndOnResumesItWhereItStopped) {
  Player p;
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  p.wait(4000);
  p.sounds();
  const std::size_t playing = p.dev->sound.playingCount();
  ASSERT_TRUE(p.tap("audioBtn2"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
  EXPECT_EQ(p.profile().music, 2);
  EXPECT_EQ(ctl(p, "options.audioBtn2").look(), 2);
  EXPECT_FALSE(p.in().audio.sound.musicPlaying);
  EXPECT_NEAR(p.in().audio.sound.resumePosition, 4000, 1);
  p.wait(1000);  // the button sound ends
  EXPECT_EQ(p.dev->sound.playingCount(), playing - 1);
  // Off stays off on the menus.
  ASSERT_TRUE(p.tap("closeBtn"));
  EXPECT_FALSE(p.in().audio.sound.musicPlaying);
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  p.sounds();
  ASSERT_TRUE(p.tap("audioBtn2"));
  EXPECT_EQ(p.sounds(), (std::vector<std::string>{"Btn", "MenuMusic"}));
  EXPECT_TRUE(p.in().audio.sound.musicPlaying);
  EXPECT_NEAR(p.in().audio.sound.musicChannel->position(), 4000, 1);
  p.wait(500);
  EXPECT_NEAR(p.in().audio.sound.musicChannel->position(), 4500, 1);
}

TEST(Options, ASwitchChangedAndThenADeactivationIsKeptAtTheNextStart) {
  Seeded s;
  Player& p = *s.p;
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("audioBtn"));
  ASSERT_TRUE(p.tap("audioBtn2"));
  // nullopt means the key has never been written. The store was empty at the start, so any save
  // would have put the key there.
  EXPECT_EQ(s.store().get("audio"), std::nullopt) << "nothing is saved at the switch";
  // The deactivation is the save point; the restart after it shows that both switches were stored.
  p.dev->stage.deactivate();
  p.restart();
  EXPECT_EQ(p.profile().audio, 2);
  EXPECT_EQ(p.profile().music, 2);
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  EXPECT_EQ(ctl(p, "options.audioBtn").look(), 2);
  EXPECT_EQ(ctl(p, "options.audioBtn2").look(), 2);
}

// ---- the reset ----

TEST(Reset, NoChangesNothingAndReturnsToTheOptions) {
  Seeded s({{"totalCash", Value(5000)}, {"totalRoundsPlayed", Value(9)}, {"audio", Value(2)}});
  Player& p = *s.p;
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("resetBtn"));
  EXPECT_EQ(p.screen(), "reset");
  EXPECT_EQ(ctl(p, "reset.btn01.textBox").text, "YES");
  EXPECT_EQ(ctl(p, "reset.btn02.textBox").text, "NO");
  EXPECT_EQ(ctl(p, "reset.btn01").taps(), std::vector<std::string>{"reset"});
  // While the question is open, the options behind it have no tap actions, so a switch cannot be
  // changed through it. After NO it is the other way round: the question loses its actions and the
  // options get theirs back.
  EXPECT_EQ(ctl(p, "options.audioBtn").taps(), std::vector<std::string>{});
  EXPECT_EQ(invariantProblems(*p.game), "");
  ASSERT_TRUE(p.tapCaption("NO"));
  EXPECT_EQ(p.screen(), "options");
  EXPECT_EQ(ctl(p, "reset.btn01").taps(), std::vector<std::string>{});
  EXPECT_EQ(ctl(p, "options.audioBtn").look(), 2);
  EXPECT_EQ(ctl(p, "options.audioBtn").taps(), std::vector<std::string>{"toggleAudio"});
  EXPECT_EQ(p.profile().totalCash, 5000);
  EXPECT_EQ(p.profile().totalRoundsPlayed, 9);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Reset, YesClearsStatisticsBankAndItemsAndKeepsEverythingElse) {
  Seeded s({{"totalCash", Value(2000000)},
            {"totalRoundsPlayed", Value(40)},
            {"totalCashWon", Value(90000)},
            {"bestRoundWin", Value(4000)},
            {"bestGameWin", Value(20000)},
            {"bonusRoundWins", Value(6)},
            {"quickestBonusWin", Value(9)},
            {"totalArcadeRoundsPlayed", Value(30)},
            {"giftShopItems",
             items({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27})},
            {"wheelBonus01", Value(25)},
            {"extraLives", Value(2)},
            {"extraTime", Value(5)},
            {"autoSolve", Value(3)},
            {"letterFill", Value(4)},
            {"freeVowel", Value(5)},
            {"noLoss", Value(6)},
            {"freeCount", Value(7)},
            {"letterCount", Value(8)},
            {"noCount", Value(9)},
            {"autoCount", Value(10)},
            {"music", Value(2)}});
  Player& p = *s.p;
  ASSERT_EQ(p.in().tuning.vowelFee, 350);
  // A saved arcade game, with round cash and game cash.
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  const std::int64_t roundCash = earnCashAndQuit(p);
  ASSERT_GT(roundCash, 0);
  ASSERT_FALSE(p.profile().continueData.empty());
  ASSERT_EQ(p.screen(), "mainMenu");

  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("resetBtn"));
  p.sounds();
  ASSERT_TRUE(p.tapCaption("YES"));
  EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
  EXPECT_EQ(p.screen(), "options");
  EXPECT_EQ(ctl(p, "options.audioBtn2").look(), 2);
  ASSERT_TRUE(p.tap("closeBtn"));
  const Profile& pr = p.profile();
  EXPECT_EQ(pr.totalCash, 0);
  EXPECT_EQ(p.rs().cash, 0);
  EXPECT_EQ(p.rs().singleGameCash, 0);
  for (std::size_t i = 0; i < 28; ++i)
    EXPECT_EQ(pr.giftShopItems[i], i >= 10 && i <= 15 ? 2 : 1) << i;
  // Kept: power-ups, counters, switches, the values the items set, the saved game.
  EXPECT_EQ(pr.autoSolve, 3);
  EXPECT_EQ(pr.letterFill, 4);
  EXPECT_EQ(pr.freeVowel, 5);
  EXPECT_EQ(pr.noLoss, 6);
  EXPECT_EQ(pr.music, 2);
  EXPECT_EQ(pr.wheelBonus01, 25);
  EXPECT_EQ(pr.extraLives, 2);
  EXPECT_EQ(pr.extraTime, 5);
  // The record is rewritten at once.
  EXPECT_EQ(s.store().get("totalCash"), Value(0));
  EXPECT_EQ(s.store().get("totalRoundsPlayed"), Value(0));
  EXPECT_EQ(s.store().get("quickestBonusWin"), Value(60));
  EXPECT_EQ(s.store().get("giftShopItems"), items({}));
  EXPECT_EQ(s.store().get("freeVowel"), Value(5));
  // Statistics: first-start values in 1 to 7; 8 to 11 from the counters and the thresholds,
  // still lowered until the next start.
  EXPECT_EQ(statsBoxes(p), (std::vector<std::string>{"0", "$0", "$0", "$0", "$0", "0", "N/A", "10",
                                                     "26", "42", "53"}));
  EXPECT_EQ(helpFee(p), "VOWEL FEE: $325");
  EXPECT_EQ(gameVowelFee(p), "NOT ENOUGH CASH FOR A VOWEL. VOWEL FEE: $325");
  toShopPage(p, 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shopButton(p, i).look(), 1);
  EXPECT_EQ(cashBox(p).text, "Cash: $0");
  ASSERT_TRUE(p.tap("closeBtn"));

  // gameVowelFee played and quit a round of its own; the saved game is that one now. Put
  // the earlier one back and continue it after a restart.
  p.restart();
  EXPECT_EQ(p.in().tuning.vowelFee, 500);
  EXPECT_EQ(helpFee(p), "VOWEL FEE: $475");
  EXPECT_EQ(statsBoxes(p)[7], "13");
  ASSERT_TRUE(p.tapCaption("PLAY"));
  ASSERT_TRUE(p.tapCaption("ARCADE"));
  EXPECT_EQ(ctl(p, "playMenu.btn02").opacity, 1);
  ASSERT_TRUE(p.tapCaption("CONTINUE"));
  EXPECT_EQ(p.screen(), "game");
}

TEST(Reset, ContinueAfterAResetResumesTheSavedGameWithItsRoundAndGameCash) {
  Seeded s({{"totalCash", Value(5000)}, {"totalRoundsPlayed", Value(3)}});
  Player& p = *s.p;
  // Round 1 won, round 2 left with cash on it.
  startArcadeDealt(p, "SILVER MOON", {"normal", "normal", "respin", "crazyWheel"});
  p.wait(2500);
  solveByTyping(p);
  p.wait(1500);
  // Moves on from the result to the second round. The game cash read below is what the first round
  // won.
  p.swipe(0, 1);
  p.wait(2500);
  const std::int64_t gameCash = p.rs().singleGameCash;
  ASSERT_GT(gameCash, 0);
  const std::int64_t roundCash = earnCashAndQuit(p);
  ASSERT_GT(roundCash, 0);
  ASSERT_EQ(p.screen(), "mainMenu");
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("resetBtn"));
  ASSERT_TRUE(p.tapCaption("YES"));
  ASSERT_TRUE(p.tap("closeBtn"));
  EXPECT_EQ(p.profile().totalCash, 0);
  p.restart();
  ASSERT_FALSE(p.profile().continueData.empty());
  ASSERT_TRUE(p.tapCaption("PLAY"));
  ASSERT_TRUE(p.tapCaption("ARCADE"));
  // Formats through the game's own function, so the expected text follows whatever amount the
  // wheel happened to pay.
  auto money = [](std::int64_t v) {
    return GlobalFunctions::fieldFormat(std::to_string(v), true, false);
  };
  // The menu counts rounds from 1 and the round state from 0, so "Round 2" here is round 1 below.
  EXPECT_EQ(ctl(p, "playMenu.textBox").text,
            "Round 2\n Lives: 10\n Round: " + money(roundCash) + "\n Game: " + money(gameCash));
  ASSERT_TRUE(p.tapCaption("CONTINUE"));
  EXPECT_EQ(p.screen(), "game");
  EXPECT_EQ(p.rs().round, 1);
  // The bank was emptied by the reset, but both amounts come back from the saved game, which keeps
  // its own copy.
  EXPECT_EQ(p.rs().cash, roundCash);
  EXPECT_EQ(p.rs().singleGameCash, gameCash);
  EXPECT_EQ(gameControl(*p.game, "currentCashBox").text, money(roundCash));
}

TEST(Reset, TheNextBonusWinSetsTheQuickestTimeAfresh) {
  Seeded s({{"bonusRoundWins", Value(2)}, {"quickestBonusWin", Value(5)}});
  Player& p = *s.p;
  ASSERT_TRUE(p.tapCaption("OPTIONS"));
  ASSERT_TRUE(p.tap("resetBtn"));
  ASSERT_TRUE(p.tapCaption("YES"));
  ASSERT_TRUE(p.tap("closeBtn"));
  EXPECT_EQ(p.profile().quickestBonusWin, 60);
  p.in().catalogue = onePhrase("LANTERN");
  p.freePlayRound("BONUS ROUND");
  toBonusCountdown(p, "bonus01", 0.0);
  p.wait(20000);
  type(p, hiddenLetters(p));
  ASSERT_TRUE(p.tapCaption("ENTER"));
  EXPECT_EQ(p.profile().quickestBonusWin, 20);
}

// ---- help ----

TEST(Help, OpensOnItsFirstPageWithTheVowelFeeAndPagesBothWays) {
  Player p;
  ASSERT_TRUE(p.tapCaption("HELP"));
  Control& contents = ctl(p, "help.contents");
  Control& fee = ctl(p, "help.contents.textBox");
  const int last = contents.lookCount;
  ASSERT_GE(last, 5);
  EXPECT_EQ(contents.look(), 1);
  EXPECT_EQ(fee.text, "VOWEL FEE: $475");
  EXPECT_TRUE(fee.visibleOnStage());
  EXPECT_TRUE(ctl(p, "help.nextBtn").visible);
  EXPECT_FALSE(ctl(p, "help.prevBtn").visible);
  EXPECT_EQ(ctl(p, "help.nextBtn").taps(), std::vector<std::string>{"toggleHelp"});
  p.sounds();
  for (int page = 2; page <= last; ++page) {
    ASSERT_TRUE(p.tap("nextBtn"));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
    EXPECT_EQ(contents.look(), page);
    EXPECT_FALSE(fee.visibleOnStage()) << "only the first page carries the fee";
    EXPECT_EQ(ctl(p, "help.nextBtn").visible, page != last);
    EXPECT_TRUE(ctl(p, "help.prevBtn").visible);
  }
  // The fee is written again on the way back to the first page.
  p.in().tuning.vowelFee = 400;
  for (int page = last - 1; page >= 1; --page) ASSERT_TRUE(p.tap("prevBtn"));
  EXPECT_EQ(contents.look(), 1);
  EXPECT_EQ(fee.text, "VOWEL FEE: $375");
  EXPECT_FALSE(ctl(p, "help.prevBtn").visible);
  // And it opens on the first page each time.
  ASSERT_TRUE(p.tap("nextBtn"));
  ASSERT_TRUE(p.tap("closeBtn"));
  ASSERT_TRUE(p.tapCaption("HELP"));
  EXPECT_EQ(contents.look(), 1);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Help, ThePagesTeachTheWholeGame) {
  Player p;
  Control& contents = ctl(p, "help.contents");
  std::string all;
  for (int page = 1; page <= contents.lookCount; ++page) {
    Control& group = *contents.child("look" + std::to_string(page));
    all += group.child("title")->text + "\n" + group.child("body")->text + "\n";
  }
  for (const char* topic :
       {"SPIN",      "consonant",  "BUY VOWEL",   "SOLVE",       "ENTER",          "BUST",
        "RESPIN",    "lives",      "spares",      "CRAZY WHEEL", "BONUS ROUND",    "R S T L N E",
        "POWER",     "FREE VOWEL", "LETTER FILL", "NO LOSS",     "AUTO-SOLVE",     "every 20",
        "GIFT SHOP", "FREE PLAY",  "CONTINUE",    "Keyboard",    "Touch or mouse", "swipe"})
    EXPECT_NE(all.find(topic), std::string::npos) << topic;
}

TEST(GameTexts, EveryScreenItemAndPitchWritesEachThingOneWay) {
  // Every text field of every screen and of the overlay (pictures carry the skin's keys), the
  // shop's items and the other apps' pitches: power ups and AUTO-SOLVE in the game's own form,
  // NO LOSS under no other name, the ARCADE menu by its title, and American spelling.
  Player p;
  std::vector<std::pair<std::string, std::string>> texts;
  auto collect = [&](const Control& c) {
    if (c.kind() == Kind::Text && !c.text.empty()) texts.emplace_back(c.path(), c.text);
  };
  for (const std::string& name : p.dev->stage.screenNames()) {
    const Control& screen = *p.dev->stage.screen(name);
    screen.forEach(collect);
  }
  const Control& overlay = p.dev->stage.overlay();
  overlay.forEach(collect);
  for (const ShopItem& item : kShopItems) {
    texts.emplace_back(item.name, item.name);
    texts.emplace_back(item.name, item.words);
  }
  for (const HouseApp& app : houseApps()) texts.emplace_back(app.name, app.pitch);
  ASSERT_GT(texts.size(), 200u);
  auto lower = [](std::string t) {
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return t;
  };
  for (const auto& [where, text] : texts) {
    const std::string low = lower(text);
    for (const char* retired : {"power-up", "auto solve", "no-loss", "shield", "play menu",
                                "colour", "centre", "harbour", "cosy", "favourite", "theatre"})
      EXPECT_EQ(low.find(retired), std::string::npos) << where << " writes \"" << retired << "\"";
    EXPECT_EQ(text.find("arcade menu"), std::string::npos) << where;
  }
}

TEST(Stats, AWholeArcadeGameWithItsBonusRoundWonFillsEveryRecord) {
  Player p;
  // Four rounds solved at once with all ten lives ($500 each), then the bonus round.
  startArcadeDealt(p, "LANTERN", {"normal", "respin", "crazyWheel", "normal"});
  for (int r = 0; r < 4; ++r) {
    if (p.rs().gameType != RoundType::Normal) dismissNotice(p);
    p.wait(2500);
    solveByTyping(p);
    p.wait(1500);
    p.swipe(0, 1);
  }
  ASSERT_TRUE(bonusRound(p.rs(), p.in().tuning));
  toBonusCountdown(p, "bonus02", 0.3);  // $2,500, paid as $3,125
  ASSERT_GT(p.rs().bonusTimerLength, 0);
  p.wait(7000);
  type(p, hiddenLetters(p));
  ASSERT_TRUE(p.tapCaption("ENTER"));
  ASSERT_EQ(gameControl(*p.game, "gameOverBox").look(), 2);
  p.wait(3000);
  p.closeAdvert();  // the fifth result of the run is an advert's chance
  p.swipe(0, 1);
  ASSERT_EQ(p.screen(), "mainMenu");
  // Five arcade rounds: 4 x $500 and the prize; the average over five, the best round $3,125.
  EXPECT_EQ(statsBoxes(p), (std::vector<std::string>{"5", "$5,125", "$1,025", "$3,125", "$5,125",
                                                     "1", "7 SECONDS", "15", "35", "55", "70"}));
}

TEST(GiftShop, LuckAndBonusTimeItemsActInPlay) {
  Seeded s({{"totalCash", Value(1300000)}});
  Player& p = *s.p;
  tapItem(p, 6);  // a last life spared 14 times in 100
  tapItem(p, 9);  // 3 more seconds: (30 + 3) x 1.05, rounded up, is 35
  EXPECT_EQ(p.profile().totalCash, 0);
  startArcade(p, "SILVER MOON");
  for (std::int64_t d : {14, 15}) {
    p.rs().lifeCounter = 1;
    p.draws({(static_cast<double>(d) - 0.5) / 100});
    p.in().results.loseLife();
    EXPECT_EQ(p.rs().lifeCounter, d == 14 ? 1 : 0) << d;
  }
  p.wait(1200);
  p.swipe(0, 1);
  ASSERT_EQ(p.screen(), "mainMenu");
  p.in().catalogue = onePhrase("LANTERN");
  p.freePlayRound("BONUS ROUND");
  toBonusCountdown(p, "bonus01", 0.0);
  EXPECT_EQ(p.rs().bonusTimerLength, 35);
  EXPECT_EQ(p.feedback(), "0:35");
}
