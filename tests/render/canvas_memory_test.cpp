// What the CPU canvas keeps between frames stays within its bounds however long the game runs:
// text runs within a budget of bytes, fonts within a set of sizes, pictures' large buffers in
// pages of their own that go back when the picture goes. What it draws is the same either way.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/mman.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/page_buffer.hpp"
#include "desktop/sdl_canvas.hpp"
#include "desktop/soft_canvas.hpp"

using namespace glintmoss;

namespace {

// A CPU canvas onto pixels of its own, 480 x 800 at one pixel a unit, as the game draws on it.
class CpuFrames : public ::testing::Test {
 protected:
  static constexpr int kW = 480, kH = 800;
  void SetUp() override {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    std::string error;
    auto files = findFonts(error);
    ASSERT_TRUE(files) << error;
    fonts = std::make_unique<FontSet>(*files);
    canvas = makeCanvas();
  }
  std::unique_ptr<SoftCanvas> makeCanvas() {
    auto c = std::make_unique<SoftCanvas>(*fonts);
    c->target(pixels.data(), kW, kH, kW);
    return c;
  }
  // One frame on a black surface.
  template <class Paint>
  void frame(SoftCanvas& c, Paint&& paint) {
    std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
    c.beginFrame(1.0, 0, 0);
    paint(c);
    c.endFrame();
  }
  // A line of text, plain or turned a little (sampled), as the game draws it.
  static void words(Canvas& c, const std::string& text, double size, FontWeight weight,
                    bool turned) {
    c.save();
    c.translate(240, 400);
    if (turned) c.rotate(0.3);
    c.text(text, 0, 0, size, weight, Color::rgb(0xFFE08A), TextAlign::Center);
    c.restore();
  }
  // What a canvas that never kept anything draws for the same words.
  std::vector<std::uint32_t> freshly(const std::string& text, double size, FontWeight weight,
                                     bool turned) {
    auto fresh = makeCanvas();
    frame(*fresh, [&](Canvas& c) { words(c, text, size, weight, turned); });
    return pixels;
  }

  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kW * kH);
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<SoftCanvas> canvas;
};

TEST_F(CpuFrames, TextRunsFedPastTheirBudgetKeepItAndStillDrawTheRightWords) {
  constexpr std::size_t kBudget = 256u << 10;
  canvas->setRunBudget(kBudget);
  // Each frame: a word that stays, and four long lines never shown again (about 12 KB each at
  // 34 units), so the budget is passed within a few frames and then again and again.
  std::size_t biggestNew = 0;
  for (int f = 0; f < 400; ++f) {
    const std::size_t before = canvas->cachedRunBytes();
    frame(*canvas, [&](Canvas& c) {
      c.text("BANK", 20, 40, 20, FontWeight::Bold, Color::rgb(0xFFFFFF), TextAlign::Left);
      for (int i = 0; i < 4; ++i)
        c.text("ROUND " + std::to_string(f) + " LINE " + std::to_string(i) + " OF WORDS", 10,
               100 + 50 * i, 34, FontWeight::Regular, Color::rgb(0xFFFFFF), TextAlign::Left);
    });
    if (canvas->cachedRunBytes() > before)
      biggestNew = std::max(biggestNew, canvas->cachedRunBytes() - before);
    // What this frame and the last made may not go yet; beyond that, the budget holds.
    ASSERT_LE(canvas->cachedRunBytes(), kBudget + 2 * biggestNew + (16u << 10)) << "frame " << f;
  }
  EXPECT_EQ(canvas->runBudget(), kBudget);
  EXPECT_EQ(canvas->rasterized(), 1u + 4u * 400u) << "BANK, shown every frame, was made again";
  // Lines dropped long ago, and new ones, plain and turned, draw as on a fresh canvas.
  struct Case {
    std::string text;
    double size;
    FontWeight weight;
    bool turned;
  };
  const std::vector<Case> cases = {
      {"ROUND 0 LINE 0 OF WORDS", 34, FontWeight::Regular, false},
      {"ROUND 1 LINE 3 OF WORDS", 34, FontWeight::Regular, true},
      {"$12,500", 28, FontWeight::Bold, false},
      {"$12,500", 28, FontWeight::Bold, true},
      {"BANK", 20, FontWeight::Bold, true},
  };
  for (const Case& k : cases) {
    frame(*canvas, [&](Canvas& c) { words(c, k.text, k.size, k.weight, k.turned); });
    const std::vector<std::uint32_t> kept = pixels;
    EXPECT_EQ(kept, freshly(k.text, k.size, k.weight, k.turned))
        << k.text << (k.turned ? " turned" : " plain");
  }
}

TEST_F(CpuFrames, FontsAskedForAtManySizesStayABoundedSetAndDrawAlike) {
  // Texts fitted at every size from 6 to 120 units in both weights (a window resized again and
  // again asks for as many).
  for (int size = 6; size <= 120; ++size)
    frame(*canvas, [&](Canvas& c) {
      for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
        c.text("FITTED", 10, 200, size, w, Color::rgb(0xFFFFFF), TextAlign::Left);
        EXPECT_GT(c.measureText("FITTED", size, w), 0) << size;
      }
    });
  EXPECT_LE(fonts->openFonts(), FontSet::kOpenFonts);
  EXPECT_GE(fonts->fontsOpened(), 2u * 115u);
  // Sizes whose fonts were closed long ago open again and draw and measure as before.
  auto other = std::make_unique<FontSet>(fonts->files());
  SoftCanvas fresh(*other);
  for (int size : {6, 7, 40, 119}) {
    for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
      for (bool turned : {false, true}) {
        const std::string text = "NEW WORDS " + std::to_string(size);
        frame(*canvas, [&](Canvas& c) { words(c, text, size, w, turned); });
        const std::vector<std::uint32_t> kept = pixels;
        EXPECT_EQ(kept, freshly(text, size, w, turned)) << size << (turned ? " turned" : "");
      }
      EXPECT_DOUBLE_EQ(canvas->measureText("MEASURED ANEW", size, w),
                       fresh.measureText("MEASURED ANEW", size, w))
          << size;
    }
    EXPECT_LE(fonts->openFonts(), FontSet::kOpenFonts);
  }
}

TEST_F(CpuFrames, PicturesPastTheirBudgetStayWithinItAndShowWhatTheyPaint) {
  constexpr std::size_t kBudget = 1u << 20;
  canvas->setPictureBudget(kBudget);
  // Pictures of many sizes, each shown for a few frames and then never again, as the game's
  // screens come and go.
  for (int f = 0; f < 300; ++f) {
    frame(*canvas, [&](Canvas& c) {
      for (int i = 0; i < 3; ++i) {
        const int n = f / 3 * 3 + i;
        const double side = 40 + (n * 37) % 220;
        const Color ink = Color::rgb(0x101010u * static_cast<unsigned>(1 + n % 15));
        c.picture("card " + std::to_string(n), 10 + 150.0 * i, 10, side, side,
                  [&] { c.fillRoundRect(10 + 150.0 * i, 10, side, side, 8, ink); });
      }
    });
    ASSERT_LE(canvas->cachedPictureBytes(), kBudget + 3 * 262u * 262u * 4u) << "frame " << f;
  }
  // The last frame's pictures show as painted.
  const int n = 299 / 3 * 3;
  EXPECT_EQ(pixels[static_cast<std::size_t>(30) * kW + 30] & 0xFFFFFFu,
            0x101010u * static_cast<unsigned>(1 + n % 15));
}

TEST(PixelBuffers, LargeOnesHavePagesOfTheirOwnKeptForTheNextOfTheirSizeWithinALimit) {
  pages::setKeep(0);  // whatever earlier pictures left
  pages::setKeep(std::size_t{1} << 20);
  // Small buffers come from the heap; large ones in pages of their own, a quarter spare at most.
  struct Case {
    std::size_t pixels;
    bool ownPages;
  };
  for (const Case& k : {Case{1024, false}, Case{64 * 1024, true}, Case{70 * 110, true},
                        Case{700 * 1100, true}}) {
    const std::size_t bytes = k.pixels * 4;
    if (k.ownPages) {
      EXPECT_GE(pages::sizeFor(bytes), bytes);
      EXPECT_LE(pages::sizeFor(bytes), bytes + bytes / 4 + 4096) << k.pixels;
      EXPECT_EQ(pages::sizeFor(bytes) % 4096, 0u);
    }
    auto buffer = std::make_unique<PixelBuffer>(k.pixels, 0x12345678u);
    EXPECT_EQ((*buffer)[k.pixels - 1], 0x12345678u);
    void* start = buffer->data();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % 4096 == 0 &&
                  bytes >= PageAllocator<std::uint32_t>::kOwnPagesFrom,
              k.ownPages)
        << k.pixels;
    const std::size_t keptBefore = pages::keptBytes();
    buffer.reset();
    if (!k.ownPages) continue;
    if (pages::sizeFor(bytes) <= (std::size_t{1} << 20)) {
      // Kept, and the next buffer of about that size takes the same pages.
      EXPECT_EQ(pages::keptBytes(), keptBefore + pages::sizeFor(bytes));
      PixelBuffer again(k.pixels - 100, 0u);
      EXPECT_EQ(static_cast<void*>(again.data()), start) << k.pixels;
      EXPECT_EQ(again[0], 0u) << "a kept buffer comes back cleared as asked";
    } else {
      // Larger than may be kept: nothing is mapped there any more.
      errno = 0;
      EXPECT_EQ(msync(start, bytes, MS_ASYNC), -1) << k.pixels;
      EXPECT_EQ(errno, ENOMEM) << k.pixels;
    }
  }
  // Past the limit, the pages kept go back until they fit it.
  {
    std::vector<PixelBuffer> many;
    for (int i = 0; i < 12; ++i) many.emplace_back(64 * 1024, 1u);  // 256 KiB each
  }
  EXPECT_LE(pages::keptBytes(), std::size_t{1} << 20);
  pages::setKeep(0);
  EXPECT_EQ(pages::keptBytes(), 0u);
  pages::setKeep(std::size_t{8} << 20);
}

}  // namespace
