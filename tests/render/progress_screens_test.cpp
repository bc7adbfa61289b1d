// The gift shop's seven pages and the help pages as a player reads them: every word at its own
// size in its box, every item with a picture of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "desktop/offscreen.hpp"
#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "headless/headless_device.hpp"
#include "model/shop_items.hpp"
#include "recording_canvas.hpp"
#include "render/skin.hpp"
#include "render/text_layout.hpp"

using namespace glintmoss;

namespace {

std::unique_ptr<OffscreenRenderer> cpuOffscreen() {
  std::string error;
  auto r = OffscreenRenderer::create(480, 800, 1.0, error, OffscreenRenderer::Backend::Cpu);
  EXPECT_TRUE(r) << error;
  return r;
}

// Every text of a page group, set in the real font: it must fit at its own size, unshrunk.
void expectReadableAtSize(Canvas& canvas, const Control& page, const std::string& where) {
  page.forEach([&](const Control& t) {
    if (t.kind() != Kind::Text || t.text.empty()) return;
    const FontWeight weight = t.style == "itemText" || (t.style == "light" && t.text.size() > 48)
                                  ? FontWeight::Regular
                                  : FontWeight::Bold;
    TextLayout lay = layoutText(canvas, t.text, t.width, t.height, t.fontSize, weight);
    EXPECT_TRUE(lay.fits) << where << " " << t.path();
    EXPECT_EQ(lay.size, t.fontSize) << where << " " << t.path() << " is shrunk to fit";
  });
}

// What the skin draws for a picture control of this style and number, as a list of shapes and
// words.
std::string drawnPicture(const Control& pic, std::size_t& shapes) {
  glintmoss::testing::RecordingCanvas canvas;
  Skin skin(false);
  Stage stage(480, 800);
  auto root = std::make_unique<Control>("s");
  Control& copy = root->add("p", Kind::Image);
  copy.width = pic.width;
  copy.height = pic.height;
  copy.style = pic.style;
  copy.picture = pic.picture;
  copy.text = pic.text;
  stage.addScreen(std::move(root));
  stage.show("s");
  skin.paint(canvas, stage, 0);
  std::string picture;
  for (const auto& s : canvas.shapes) picture += s.what + " ";
  for (const auto& t : canvas.runs) picture += t.text + " ";
  shapes = canvas.shapes.size();
  return picture;
}

class ProgressScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    dev = std::make_unique<HeadlessDevice>(5);
    game = std::make_unique<GameController>(dev->bundle());
    game->startUp();
  }
  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<GameController> game;
  // The game's own state and facets, for checks and set-ups.
  GameInside in() { return inside(*game); }
};

TEST_F(ProgressScreens, EveryShopPageAndHelpPageReadsAtItsOwnSize) {
  auto r = cpuOffscreen();
  ASSERT_TRUE(r);
  Skin skin(false);
  Control& shop = *in().ui.progress.shopContents;
  ASSERT_EQ(shop.lookCount, 7);
  for (int page = 1; page <= 7; ++page) {
    Control& group = *shop.child("look" + std::to_string(page));
    expectReadableAtSize(r->canvas(), group, "shop page " + std::to_string(page));
  }
  Control& help = *in().ui.progress.helpContents;
  ASSERT_GE(help.lookCount, 5);
  for (int page = 1; page <= help.lookCount; ++page) {
    Control& group = *help.child("look" + std::to_string(page));
    expectReadableAtSize(r->canvas(), group, "help page " + std::to_string(page));
    const Control& text = *group.child("body");
    EXPECT_GE(text.fontSize, 15) << "body size";
    // The page's picture sits below its words.
    TextLayout words = layoutText(r->canvas(), text.text, text.width, text.height, text.fontSize,
                                  FontWeight::Regular);
    const double end = text.y + static_cast<double>(words.lines.size()) * words.size * kLineSpacing;
    EXPECT_LT(end, group.child("picture")->y)
        << "help page " << page << ": the picture covers words";
  }
  // The vowel-fee line sits below the first page's words, clear of them.
  const Control& body = *help.find("look1.body");
  const Control& fee = *in().ui.progress.helpFee;
  TextLayout lay = layoutText(r->canvas(), body.text, body.width, body.height, body.fontSize,
                              FontWeight::Regular);
  const double bottom = body.y + static_cast<double>(lay.lines.size()) * lay.size * kLineSpacing;
  EXPECT_LT(bottom, fee.y) << "the fee line covers the first page's text";
  EXPECT_LT(fee.y + fee.height, help.height - 30);
  // And as the screens stand, page by page, with prices and the fee filled in.
  dev->stage.show("giftShop");
  for (int page = 1; page <= 7; ++page) {
    shop.setLook(page);
    for (Control* b : in().ui.progress.shopButtons) b->child("textBox")->text = "$2,500,000";
    for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
      ADD_FAILURE() << "shop page " << page << ": " << o;
  }
  dev->stage.show("help");
  in().ui.progress.helpFee->text = "VOWEL FEE: $475";
  for (int page = 1; page <= help.lookCount; ++page) {
    help.setLook(page);
    for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
      ADD_FAILURE() << "help page " << page << ": " << o;
  }
}

TEST_F(ProgressScreens, EachItemHasAPictureAndItemsOfAKindShareOne) {
  // The pictures as drawn: the same for the two items of a pair where they do the same thing,
  // different from kind to kind.
  Control& shop = *in().ui.progress.shopContents;
  std::vector<std::string> drawn;
  for (int item = 0; item < 28; ++item) {
    Control& pic = *shop.find("look" + std::to_string(item / 4 + 1) + ".picture0" +
                              std::to_string(item % 4 + 1));
    ASSERT_EQ(pic.style, "shopItem");
    ASSERT_EQ(pic.picture, kShopItems[static_cast<std::size_t>(item)].picture);
    std::size_t shapes = 0;
    const std::string picture = drawnPicture(pic, shapes);
    EXPECT_GT(shapes, 8u) << item;
    drawn.push_back(picture);
  }
  // Pairs that give the same (lives, luck, life bonus) look alike; the rest differ.
  EXPECT_EQ(drawn[4], drawn[5]);
  EXPECT_EQ(drawn[6], drawn[7]);
  EXPECT_EQ(drawn[24], drawn[25]);
  std::set<std::string> kinds;
  for (int item : {0, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26})
    kinds.insert(drawn[static_cast<std::size_t>(item)]);
  EXPECT_EQ(kinds.size(), 16u);
}

TEST_F(ProgressScreens, EveryHelpPageHasAPictureOfItsOwn) {
  Control& help = *in().ui.progress.helpContents;
  std::set<std::string> pictures;
  for (int page = 1; page <= help.lookCount; ++page) {
    const Control& pic = *help.find("look" + std::to_string(page) + ".picture");
    ASSERT_EQ(pic.style, "helpPicture");
    std::size_t shapes = 0;
    pictures.insert(drawnPicture(pic, shapes));
    EXPECT_GT(shapes, 8u) << page;
  }
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(help.lookCount));
}

}  // namespace
