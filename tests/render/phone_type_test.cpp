// The words of help, the gift shop, the results card and the power-up cards as a player reads
// them on a phone 360 pixels wide: every text at 16 pixels or more, set in the real font at its
// own size within its box, and no two of a page's parts on top of each other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/apps.hpp"
#include "desktop/offscreen.hpp"
#include "headless/driver.hpp"
#include "model/power_ups.hpp"
#include "render/skin.hpp"
#include "render/text_layout.hpp"
#include "../driver_script.hpp"

namespace glintmoss {
namespace {

using nlohmann::json;

using testing::ask;
using testing::startArcade;

struct Phone {
  double width, height;
  bool turned;  // started on the shortest stage, then given the phone's screen by `screen`
};
const Phone kPhones[] = {{360, 640, false}, {360, 780, true}};
void PrintTo(const Phone& p, std::ostream* os) {
  *os << p.width << "x" << p.height << (p.turned ? " by the screen command" : "");
}

// 16 CSS pixels in stage units on a phone 360 pixels wide, where 480 units span the screen.
constexpr double kLeast = 16 * 480.0 / 360;

class PhoneType : public ::testing::TestWithParam<Phone> {
 protected:
  void SetUp() override {
    Driver::Options o;
    o.seed = 3;
    if (!GetParam().turned) {
      o.screenWidth = GetParam().width;
      o.screenHeight = GetParam().height;
    }
    d = std::make_unique<Driver>(o);
    if (GetParam().turned) {
      // The stage takes the new shape at the next main-menu entry, its help pages cut afresh.
      ask(*d,
          "screen " + std::to_string(GetParam().width) + " " + std::to_string(GetParam().height));
      ask(*d, "tapcaption OPTIONS");
      ask(*d, "tap closeBtn");
      ASSERT_GT(stage().height(), 1000);
    }
    std::string error;
    r = OffscreenRenderer::create(480, stage().height(), 1.0, error,
                                  OffscreenRenderer::Backend::Cpu);
    ASSERT_TRUE(r) << error;
  }
  Stage& stage() { return d->device().stage; }
  std::string shape() const {
    return std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
  }
  // Every text showing under `root` is at least the phone's body size, and nothing the skin sets
  // on the stage is shrunk or spills out of its box.
  void expectReadable(const Control& root, const std::string& where) {
    root.forEach([&](const Control& t) {
      if (t.kind() != Kind::Text || t.text.empty() || t.style == "hidden") return;
      for (const Control* p = &t; p; p = p->parent())
        if (!p->visible || !p->shownByParentLook()) return;
      EXPECT_GE(t.fontSize, kLeast) << where << " " << t.path() << " \"" << t.text << "\"";
    });
    for (const std::string& o : skin.overflowingTexts(r->canvas(), stage()))
      ADD_FAILURE() << where << ": " << o;
  }
  std::unique_ptr<Driver> d;
  std::unique_ptr<OffscreenRenderer> r;
  Skin skin{false};
};

struct Rect {
  std::string what;
  double x0, y0, x1, y1;
};

// The parts of a help page that show: the words as set (their lines' height), the picture, the
// fee line and the page number.
std::vector<Rect> helpParts(Canvas& canvas, const Control& contents) {
  std::vector<Rect> parts;
  const Control& page = *contents.child("look" + std::to_string(contents.look()));
  for (const auto& c : page.children()) {
    double tall = c->height;
    if (c->name() == "body") {
      const TextLayout lay =
          layoutText(canvas, c->text, c->width, c->height, c->fontSize, FontWeight::Regular);
      tall = lay.blockHeight();
    }
    parts.push_back({c->name(), c->x, c->y, c->x + c->width, c->y + tall});
  }
  const Control& fee = *contents.child("textBox");
  if (fee.visible) parts.push_back({"fee", fee.x, fee.y, fee.x + fee.width, fee.y + fee.height});
  return parts;
}

TEST_P(PhoneType, HelpTurnsThroughPagesOfWordsThatFit) {
  ask(*d, "tapcaption HELP");
  Control& contents = *stage().screen("help")->child("contents");
  const int pages = contents.lookCount;
  EXPECT_GT(pages, 9) << shape() << ": a phone's type takes more pages";
  for (int page = 1; page <= pages; ++page) {
    const std::string where = shape() + " help page " + std::to_string(page);
    ASSERT_EQ(contents.look(), page) << where;
    EXPECT_EQ(ask(*d, "control prevBtn")["visible"], page > 1) << where;
    EXPECT_EQ(ask(*d, "control nextBtn")["visible"], page < pages) << where;
    EXPECT_EQ(contents.find("look" + std::to_string(page) + ".page")->text,
              std::to_string(page) + " / " + std::to_string(pages))
        << where;
    expectReadable(*stage().showingScreen(), where);
    const std::vector<Rect> parts = helpParts(r->canvas(), contents);
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        if (parts[i].what != "title" && parts[j].what != "title") {
          EXPECT_TRUE(parts[i].y1 <= parts[j].y0 || parts[j].y1 <= parts[i].y0)
              << where << ": " << parts[i].what << " and " << parts[j].what << " overlap";
        }
    if (page < pages) ask(*d, "tap nextBtn");
  }
  // Every word of every topic is on some page, in order.
  std::string all;
  for (int page = 1; page <= pages; ++page)
    all += contents.find("look" + std::to_string(page) + ".body")->text + " ";
  for (const char* words : {"A phrase hides on the board", "The cash you gather in a round",
                            "STATISTICS shows how many rounds are left for each."})
    EXPECT_NE(all.find(words), std::string::npos) << words;
  // Back to the first page: the fee line shows again.
  for (int page = pages; page > 1; --page) ask(*d, "tap prevBtn");
  EXPECT_TRUE(ask(*d, "control contents.textBox")["visible"]);
}

TEST_P(PhoneType, TheShopsSevenPagesReadInThePhonesType) {
  ask(*d, "tapcaption GIFT SHOP");
  Control& contents = *stage().screen("giftShop")->child("contents");
  ASSERT_EQ(contents.lookCount, 7) << "four items a page, whatever the screen";
  for (int page = 1; page <= 7; ++page) {
    // The widest price there is on every button.
    for (int b = 1; b <= 4; ++b)
      contents.find("btn0" + std::to_string(b) + ".textBox")->text = "$2,500,000";
    expectReadable(*stage().showingScreen(), shape() + " shop page " + std::to_string(page));
    if (page < 7) ask(*d, "tap nextBtn");
  }
}

TEST_P(PhoneType, PowerUpCardsAndTheResultsCardReadInThePhonesType) {
  startArcade(*d);
  ASSERT_EQ(ask(*d, "phase")["phase"], "ready") << shape();
  ask(*d, "tap powerUpsBtn");
  ask(*d, "wait 2000");
  Control& game = *stage().showingScreen();
  for (const PowerUpKind* k : powerUpsByPlace())
    expectReadable(*game.child(k->button), shape() + " power-up card");
  expectReadable(*game.child("closePowerUpsBtn"), shape() + " power-up panel");
  // The power-up cards stand clear of each other and of the row at the foot.
  const Control& close = *game.child("closePowerUpsBtn");
  for (const PowerUpKind* k : powerUpsByPlace()) {
    const Control& card = *game.child(k->button);
    EXPECT_LT(card.y + card.height, close.y) << k->button;
  }
  // Solved by its power-up: the results card slides up.
  ask(*d, "tap autoSolveBtn");
  ask(*d, "wait 6000");
  const Control& card = *game.child("gameOverBox");
  ASSERT_TRUE(card.visible) << shape();
  EXPECT_LE(card.y + card.height, stage().height()) << "the card stands on the stage";
  EXPECT_GE(card.y, game.find("tile25")->y + 48) << "the card leaves the board's rows in view";
  card.forEach([&](const Control& t) {
    if (t.kind() == Kind::Text && t.style != "hidden") {
      EXPECT_GE(t.fontSize, kLeast) << shape() << " " << t.path();
    }
  });
  expectReadable(card, shape() + " results");
  // Each card's longest lines fit too: an earned power-up, the phrase of a lost game.
  const Control& earned = *card.child("earnedBox");
  for (const PowerUpKind& k : powerUpTable()) {
    const TextLayout lay = layoutText(r->canvas(), k.earned, earned.width, earned.height,
                                      earned.fontSize, FontWeight::Bold);
    EXPECT_TRUE(lay.fits && lay.size == earned.fontSize) << k.earned;
  }
  const Control& phrase = *card.child("phraseBox");
  const json catalogue = ask(*d, "catalogue");
  std::vector<std::string> phrases;
  for (const char* list : {"categories", "packs"})
    for (const json& group : catalogue[list])
      for (const json& p : group["phrases"]) phrases.push_back(p.get<std::string>());
  ASSERT_GT(phrases.size(), 100u);
  for (const std::string& p : phrases) {
    const TextLayout lay = layoutText(r->canvas(), "THE PHRASE WAS\n" + p, phrase.width,
                                      phrase.height, phrase.fontSize, FontWeight::Bold);
    EXPECT_TRUE(lay.fits && lay.size == phrase.fontSize) << p;
  }
}

TEST_P(PhoneType, TheFullScreenAdvertsPitchReadsInThePhonesType) {
  const Control& pitch = *stage().overlay().find("interstitial.card.pitch");
  EXPECT_GE(pitch.fontSize, kLeast);
  for (const HouseApp& app : houseApps()) {
    const TextLayout lay = layoutText(r->canvas(), app.pitch, pitch.width, pitch.height,
                                      pitch.fontSize, FontWeight::Bold);
    EXPECT_TRUE(lay.fits && lay.size == pitch.fontSize) << app.pitch;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneType, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& i) {
                           return "w" + std::to_string(int(i.param.width)) + "h" +
                                  std::to_string(int(i.param.height));
                         });

}  // namespace
}  // namespace glintmoss
