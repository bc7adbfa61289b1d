// The screen as a screen reader is told it: the buttons a finger could tap now, in reading
// order, named from their captions or from what they show, each of which a tap at its middle
// reaches; the board read as rows and as the phrase's pattern; a generation that moves only
// when the description does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "access/layer.hpp"
#include "round_play.hpp"
#include "runtime/input.hpp"

namespace glintmoss::testing {
namespace {

AccessDescription describe(Player& p) { return describeStage(p.dev->stage, p.rs().usedLetters); }

std::vector<const AccessItem*> buttons(const AccessDescription& d) {
  std::vector<const AccessItem*> out;
  for (const AccessItem& i : d.items)
    if (i.role == AccessItem::Role::Button) out.push_back(&i);
  return out;
}

const AccessItem* button(const AccessDescription& d, const std::string& name) {
  for (const AccessItem* b : buttons(d))
    if (b->name == name) return b;
  return nullptr;
}

std::vector<std::string> texts(const AccessDescription& d) {
  std::vector<std::string> out;
  for (const AccessItem& i : d.items)
    if (i.role == AccessItem::Role::Text) out.push_back(i.name);
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Taps the middle of a described button as a finger would; true when its own control took it.
bool press(Player& p, const AccessItem& b) {
  const TapResult r = p.dev->stage.tapAt(b.box.x + b.box.width / 2, b.box.y + b.box.height / 2);
  const std::string target = r.target ? r.target->path() : "nothing";
  p.dev->scheduler.runDue();
  return target == b.path;
}

struct Route {
  const char* where;
  std::function<void(Player&)> go;
};

// Every described button on each screen is up: a tap at its middle reaches that very control
// (not a control above it, nor nothing), so a screen reader's button does what the finger does.
TEST(AccessLayer, EveryButtonIsReachedByATapAtItsMiddle) {
  const Route routes[] = {
      {"main menu", [](Player&) {}},
      {"game mode", [](Player& p) { p.tapCaption("PLAY"); }},
      {"a round, wheel ready",
       [](Player& p) {
         startArcade(p, "SILVER MOON");
         p.wait(2500);
       }},
      {"solve entry",
       [](Player& p) {
         startArcade(p, "SILVER MOON");
         p.wait(2500);
         openSolve(p);
       }},
      {"the quit dialog",
       [](Player& p) {
         startArcade(p, "SILVER MOON");
         p.wait(2500);
         p.tap("closeBtn");
         p.wait(1000);
       }},
      {"gift shop", [](Player& p) { p.tapCaption("GIFT SHOP"); }},
      {"help", [](Player& p) { p.tapCaption("HELP"); }},
      {"options", [](Player& p) { p.tapCaption("OPTIONS"); }},
      {"bonus envelopes",
       [](Player& p) {
         startFreePlay(p, "BONUS ROUND", "SILVER MOON");
         p.wait(3000);
       }},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.where);
    Player p;
    r.go(p);
    p.wait(1500);
    const AccessDescription d = describe(p);
    ASSERT_FALSE(buttons(d).empty());
    for (const AccessItem* b : buttons(d)) {
      SCOPED_TRACE(b->name + " at " + b->path);
      EXPECT_FALSE(b->name.empty());
      Player again;  // each press on a screen of its own: a press may leave the screen
      r.go(again);
      again.wait(1500);
      const AccessDescription there = describe(again);
      const AccessItem* same = button(there, b->name);
      ASSERT_NE(same, nullptr);
      EXPECT_TRUE(press(again, *same));
    }
  }
}

// A control whose tap area is larger than its box (a thumb-sized one on a small screen) tells
// that area: a tap just inside its edge reaches the control, one just outside does not.
TEST(AccessLayer, TheTapAreaIsWhereTheStageTakesTaps) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  Control& solve = p.control("solveBtn");
  solve.hitHeight = solve.height + 20;
  const AccessDescription d = describe(p);
  const AccessItem* b = button(d, "SOLVE");
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->hit.height, b->box.height + 20);
  EXPECT_DOUBLE_EQ(b->hit.y, b->box.y - 10);
  const double x = b->hit.x + b->hit.width / 2;
  const Control* inside = p.dev->stage.hitTest(x, b->hit.y + 1);
  const Control* outside = p.dev->stage.hitTest(x, b->hit.y - 1);
  EXPECT_EQ(inside, &solve);
  EXPECT_NE(outside, &solve);
}

TEST(AccessLayer, TheRoundReadsItsHeaderBoardAndControls) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  AccessDescription d = describe(p);
  // The header as text, the hub by what it does, a vowel not yet affordable dimmed.
  const auto words = texts(d);
  EXPECT_TRUE(has(words, "CASH: $0")) << ::testing::PrintToString(words);
  EXPECT_TRUE(has(words, "BANK: $0"));
  EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                          [](const std::string& w) { return w.rfind("Category: ", 0) == 0; }));
  ASSERT_NE(button(d, "Spin the wheel"), nullptr);
  ASSERT_NE(button(d, "BUY VOWEL"), nullptr);
  ASSERT_NE(button(d, "SOLVE"), nullptr);
  EXPECT_TRUE(button(d, "BUY VOWEL")->disabled);
  EXPECT_FALSE(button(d, "SOLVE")->disabled);
  // The hub stands for its whole wheel: its tap area is the wheel's.
  const AccessItem& hub = *button(d, "Spin the wheel");
  EXPECT_GT(hub.hit.width, hub.box.width);
  // Reading order: the header above the board, the board above the spin row.
  const auto at = [&](AccessItem::Role role, const std::string& name) {
    return std::find_if(d.items.begin(), d.items.end(),
                        [&](const AccessItem& i) {
                          return i.role == role && (name.empty() || i.name == name);
                        }) -
           d.items.begin();
  };
  EXPECT_LT(at(AccessItem::Role::Text, "CASH: $0"), at(AccessItem::Role::Board, ""));
  EXPECT_LT(at(AccessItem::Role::Board, ""), at(AccessItem::Role::Button, "SOLVE"));
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(d.rows[0],
            "Row 2: blank, blank, blank, blank, blank, blank, space, blank, blank, blank, blank");
  EXPECT_EQ(d.phrase,
            "The phrase, 2 words. Word 1, 6 letters: blank, blank, blank, blank, blank, blank. "
            "Word 2, 4 letters: blank, blank, blank, blank.");

  // A spin that lands on cash brings the picker: the keys read as letters; a called one is used.
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  waitForStop(p);
  p.wait(2300);
  d = describe(p);
  const AccessItem* l = button(d, "Letter L");
  ASSERT_NE(l, nullptr);
  ASSERT_NE(button(d, "Letter A"), nullptr);
  EXPECT_TRUE(button(d, "Letter A")->disabled);  // a vowel is bought, not called
  ASSERT_TRUE(press(p, *l));
  settle(p);
  d = describe(p);
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(d.rows[0],
            "Row 2: blank, blank, L, blank, blank, blank, space, blank, blank, blank, "
            "blank");
  openSolve(p);
  d = describe(p);
  ASSERT_NE(button(d, "Letter L, used"), nullptr);
  EXPECT_NE(button(d, "ENTER"), nullptr);
}

// The quit dialog reads its question before its answers; the results card reads as its figures,
// each label with its amount, the key figure first, and the swipe it asks for.
TEST(AccessLayer, CardsReadTheirWordsAndFigures) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  p.tap("closeBtn");
  p.wait(1000);
  AccessDescription d = describe(p);
  const auto question = std::find_if(d.items.begin(), d.items.end(), [](const AccessItem& i) {
    return i.name == "QUIT THIS GAME?";
  });
  const auto yes = std::find_if(d.items.begin(), d.items.end(),
                                [](const AccessItem& i) { return i.name == "YES"; });
  ASSERT_NE(question, d.items.end());
  ASSERT_NE(yes, d.items.end());
  EXPECT_LT(question, yes);
  EXPECT_NE(button(d, "NO"), nullptr);
  ASSERT_TRUE(p.tapCaption("NO"));
  p.wait(1000);

  solveByTyping(p);
  p.wait(4000);
  d = describe(p);
  const auto words = texts(d);
  const auto at = [&](const std::string& prefix) {
    return std::find_if(words.begin(), words.end(),
                        [&](const std::string& w) { return w.rfind(prefix, 0) == 0; }) -
           words.begin();
  };
  const auto n = static_cast<long>(words.size());
  ASSERT_LT(at("ROUND TOTAL: $"), n) << ::testing::PrintToString(words);
  ASSERT_LT(at("ROUND CASH: $"), n);
  ASSERT_LT(at("LIFE BONUS: $"), n);
  EXPECT_LT(at("ROUND TOTAL: $"), at("ROUND CASH: $"));
  // The card's swipe is a button: dragged that way from its words by the pointer's path, it
  // starts the next round.
  const auto swipe = std::find_if(d.items.begin(), d.items.end(), [](const AccessItem& i) {
    return i.role == AccessItem::Role::Swipe;
  });
  ASSERT_NE(swipe, d.items.end());
  EXPECT_EQ(swipe->name, "Swipe down for the next round");
  EXPECT_FALSE(has(words, "SWIPE DOWN FOR THE NEXT ROUND"));  // read as the button alone
  InputMapper input(p.dev->stage);
  const double x = swipe->box.x + swipe->box.width / 2, y = swipe->box.y + swipe->box.height / 2;
  input.pointerDown(x, y);
  input.pointerMove(x + swipe->dx * 80, y + swipe->dy * 80);
  input.apply(input.pointerUp(x + swipe->dx * 80, y + swipe->dy * 80));
  p.dev->scheduler.runDue();
  p.wait(3000);
  EXPECT_EQ(p.rs().round, 1);
  EXPECT_FALSE(p.rs().end);
}

TEST(AccessLayer, PicturesAreNamedByWhatTheyShow) {
  Player p;
  startFreePlay(p, "BONUS ROUND", "SILVER MOON");
  p.wait(4000);
  const AccessDescription d = describe(p);
  for (const char* e : {"Envelope B", "Envelope O", "Envelope N", "Envelope U", "Envelope S"})
    EXPECT_NE(button(d, e), nullptr) << e;

  Player shop;
  shop.tapCaption("GIFT SHOP");
  shop.wait(1500);
  const AccessDescription s = describe(shop);
  const auto bs = buttons(s);
  EXPECT_TRUE(std::any_of(bs.begin(), bs.end(), [](const AccessItem* b) {
    return b->name.rfind("Buy ", 0) == 0 || b->name.find(", owned") != std::string::npos;
  }));
  EXPECT_NE(button(s, "Close"), nullptr);

  Player stats;  // a statistic reads with its figure
  stats.tapCaption("STATISTICS");
  stats.wait(1500);
  EXPECT_TRUE(has(texts(describe(stats)), "ROUNDS PLAYED: 0"))
      << ::testing::PrintToString(texts(describe(stats)));

  Player options;
  options.tapCaption("OPTIONS");
  options.wait(1500);
  EXPECT_NE(button(describe(options), "SOUND EFFECTS: on"), nullptr);
}

// The generation moves only when what is described moves: polling a screen at rest costs the
// front end nothing.
TEST(AccessLayer, GenerationMovesOnlyWithTheDescription) {
  Player p;
  p.wait(3000);  // the advert banner has come
  AccessLayer layer;
  const auto& used = p.rs().usedLetters;
  EXPECT_TRUE(layer.update(p.dev->stage, used));
  const auto first = layer.generation();
  p.wait(500);
  EXPECT_FALSE(layer.update(p.dev->stage, used));
  EXPECT_EQ(layer.generation(), first);
  p.tapCaption("PLAY");
  p.wait(1500);
  EXPECT_TRUE(layer.update(p.dev->stage, used));
  EXPECT_GT(layer.generation(), first);
  EXPECT_NE(layer.json().find("\"screen\":\"gameMode\""), std::string::npos);
  const auto second = layer.generation();
  for (int i = 0; i < 5; ++i) {
    p.wait(200);
    layer.update(p.dev->stage, used);
  }
  EXPECT_EQ(layer.generation(), second);
}

}  // namespace
}  // namespace glintmoss::testing
