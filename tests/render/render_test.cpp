// The SDL canvas and the offscreen renderer: pixels land where the skin puts them, text is
// rasterised once, and every screen of the game renders to a full, legible picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "assets/apps.hpp"
#include "desktop/offscreen.hpp"
#include "desktop/sdl_canvas.hpp"
#include "desktop/soft_canvas.hpp"
#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "headless/headless_device.hpp"
#include "render/recent_cache.hpp"
#include "render/skin.hpp"

using namespace glintmoss;

namespace {

std::unique_ptr<OffscreenRenderer> offscreen(
    OffscreenRenderer::Backend backend = OffscreenRenderer::Backend::Cpu) {
  std::string error;
  auto r = OffscreenRenderer::create(480, 800, 1.0, error, backend);
  EXPECT_TRUE(r) << error;
  return r;
}

std::string tempPng(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "/" + info->name() + "-" + stem + "-" + std::to_string(::getpid()) +
         ".png";
}

int channelDiff(unsigned a, unsigned b) {
  int d = 0;
  for (int s : {0, 8, 16})
    d = std::max(d,
                 std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
  return d;
}

struct PngStats {
  int width = 0, height = 0;
  double notBackground = 0;  // share of pixels away from the night-blue background
  std::size_t colours = 0;
};

PngStats readPng(const std::string& file) {
  PngStats st;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return st;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  st.width = s->w;
  st.height = s->h;
  std::set<unsigned> colours;
  long away = 0;
  for (int y = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      unsigned v = row[x] & 0xFFFFFF;
      if (colours.size() < 4096) colours.insert(v);
      if (channelDiff(v, 0x0E1A3A) > 40) ++away;
    }
  }
  st.colours = colours.size();
  st.notBackground = static_cast<double>(away) / (s->w * s->h);
  SDL_FreeSurface(s);
  return st;
}

}  // namespace

// Both canvases: the CPU one of the shots and the SDL one of the window (here on SDL's own
// software renderer) must put the same pixels in the same places.
class Canvases : public ::testing::TestWithParam<OffscreenRenderer::Backend> {};
INSTANTIATE_TEST_SUITE_P(Backends, Canvases,
                         ::testing::Values(OffscreenRenderer::Backend::Cpu,
                                           OffscreenRenderer::Backend::SdlSoftwareRenderer),
                         [](const auto& p) {
                           return p.param == OffscreenRenderer::Backend::Cpu ? "Cpu" : "Sdl";
                         });

TEST_P(Canvases, ShapesLandWhereTheTransformPutsThem) {
  auto r = offscreen(GetParam());
  ASSERT_TRUE(r);
  r->draw([](Canvas& c) {
    c.save();
    c.translate(100, 50);
    c.scale(2, 2);
    c.fillRect(10, 10, 20, 20, Color::rgb(0xFF0000));  // stage 120..160, 70..110
    c.restore();
    c.fillCircle(300, 300, 40, Color::rgb(0x00FF00));
    c.fillPolygon({{200, 500}, {260, 500}, {230, 560}}, Color::rgb(0x0000FF));
    c.save();
    c.setAlpha(0.5);
    c.fillRect(400, 400, 40, 40, Color::rgb(0xFFFFFF));
    c.restore();
    c.save();
    c.clipRect(0, 600, 100, 100);
    c.fillRect(0, 550, 480, 200, Color::rgb(0xFFFF00));
    c.restore();
    c.save();
    c.translate(350, 150);
    c.rotate(3.14159265358979 / 2);                  // a quarter turn clockwise
    c.fillRect(0, 0, 40, 10, Color::rgb(0xFF00FF));  // now 340..350 across, 150..190 down
    c.restore();
  });
  EXPECT_EQ(r->pixel(140, 90), 0xFF0000u);
  EXPECT_EQ(r->pixel(115, 65), 0x000000u);
  EXPECT_EQ(r->pixel(165, 90), 0x000000u);
  EXPECT_EQ(r->pixel(300, 300), 0x00FF00u);
  EXPECT_EQ(r->pixel(300, 258), 0x000000u);
  EXPECT_EQ(r->pixel(230, 515), 0x0000FFu);
  EXPECT_EQ(r->pixel(205, 550), 0x000000u);
  EXPECT_LE(channelDiff(r->pixel(420, 420), 0x808080), 3);
  EXPECT_EQ(r->pixel(50, 650), 0xFFFF00u);
  EXPECT_EQ(r->pixel(50, 580), 0x000000u);
  EXPECT_EQ(r->pixel(200, 650), 0x000000u);
  EXPECT_EQ(r->pixel(345, 170), 0xFF00FFu);
  EXPECT_EQ(r->pixel(370, 155), 0x000000u);
}

TEST_P(Canvases, EdgesAreSmoothAndSoftShapesFade) {
  auto r = offscreen(GetParam());
  ASSERT_TRUE(r);
  r->draw([](Canvas& c) {
    c.fillCircle(100.3, 100.3, 49.6, Color::rgb(0xFFFFFF));
    c.fillCircle(300, 300, 20, Color::rgb(0xFFFFFF), 80);
  });
  // An anti-aliased rim: some pixel on the edge is neither inside nor outside.
  bool between = false;
  for (int y = 40; y <= 100; ++y) {
    unsigned v = r->pixel(100, y) & 0xFF;
    if (v > 10 && v < 245) between = true;
  }
  EXPECT_TRUE(between);
  // A soft circle falls off steadily from its middle.
  unsigned mid = r->pixel(300, 300) & 0xFF, near = r->pixel(330, 300) & 0xFF,
           far = r->pixel(355, 300) & 0xFF, out = r->pixel(380, 300) & 0xFF;
  EXPECT_GT(mid, near);
  EXPECT_GT(near, far);
  EXPECT_GT(far, 0u);
  EXPECT_LE(out, 2u);
}

TEST_P(Canvases, TextRunsAreRasterisedOnceAndMeasured) {
  auto r = offscreen(GetParam());
  ASSERT_TRUE(r);
  auto& cache = *r;
  const auto before = cache.rasterized();
  auto frame = [&](const std::string& word) {
    r->draw([&](Canvas& c) {
      c.text(word, 240, 100, 32, FontWeight::Bold, Color::rgb(0xFFFFFF), TextAlign::Center);
      c.text("STAYS", 240, 200, 20, FontWeight::Regular, Color::rgb(0xFFC83D), TextAlign::Left);
    });
  };
  frame("HELLO");
  EXPECT_EQ(cache.rasterized(), before + 2);
  frame("HELLO");
  frame("HELLO");
  EXPECT_EQ(cache.rasterized(), before + 2);  // nothing new: nothing rendered
  frame("WORLD");
  EXPECT_EQ(cache.rasterized(), before + 3);  // only the changed run
  // The white run is on the surface, centred on its anchor.
  bool lit = false;
  for (int x = 200; x < 280; ++x)
    if ((r->pixel(x, 100) & 0xFF) > 200) lit = true;
  EXPECT_TRUE(lit);
  double bold = r->canvas().measureText("HELLO", 20, FontWeight::Bold);
  double book = r->canvas().measureText("HELLO", 20, FontWeight::Regular);
  EXPECT_GT(book, 40);
  EXPECT_GT(bold, book);
  EXPECT_DOUBLE_EQ(r->canvas().measureText("", 20, FontWeight::Bold), 0);
}

TEST(PictureCache, StaysWithinItsBudgetDroppingThePicturesShownLongestAgo) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  auto* soft = dynamic_cast<SoftCanvas*>(&r->canvas());
  ASSERT_NE(soft, nullptr);
  constexpr std::size_t kBudget = 1u << 20;
  soft->setPictureBudget(kBudget);
  const std::size_t onePicture = 102u * 102u * 4u;  // 100 x 100 and its border, in bytes
  int keptPaints = 0, paints = 0;
  auto picture = [&](Canvas& c, const std::string& key, double x, int& count) {
    c.picture(key, x, 0, 100, 100, [&] {
      ++count;
      c.fillRect(x, 0, 100, 100, Color::rgb(0x3366CC));
    });
  };
  for (int f = 0; f < 120; ++f) {
    r->draw([&](Canvas& c) {
      picture(c, "kept", 0, keptPaints);
      // Two pictures never shown again each frame.
      picture(c, "passing " + std::to_string(2 * f), 120, paints);
      picture(c, "passing " + std::to_string(2 * f + 1), 240, paints);
    });
    // A few go each frame, more than come: over the budget by no more than a frame's new ones.
    EXPECT_LE(soft->cachedPictureBytes(), kBudget + 2 * onePicture * 2) << "frame " << f;
  }
  EXPECT_EQ(paints, 240);
  EXPECT_EQ(keptPaints, 1) << "the picture shown every frame was never dropped";
  EXPECT_LT(soft->cachedPictures(), kBudget / onePicture + 4);
  // Each frame's pictures still show: the last ones are on the surface.
  EXPECT_EQ(r->pixel(50, 50), 0x3366CCu);
  EXPECT_EQ(r->pixel(290, 50), 0x3366CCu);
}

TEST(RecentCache, PastItsSizeLetsGoOfTheLongestUnusedAFewAFrameAndNeverWhatIsShown) {
  RecentCache<int> cache(10, 3);
  std::vector<int> released;
  const auto release = [&](int& v) { released.push_back(v); };
  // "steady" is used every frame; two new values come each frame.
  cache.insert("steady", -1);
  for (int f = 0; f < 50; ++f) {
    ASSERT_NE(cache.find("steady"), nullptr) << "frame " << f;
    cache.insert("new " + std::to_string(2 * f), 2 * f);
    cache.insert("new " + std::to_string(2 * f + 1), 2 * f + 1);
    cache.endFrame(release);
    EXPECT_LE(cache.size(), 10u + 2u) << "frame " << f;
  }
  // The oldest went first, each released once, and what the last two frames made is there.
  ASSERT_GE(released.size(), 80u);
  for (std::size_t i = 0; i < released.size(); ++i) EXPECT_EQ(released[i], static_cast<int>(i));
  EXPECT_NE(cache.find("new 99"), nullptr);
  EXPECT_NE(cache.find("new 96"), nullptr);
  EXPECT_EQ(cache.find("new 0"), nullptr);
  // A value found again moves to the front: it outlives those made after it.
  for (int f = 0; f < 3; ++f) {
    ASSERT_NE(cache.find("new 92"), nullptr);
    cache.insert("later " + std::to_string(f), 0);
    cache.insert("later " + std::to_string(f) + "b", 0);
    cache.endFrame(release);
  }
  EXPECT_NE(cache.find("new 92"), nullptr);
  EXPECT_EQ(cache.find("new 93"), nullptr);
  // Many new ones a frame (a window being resized makes every run anew): the further over, the
  // more go, so it stays within a few frames' worth of them.
  RecentCache<int> busy(100, 3);
  for (int f = 0; f < 400; ++f) {
    for (int i = 0; i < 20; ++i) busy.insert(std::to_string(f) + "/" + std::to_string(i), i);
    busy.endFrame();
    ASSERT_LE(busy.size(), 100u + 5u * 20u) << "frame " << f;
  }
  // However many are used each frame, none of them goes.
  RecentCache<int> small(2, 8);
  for (int f = 0; f < 5; ++f) {
    for (int i = 0; i < 6; ++i)
      if (!small.find(std::to_string(i))) small.insert(std::to_string(i), i);
    small.endFrame();
  }
  EXPECT_EQ(small.size(), 6u);
  std::size_t left = 0;
  small.clear([&](int&) { ++left; });
  EXPECT_EQ(left, 6u);
  EXPECT_EQ(small.size(), 0u);
}

TEST(TextRuns, ACountingAmountKeepsTheCacheSmallAndTheSteadyWordsMadeOnce) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  auto* soft = dynamic_cast<SoftCanvas*>(&r->canvas());
  ASSERT_NE(soft, nullptr);
  // A tally counts a new amount every frame beside words that stay.
  for (int f = 0; f < 3000; ++f) {
    r->draw([&](Canvas& c) {
      c.text("BANK", 20, 40, 20, FontWeight::Bold, Color::rgb(0xFFFFFF), TextAlign::Left);
      c.text("$" + std::to_string(100 * f), 20, 80, 20, FontWeight::Bold, Color::rgb(0xFFFFFF),
             TextAlign::Left);
    });
    ASSERT_LE(soft->cachedRuns(), 610u) << "frame " << f;
  }
  EXPECT_EQ(r->rasterized(), 1u + 3000u) << "BANK was made again";
}

// ---- the game's screens -----------------------------------------------------------------------

class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    dev = std::make_unique<HeadlessDevice>(5);
    game = std::make_unique<GameController>(dev->bundle());
    game->startUp();
  }
  void tap(const std::string& path) {
    Control* c = dev->stage.find(path);
    ASSERT_NE(c, nullptr) << path;
    dev->stage.tapAt(c->stageX() + c->width / 2, c->stageY() + c->height / 2);
    dev->scheduler.advance(2500);
  }
  // A new arcade game from the main menu with its round notice, if one is up, gone; the wheel.
  Control* startRound() {
    tap("btn01");  // PLAY
    tap("btn01");  // ARCADE
    tap("btn01");  // NEW GAME
    dev->stage.swipe(0, -1);
    dev->scheduler.advance(2500);
    EXPECT_EQ(dev->stage.showing(), "game");
    return dev->stage.find("wheel");
  }
  PngStats shot(const std::string& stem) {
    std::string file = tempPng(stem);
    EXPECT_EQ(renderShot(game->stage(), file), "") << stem;
    PngStats s = readPng(file);
    ::unlink(file.c_str());
    return s;
  }
  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<GameController> game;
  // The game's own state and facets, for checks and set-ups.
  GameInside in() { return inside(*game); }
};

TEST_F(ScreenPictures, EveryScreenRendersAtStageSizeAndIsNotBlank) {
  auto names = dev->stage.screenNames();
  ASSERT_GE(names.size(), 11u);
  for (const std::string& name : names) {
    dev->stage.show(name);
    PngStats s = shot(name);
    EXPECT_EQ(s.width, 480) << name;
    EXPECT_EQ(s.height, 800) << name;
    EXPECT_GT(s.notBackground, 0.03) << name;
    EXPECT_GT(s.colours, 16u) << name;
  }
}

TEST_F(ScreenPictures, ARoundStartShowsTheBoardAndTheWheel) {
  tap("btn01");  // PLAY
  tap("btn01");  // ARCADE
  tap("btn01");  // NEW GAME
  ASSERT_EQ(dev->stage.showing(), "game");
  dev->stage.swipe(0, -1);  // the round notice, if one is up (it dims the board), goes
  dev->scheduler.advance(2500);
  std::string file = tempPng("round");
  ASSERT_EQ(renderShot(game->stage(), file), "");
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  long teal = 0, wedge = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      unsigned v =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] &
          0xFFFFFF;
      if (channelDiff(v, 0x1FA58A) < 8 && y < 320) ++teal;
      if ((channelDiff(v, 0xE94F37) < 8 || channelDiff(v, 0x3E7CB1) < 8) && y > 340) ++wedge;
    }
  SDL_FreeSurface(s);
  ::unlink(file.c_str());
  EXPECT_GT(teal, 20 * 30 * 4);  // at least four face-down tiles
  EXPECT_GT(wedge, 2000);        // the wheel's wedges below the board
}

TEST_F(ScreenPictures, EveryTextFitsItsBoxAtTheRealFontSizes) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  Skin skin(false);
  for (const std::string& name : dev->stage.screenNames()) {
    dev->stage.show(name);
    for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
      ADD_FAILURE() << name << ": " << o;
  }
  // The game screen as a round starts, and the pause window over it.
  dev->stage.show("mainMenu");
  tap("btn01");
  tap("btn01");
  tap("btn01");
  for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
    ADD_FAILURE() << "round start: " << o;
  dev->stage.deactivate();
  for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
    ADD_FAILURE() << "paused: " << o;
}

TEST_F(ScreenPictures, AFrameThatShowsNothingNewRasterisesNothing) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  r->paint(dev->stage, 0);
  const auto first = r->rasterized();
  EXPECT_GT(first, 8u);
  r->paint(dev->stage, 16);
  r->paint(dev->stage, 33);
  EXPECT_EQ(r->rasterized(), first);
  dev->stage.find("btn07.textBox")->text = "LEAVE";
  r->paint(dev->stage, 50);
  EXPECT_EQ(r->rasterized(), first + 1);
}

TEST_F(ScreenPictures, TheGameScreenPreparedOnTheMenuShowsNothingThereAndFindsEverythingMade) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  auto* soft = dynamic_cast<SoftCanvas*>(&r->canvas());
  ASSERT_NE(soft, nullptr);
  // The main menu as it shows without and with the game screen prepared behind it.
  r->paint(dev->stage, 0);
  std::vector<unsigned> plain;
  for (int y = 0; y < 800; y += 5)
    for (int x = 0; x < 480; x += 5) plain.push_back(r->pixel(x, y));
  const auto menuRuns = r->rasterized();
  const auto menuPictures = soft->cachedPictures();
  for (int f = 1; f <= 400; ++f) r->paint(dev->stage, f * 16.0, "game", 1000);
  std::vector<unsigned> prepared;
  for (int y = 0; y < 800; y += 5)
    for (int x = 0; x < 480; x += 5) prepared.push_back(r->pixel(x, y));
  EXPECT_EQ(prepared, plain) << "preparing showed something";
  EXPECT_GT(r->rasterized(), menuRuns);
  EXPECT_GT(soft->cachedPictures(), menuPictures + 10);
  // The game screen's first frame makes nothing: every picture and text is there already.
  const auto runs = r->rasterized();
  const auto pictures = soft->cachedPictures();
  dev->stage.show("game");
  r->paint(dev->stage, 6416);
  EXPECT_EQ(r->rasterized(), runs);
  EXPECT_EQ(soft->cachedPictures(), pictures);
  // And what the kept pictures show is what painting from scratch shows.
  auto fresh = offscreen();
  fresh->paint(dev->stage, 6416);
  int differing = 0;
  for (int y = 0; y < 800; y += 4)
    for (int x = 0; x < 480; x += 4)
      if (channelDiff(r->pixel(x, y), fresh->pixel(x, y)) > 8) ++differing;
  EXPECT_EQ(differing, 0);
}

// On a GL renderer the SDL canvas keeps pictures as textures and draws them again moved,
// turned or faded; what it shows from them must be what it paints from scratch.
TEST_F(ScreenPictures, OnTheGlRendererKeptPicturesShowWhatPaintingShows) {
  // Without a display, SDL's offscreen video gives GL through EGL (for this test only).
  struct VideoDriver {
    std::string was;
    bool had = false;
    VideoDriver() {
      if (const char* v = std::getenv("SDL_VIDEODRIVER")) {
        was = v;
        had = true;
      }
      if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~VideoDriver() {
      if (had)
        ::setenv("SDL_VIDEODRIVER", was.c_str(), 1);
      else
        ::unsetenv("SDL_VIDEODRIVER");
    }
  } driver;
  std::string error;
  if (!OffscreenRenderer::create(480, 800, 1.0, error, OffscreenRenderer::Backend::SdlGl))
    GTEST_SKIP() << "no GL here: " << error;
  Control* wheel = startRound();
  ASSERT_NE(wheel, nullptr);
  const auto grab = [](const OffscreenRenderer& gl) {
    std::vector<unsigned> px;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 480; ++x) px.push_back(gl.pixel(x, y));
    return px;
  };
  // How much of the frame differs from a reference by more than a rounding's worth, pixel by
  // pixel or, where a picture is resampled twice (a turned face and its turned words, a little
  // softer), in the means of blocks of `block` x `block` pixels.
  const auto differing = [](const std::vector<unsigned>& a, const std::vector<unsigned>& b,
                            int block) {
    std::size_t n = 0, blocks = 0;
    for (int by = 0; by + block <= 800; by += block)
      for (int bx = 0; bx + block <= 480; bx += block) {
        int worst = 0;
        for (int s : {0, 8, 16}) {
          int sa = 0, sb = 0;
          for (int y = by; y < by + block; ++y)
            for (int x = bx; x < bx + block; ++x) {
              const auto i = static_cast<std::size_t>(y * 480 + x);
              sa += static_cast<int>((a[i] >> s) & 0xFF);
              sb += static_cast<int>((b[i] >> s) & 0xFF);
            }
          worst = std::max(worst, std::abs(sa - sb) / (block * block));
        }
        ++blocks;
        if (worst > 24) ++n;
      }
    return static_cast<double>(n) / static_cast<double>(blocks);
  };
  // The wheel at rest, then turning (its face one picture drawn turned by a slot and a half).
  for (const bool turning : {false, true}) {
    wheel->value = turning ? 7.5 : 0;
    auto gl = OffscreenRenderer::create(480, 800, 1.0, error, OffscreenRenderer::Backend::SdlGl);
    ASSERT_TRUE(gl) << error;
    // A skin in motion counts a wheel it has just seen as turning for a moment (the frames
    // here all fall in that moment, so the rim's lights stay as they are).
    if (turning) gl->skin() = Skin(true);
    gl->paint(dev->stage, 0);  // the first frame of all paints everything
    ASSERT_EQ(gl->cachedPictures(), 0u);
    const auto painted = grab(*gl);
    // The frame came back from the GL renderer: the board's teal tiles and the wheel's wedges.
    std::size_t teal = 0, red = 0;
    for (unsigned v : painted) {
      teal += channelDiff(v, 0x1FA58A) < 8 ? 1 : 0;
      red += channelDiff(v, 0xE94F37) < 8 ? 1 : 0;
    }
    EXPECT_GT(teal, 20u * 30u * 4u) << "at least four face-down tiles";
    EXPECT_GT(red, 2000u) << "the wheel's red wedges";
    for (int f = 1; f <= 12; ++f) gl->paint(dev->stage, 0);
    EXPECT_GT(gl->cachedPictures(), 10u) << "the board, the wheel and the buttons as textures";
    EXPECT_LT(differing(grab(*gl), painted, turning ? 4 : 1), 0.002)
        << (turning ? "turning" : "at rest");
    // Textures lost with the device are made again, the same.
    gl->dropPictures();
    for (int f = 1; f <= 12; ++f) gl->paint(dev->stage, 0);
    EXPECT_GT(gl->cachedPictures(), 10u);
    EXPECT_LT(differing(grab(*gl), painted, turning ? 4 : 1), 0.002)
        << (turning ? "turning" : "at rest");
  }
}

TEST_F(ScreenPictures, ANewDealOverAWheelAtRestFadesInWithoutTurningAPicture) {
  Control* wheel = startRound();
  ASSERT_NE(wheel, nullptr);
  auto r = offscreen();
  ASSERT_TRUE(r);
  r->skin() = Skin(true);
  auto* soft = dynamic_cast<SoftCanvas*>(&r->canvas());
  ASSERT_NE(soft, nullptr);
  double now = 0;
  for (int f = 0; f < 60; ++f) r->paint(dev->stage, now += 16);  // at rest, its picture kept
  const std::size_t pictures = soft->cachedPictures();
  const auto grab = [&] {
    std::vector<unsigned> px;
    for (int y = 360; y < 700; y += 2)
      for (int x = 60; x < 420; x += 2) px.push_back(r->pixel(x, y));
    return px;
  };
  const auto resting = grab();
  // A new deal: one slot's amount changes, the wheel does not move.
  Control* slot = wheel->child("slot05");
  ASSERT_NE(slot, nullptr);
  slot->text = slot->text == "$900" ? "$800" : "$900";
  r->paint(dev->stage, now += 1);  // the fade's first frame: the new deal not yet showing
  EXPECT_EQ(grab(), resting) << "the fade began with a change of look";
  for (int f = 0; f < 60; ++f) r->paint(dev->stage, now += 16);
  // Only the new deal's standing picture was made: nothing turned.
  EXPECT_EQ(soft->cachedPictures(), pictures + 1);
}

// A canvas that keeps only so many new pictures a frame paints the rest of a round's first
// frame straight on, keeps them over the next frames, and looks the same throughout.
TEST_F(ScreenPictures, ARoundStartKeptAFewPicturesAFrameLooksAsOneKeptAllAtOnce) {
  ASSERT_NE(startRound(), nullptr);
  auto limited = offscreen(), whole = offscreen();
  ASSERT_TRUE(limited && whole);
  auto* soft = dynamic_cast<SoftCanvas*>(&limited->canvas());
  auto* all = dynamic_cast<SoftCanvas*>(&whole->canvas());
  ASSERT_TRUE(soft && all);
  soft->setMadePerFrame(SoftCanvas::kLiveMadePerFrame);
  const auto sameLook = [&](int tolerance) {
    int differing = 0;
    for (int y = 0; y < 800; y += 2)
      for (int x = 0; x < 480; x += 2)
        if (channelDiff(limited->pixel(x, y), whole->pixel(x, y)) > tolerance) ++differing;
    return differing;
  };
  limited->paint(dev->stage, 0);
  whole->paint(dev->stage, 0);
  EXPECT_LT(soft->cachedPictures(), all->cachedPictures()) << "the first frame kept them all";
  // Painted straight on, an edge may round a shade apart from its kept picture, no more.
  EXPECT_EQ(sameLook(8), 0);
  for (int f = 1; f < 12; ++f) limited->paint(dev->stage, 0);
  EXPECT_EQ(soft->cachedPictures(), all->cachedPictures());
  EXPECT_EQ(sameLook(0), 0) << "once kept, the pictures show as the others do";
}

// A new round moves the wheel at once to a new deal: the old deal's face (never kept turned:
// the wheel was at rest) fades out as the new one fades in, while much else on the screen is
// new. On a canvas keeping only so many new pictures a frame, the fade's first frame keeps the
// old face however much was made before it, and the new one, not showing yet, waits for the
// next frame: so the old face is not painted straight on, and the wedges look throughout the
// fade as they do on a canvas that keeps everything at once.
TEST_F(ScreenPictures, ARoundStartsFadeKeepsTheOldDealFirstAndLooksAsOneKeptAllAtOnce) {
  Control* wheel = startRound();
  ASSERT_NE(wheel, nullptr);
  auto limited = offscreen(), whole = offscreen();
  ASSERT_TRUE(limited && whole);
  limited->skin() = Skin(true);
  whole->skin() = Skin(true);
  auto* soft = dynamic_cast<SoftCanvas*>(&limited->canvas());
  ASSERT_NE(soft, nullptr);
  soft->setMadePerFrame(SoftCanvas::kLiveMadePerFrame);
  double now = 0;
  const auto paintBoth = [&] {
    now += 16;
    limited->paint(dev->stage, now);
    whole->paint(dev->stage, now);
  };
  for (int f = 0; f < 60; ++f) paintBoth();  // at rest, everything kept
  // The wedges: a ring of the face between the hub and the rim's lights.
  const double R = std::min(wheel->width, wheel->height) / 2 - 4;
  const double cx = wheel->stageX() + wheel->width / 2, cy = wheel->stageY() + wheel->height / 2 + 2;
  const auto apart = [&] {
    int n = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 480; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d > 0.4 * R && d < 0.85 * R) n += limited->pixel(x, y) != whole->pixel(x, y) ? 1 : 0;
      }
    return n;
  };
  ASSERT_EQ(apart(), 0);
  // The new round: the wheel seven slots on with a new deal, and everything else to make
  // again (the stage's background, made first, takes the frame's whole allowance).
  wheel->value = std::fmod(wheel->value + 7, 18);
  Control* slot = wheel->child("slot05");
  ASSERT_NE(slot, nullptr);
  slot->text = slot->text == "$900" ? "$800" : "$900";
  for (auto* r : {&limited, &whole}) {
    auto fresh = offscreen();
    ASSERT_TRUE(fresh);
    fresh->skin() = std::move((*r)->skin());  // the wheel as seen, on a canvas keeping nothing
    *r = std::move(fresh);
  }
  soft = dynamic_cast<SoftCanvas*>(&limited->canvas());
  ASSERT_NE(soft, nullptr);
  soft->setMadePerFrame(SoftCanvas::kLiveMadePerFrame);
  paintBoth();
  EXPECT_EQ(apart(), 0) << "the fade's first frame";
  for (int f = 0; f < 20; ++f) {
    paintBoth();
    EXPECT_EQ(apart(), 0) << "frame " << f + 2 << " of the fade";
  }
}

// The CPU canvas with the fade of two pictures drawn as any canvas draws it by default: the
// first, then the second over it.
class FadeDrawnTwice : public Canvas {
 public:
  explicit FadeDrawnTwice(Canvas& c) : c_(c) {}
  void fillRect(double x, double y, double w, double h, Color k) override {
    c_.fillRect(x, y, w, h, k);
  }
  void fillRoundRect(double x, double y, double w, double h, double r, Color k,
                     double soft) override {
    c_.fillRoundRect(x, y, w, h, r, k, soft);
  }
  void fillCircle(double x, double y, double r, Color k, double soft) override {
    c_.fillCircle(x, y, r, k, soft);
  }
  void fillPolygon(const std::vector<Point>& p, Color k) override { c_.fillPolygon(p, k); }
  void line(double x0, double y0, double x1, double y1, double w, Color k) override {
    c_.line(x0, y0, x1, y1, w, k);
  }
  void text(const std::string& t, double x, double y, double size, FontWeight fw, Color k,
            TextAlign a) override {
    c_.text(t, x, y, size, fw, k, a);
  }
  double measureText(const std::string& t, double size, FontWeight fw) override {
    return c_.measureText(t, size, fw);
  }
  void clipRect(double x, double y, double w, double h) override { c_.clipRect(x, y, w, h); }
  void setAlpha(double a) override { c_.setAlpha(a); }
  double alpha() const override { return c_.alpha(); }
  void save() override { c_.save(); }
  void restore() override { c_.restore(); }
  void translate(double dx, double dy) override { c_.translate(dx, dy); }
  void scale(double sx, double sy) override { c_.scale(sx, sy); }
  void rotate(double r) override { c_.rotate(r); }
  void picture(const std::string& key, double x, double y, double w, double h,
               const std::function<void()>& paint) override {
    c_.picture(key, x, y, w, h, paint);
  }

 private:
  Canvas& c_;
};

// A new deal while the wheel turns fades in over the old one; the CPU canvas lays the two
// turned faces on in one pass, pixel for pixel as drawing one and then the other does.
TEST_F(ScreenPictures, ANewDealOverATurningWheelLaidOnInOnePassLooksAsDrawnTwice) {
  Control* wheel = startRound();
  ASSERT_NE(wheel, nullptr);
  auto mixedOnce = offscreen(), drawnTwice = offscreen();
  ASSERT_TRUE(mixedOnce && drawnTwice);
  mixedOnce->skin() = Skin(true);
  drawnTwice->skin() = Skin(true);
  auto* soft = dynamic_cast<SoftCanvas*>(&drawnTwice->canvas());
  ASSERT_NE(soft, nullptr);
  FadeDrawnTwice twice(*soft);
  const auto paintBoth = [&](double now) {
    mixedOnce->paint(dev->stage, now);
    soft->beginFrame(1.0, 0, 0);
    drawnTwice->skin().paint(twice, dev->stage, now);
    soft->endFrame();
  };
  double now = 0;
  for (int f = 0; f < 30; ++f) paintBoth(now += 16);
  // The wheel starts turning, and a slot's amount changes under way.
  wheel->value = std::fmod(wheel->value + 3, 18);
  paintBoth(now += 16);
  Control* slot = wheel->child("slot05");
  ASSERT_NE(slot, nullptr);
  slot->text = slot->text == "$900" ? "$800" : "$900";
  int worst = 0, apart = 0;
  for (int f = 0; f < 12; ++f) {
    paintBoth(now += 16);
    for (int y = 340; y < 780; y += 2)
      for (int x = 20; x < 460; x += 2) {
        const int d = channelDiff(mixedOnce->pixel(x, y), drawnTwice->pixel(x, y));
        worst = std::max(worst, d);
        if (d > 0) ++apart;
      }
  }
  EXPECT_EQ(worst, 0) << apart << " pixels apart";
}

TEST_F(ScreenPictures, TheTicksOfASpinMakeNoNewPictureOfTheWheel) {
  Control* wheel = startRound();
  ASSERT_NE(wheel, nullptr);
  auto r = offscreen();
  ASSERT_TRUE(r);
  r->skin() = Skin(true);
  auto* soft = dynamic_cast<SoftCanvas*>(&r->canvas());
  ASSERT_NE(soft, nullptr);
  double now = 0;
  r->paint(dev->stage, now);
  const std::size_t pictures = soft->cachedPictures();
  // Ticks every few frames: the slot under the pointer and the amount it names change.
  for (int tick = 0; tick < 24; ++tick) {
    wheel->value = std::fmod(wheel->value + 1, 18);
    std::string amount = "$";  // appended: "$" + to_string trips GCC 12's -Wrestrict at -O3
    amount += std::to_string(100 + tick);
    wheel->child("textBox")->text = amount;
    for (int f = 0; f < 5; ++f) r->paint(dev->stage, now += 16);
  }
  EXPECT_EQ(soft->cachedPictures(), pictures) << "a tick repainted a kept picture";
  // Once it has stopped the face is kept as it stands: one more picture.
  r->paint(dev->stage, now += 1000);
  EXPECT_EQ(soft->cachedPictures(), pictures + 1);
}

TEST_F(ScreenPictures, ATurningWheelMovesBetweenTicksAndSettlesOnTheSlotItNames) {
  Control* wheel = startRound();
  ASSERT_NE(wheel, nullptr);
  wheel->x = wheel->layoutX;
  wheel->y = wheel->layoutY;
  // The next slot is the bust slot: black under the pointer once the wheel has turned to it.
  const int from = static_cast<int>(wheel->value);
  char name[24];
  std::snprintf(name, sizeof name, "slot%02d", (from + 1) % 18 + 1);
  wheel->child(name)->setLook(2);
  auto r = offscreen();
  ASSERT_TRUE(r);
  r->skin() = Skin(true);
  const int px = static_cast<int>(wheel->x + wheel->width / 2 + 13);  // beside the words
  const int py = static_cast<int>(wheel->y + wheel->height / 2 + 2 - 110);
  r->paint(dev->stage, 0);
  const unsigned before = r->pixel(px, py);
  wheel->value = (from + 1) % 18;
  r->paint(dev->stage, 1000);
  r->paint(dev->stage, 1037);  // half way through the turn
  const unsigned midway = r->pixel(px, py);
  r->paint(dev->stage, 1500);
  const unsigned after = r->pixel(px, py);
  EXPECT_EQ(after, 0x000000u);
  EXPECT_NE(before, 0x000000u);
  EXPECT_NE(midway, after);
  EXPECT_NE(midway, before);
  // At rest the picture is the one drawn from scratch.
  auto fresh = offscreen();
  fresh->paint(dev->stage, 0);
  int differing = 0;
  for (int y = 360; y < 700; y += 3)
    for (int x = 70; x < 410; x += 3)
      if (channelDiff(r->pixel(x, y), fresh->pixel(x, y)) > 24) ++differing;
  EXPECT_LT(differing, 40);
}

// Pixels of a colour inside a band of the stage, in a shot of it as it stands.
long pixelsOf(const Stage& stage, unsigned colour, int y0, int y1) {
  std::string file = tempPng("count");
  EXPECT_EQ(renderShot(stage, file), "");
  SDL_Surface* raw = IMG_Load(file.c_str());
  EXPECT_NE(raw, nullptr);
  if (!raw) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  long n = 0;
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
    for (int x = 0; x < s->w; ++x) {
      unsigned v =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] &
          0xFFFFFF;
      if (channelDiff(v, colour) < 8) ++n;
    }
  SDL_FreeSurface(s);
  ::unlink(file.c_str());
  return n;
}

TEST_F(ScreenPictures, ThePowerUpCardsShowTheirPicturesAndTheEarnedRibbonOnlyWhenEarned) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  Skin skin(false);
  tap("btn01");             // PLAY
  tap("btn01");             // ARCADE
  tap("btn01");             // NEW GAME
  dev->stage.swipe(0, -1);  // a round notice, if there is one
  dev->scheduler.advance(2500);
  in().profile.letterFill = 0;
  in().profile.noLoss = 120;
  tap("powerUpsBtn");
  // Each card has its picture in a hue of its own, where the wheel was.
  for (unsigned hue : {glintmoss::palette::cash3, glintmoss::palette::cash2, glintmoss::palette::cash4,
                       glintmoss::palette::cash1})
    EXPECT_GT(pixelsOf(dev->stage, hue, 372, 684), 800) << std::hex << hue;
  for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
    ADD_FAILURE() << "the power-up panel: " << o;
  tap("autoSolveBtn");
  ASSERT_TRUE(in().rs.end);
  Control* earned = dev->stage.find("gameOverBox.earnedBox");
  ASSERT_NE(earned, nullptr);
  // The card closes up over its empty lines (the phrase line above is empty): the ribbon is
  // drawn up to a line's height above its box.
  const int top = static_cast<int>(earned->stageY()) - 60,
            bottom = static_cast<int>(earned->stageY() + earned->height);
  for (const char* what : {"FREE VOWEL", "LETTER FILL", "0% LOSS", "AUTO-SOLVE"}) {
    earned->text = std::string("YOU'VE EARNED: \n 1 ") + what + " POWER UP";
    for (const std::string& o : skin.overflowingTexts(r->canvas(), dev->stage))
      ADD_FAILURE() << "the results card: " << o;
  }
  EXPECT_GT(pixelsOf(dev->stage, 0x5B3FB0, top, bottom), 2000) << "the ribbon";
  earned->text = "";
  EXPECT_EQ(pixelsOf(dev->stage, 0x5B3FB0, top, bottom), 0) << "no empty row";
}

// ---- the adverts and the other apps ------------------------------------------------------------

TEST(AppIcons, EveryAppHasAPictureOfItsOwn) {
  // All 45 icons side by side, 9 a row; each one's pixels are told apart from every other's.
  std::string error;
  auto r = OffscreenRenderer::create(9 * 100, 5 * 100, 1.0, error);
  ASSERT_TRUE(r) << error;
  r->draw([](Canvas& c) {
    c.fillRect(0, 0, 900, 500, Color::rgb(0x0E1A3A));
    for (int app = 1; app <= 45; ++app)
      paintAppIcon(c, ((app - 1) % 9) * 100 + 6, ((app - 1) / 9) * 100 + 4, 88, app);
  });
  const std::string sheet = tempPng("icons");
  ASSERT_EQ(r->savePng(sheet), "");
  std::cout << "the icons: " << sheet << "\n";
  std::set<std::vector<unsigned>> seen;
  for (int app = 1; app <= 45; ++app) {
    const int x0 = ((app - 1) % 9) * 100 + 6, y0 = ((app - 1) / 9) * 100 + 4;
    std::vector<unsigned> coarse;
    std::set<unsigned> colours;
    for (int y = 4; y < 88; y += 6)
      for (int x = 4; x < 88; x += 6) {
        unsigned v = r->pixel(x0 + x, y0 + y);
        colours.insert(v);
        coarse.push_back(v >> 4 & 0x0F0F0F);  // a little blur against edge noise
      }
    EXPECT_GE(colours.size(), 4u) << "icon " << app << " is a plain square";
    EXPECT_TRUE(seen.insert(coarse).second) << "icon " << app << " looks like another";
  }
}

TEST_F(ScreenPictures, EveryAppsNameAndPitchFitTheBannerTheCardAndItsButton) {
  auto r = offscreen();
  ASSERT_TRUE(r);
  Skin skin(false);
  Control& o = dev->stage.overlay();
  o.find("adBanner")->visible = true;
  o.find("interstitial")->visible = true;
  dev->stage.show("moreApps");
  for (const HouseApp& app : houseApps()) {
    for (const char* path : {"adBanner.name", "interstitial.card.name"})
      o.find(path)->text = app.name;
    for (const char* path : {"adBanner.pitch", "interstitial.card.pitch"})
      o.find(path)->text = app.pitch;
    dev->stage.find("btn01.textBox")->text = app.name;
    for (const std::string& problem : skin.overflowingTexts(r->canvas(), dev->stage))
      ADD_FAILURE() << app.name << ": " << problem;
  }
}
