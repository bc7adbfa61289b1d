// The CPU canvas's row loops: the sampler of turned and scaled pictures, a flat colour blended
// over a row and a picture's row laid over the frame's. The four-wide paths give exactly the
// pixels of the plain one-by-one ones: over turns, scales and picture sizes, at the picture's
// edges, over clear and partly clear pixels, faded and with a second picture laid over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "desktop/soft_rows.hpp"
#include "desktop/soft_sampler.hpp"

namespace glintmoss {
namespace {

using soft::SampleSource;
using soft::SampleStep;

// A picture as the canvas keeps one: premultiplied, a clear pixel all round, a disc of flat
// wedges with a soft rim, a see-through band and a clear hole, plus a scatter of noise.
std::vector<std::uint32_t> makePicture(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
  const std::uint32_t wedges[] = {0xFFE94F37u, 0xFF2E9A60u, 0xFFFFC23Cu, 0xFF1B2A4Au};
  const auto premultiplied = [](std::uint32_t argb, std::uint32_t a) {
    const auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
  };
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
      std::uint32_t& p = px[static_cast<std::size_t>(y) * w + x];
      if (d > r + 0.5) continue;
      const double angle = std::atan2(dy, dx) + 3.14159265358979;
      std::uint32_t c = wedges[static_cast<int>(angle / (3.14159265358979 / 2)) % 4];
      std::uint32_t a = d > r - 0.5 ? static_cast<std::uint32_t>(255 * (r + 0.5 - d)) : 255;
      if (d < r * 0.2) continue;                            // the hole
      if (d > r * 0.45 && d < r * 0.6) a = a * 90 / 255;    // the see-through band
      if (rng() % 7 == 0) c = 0xFF000000u | (rng() & 0xFFFFFF);
      p = premultiplied(c, a);
    }
  return px;
}

std::vector<std::uint32_t> makeRow(int n, unsigned seed, bool opaque) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(n));
  for (auto& p : row) {
    const std::uint32_t a = opaque ? 255 : rng() % 256;
    const auto ch = [&] { return (rng() % 256) * a / 255; };
    p = (a << 24) | (ch() << 16) | (ch() << 8) | ch();
  }
  return row;
}

struct Turn {
  double angle, scale;  // degrees; frame pixels to a picture pixel
  int width, height;    // the picture's
};

// The steps of each frame row over the turned picture, as the canvas takes them: the row's
// first pixel centre mapped back into the picture, 16.16.
std::vector<SampleStep> rowsOver(const Turn& t, int rowLength, double shiftX) {
  const double a = t.angle * 3.14159265358979 / 180;
  const double ja = std::cos(a) / t.scale, jb = -std::sin(a) / t.scale;
  const double jc = std::sin(a) / t.scale, jd = std::cos(a) / t.scale;
  const double reach = std::hypot(t.width, t.height) * t.scale / 2 + 3;
  std::vector<SampleStep> rows;
  for (double y = -reach; y <= reach; y += 1) {
    const double x = -rowLength / 2.0 + shiftX + 0.5;
    const double u = ja * x + jc * (y + 0.5) + t.width / 2.0 - 0.5;
    const double v = jb * x + jd * (y + 0.5) + t.height / 2.0 - 0.5;
    rows.push_back({std::llround(u * 65536), std::llround(v * 65536), std::llround(ja * 65536),
                    std::llround(jb * 65536)});
  }
  return rows;
}

const Turn kTurns[] = {
    {0, 1, 64, 64},        {0.7, 1, 301, 301},  {45, 1, 64, 64},    {90, 1, 17, 9},
    {137.5, 0.5, 64, 40},  {180.01, 2.5, 33, 33}, {-30, 1.37, 5, 4},  {12, 1, 3, 3},
    {271, 0.26, 120, 120}, {359.9, 4, 9, 17},     {60, 1, 2, 2},      {15, 1, 403, 403},
};

std::string describe(const Turn& t, int row) {
  return "turned " + std::to_string(t.angle) + " scaled " + std::to_string(t.scale) + " " +
         std::to_string(t.width) + "x" + std::to_string(t.height) + " row " + std::to_string(row);
}

TEST(SoftSampler, FourWideGivesThePlainPixelsOverTurnsScalesAndSizes) {
  unsigned seed = 1;
  for (const Turn& t : kTurns) {
    const auto pic = makePicture(t.width, t.height, seed++);
    const SampleSource src{pic.data(), t.width, t.height};
    const int n = static_cast<int>(std::hypot(t.width, t.height) * t.scale) + 9;
    for (const double shift : {0.0, 0.37, -3.5})
      for (const std::uint32_t ga : {255u, 254u, 128u, 1u})
        for (const bool opaque : {true, false}) {
          const auto rows = rowsOver(t, n, shift);
          for (std::size_t r = 0; r < rows.size(); ++r) {
            auto want = makeRow(n, seed + static_cast<unsigned>(r), opaque), got = want;
            soft::sampleRowPlain(src, want.data(), n, rows[r], ga);
            soft::sampleRow(src, got.data(), n, rows[r], ga);
            ASSERT_EQ(got, want) << describe(t, static_cast<int>(r)) << " alpha " << ga;
          }
        }
  }
}

TEST(SoftSampler, FourWideFadeGivesThePlainPixels) {
  unsigned seed = 100;
  for (const Turn& t : kTurns) {
    const auto under = makePicture(t.width, t.height, seed++);
    auto over = makePicture(t.width, t.height, seed++);
    // Parts of the picture faded in are clear where the one under it is not, and the other
    // way round.
    for (std::size_t i = 0; i < over.size(); i += 5) over[i] = 0;
    const SampleSource src{under.data(), t.width, t.height};
    const int n = static_cast<int>(std::hypot(t.width, t.height) * t.scale) + 9;
    for (const std::uint32_t ga2 : {255u, 200u, 64u, 1u}) {
      const auto rows = rowsOver(t, n, 0.25);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        auto want = makeRow(n, seed + static_cast<unsigned>(r), r % 2 == 0), got = want;
        soft::sampleRowMixPlain(src, over.data(), ga2, want.data(), n, rows[r]);
        soft::sampleRowMix(src, over.data(), ga2, got.data(), n, rows[r]);
        ASSERT_EQ(got, want) << describe(t, static_cast<int>(r)) << " fade " << ga2;
      }
    }
  }
}

// What sampling itself must do, whichever path: samples outside the picture leave the row as
// it is, an opaque picture shows as itself where it is not turned, a clear one changes
// nothing, and rows too short for four at once or with steps too long for the lanes still
// come out as the plain path's.
TEST(SoftSampler, EdgesClearPicturesAndOddRows) {
  const int W = 12, H = 10;
  std::vector<std::uint32_t> pic(static_cast<std::size_t>(W) * H, 0);
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x)
      pic[static_cast<std::size_t>(y) * W + x] = 0xFF000000u | (x * 20) << 8 | y * 20;
  const SampleSource src{pic.data(), W, H};
  const std::vector<std::uint32_t> before = makeRow(40, 7, true);

  // Wholly outside: above the picture, and to its left with steps leading away.
  for (const SampleStep s : {SampleStep{0, -(3 << 16), 1 << 16, 0},
                             SampleStep{-(50 << 16), 2 << 16, -(1 << 16), 0}}) {
    auto row = before;
    soft::sampleRow(src, row.data(), 40, s, 255);
    EXPECT_EQ(row, before);
  }
  // Not turned, on whole pixels: the picture's own pixels, the row beyond it untouched.
  {
    auto row = before;
    soft::sampleRow(src, row.data(), 40, {-(5 << 16), 4 << 16, 1 << 16, 0}, 255);
    for (int k = 0; k < 40; ++k) {
      const int x = k - 5;
      if (x >= 0 && x < W - 1 && pic[4 * W + x] != 0)
        EXPECT_EQ(row[k], pic[4 * W + x]) << k;
      else
        EXPECT_EQ(row[k], before[k]) << k;
    }
  }
  // A clear picture changes nothing, faded or not.
  const std::vector<std::uint32_t> clear(pic.size(), 0);
  for (const std::uint32_t ga : {255u, 77u}) {
    auto row = before;
    soft::sampleRow({clear.data(), W, H}, row.data(), 40, {1 << 15, 1 << 15, 1 << 14, 1 << 13}, ga);
    EXPECT_EQ(row, before);
  }
  // Odd rows: one to seven samples inside, and steps of thousands of pixels.
  for (const int n : {1, 2, 3, 4, 5, 7, 9})
    for (const SampleStep s : {SampleStep{3 << 15, 3 << 16, 1 << 16, 1 << 12},
                               SampleStep{1 << 16, 1 << 16, std::int64_t{3000} << 16, 0},
                               SampleStep{(W - 2) << 16, 2 << 16, -(1 << 15), 1 << 14}}) {
      auto want = before, got = before;
      soft::sampleRowPlain(src, want.data(), n, s, 200);
      soft::sampleRow(src, got.data(), n, s, 200);
      EXPECT_EQ(got, want) << n;
      want = got = before;
      soft::sampleRowMixPlain(src, pic.data(), 90, want.data(), n, s);
      soft::sampleRowMix(src, pic.data(), 90, got.data(), n, s);
      EXPECT_EQ(got, want) << n;
    }
}

// A flat colour over a row, a colour at each pixel's own alpha (clear, full and between, four
// clear at once) and a picture's row over the frame's, at every alpha that takes
// the blend (the ends, the middle, one off each end), over rows of every length up to a few
// fours and a long one, opaque and partly clear underneath, the picture's row holding clear,
// opaque and partly clear pixels.
TEST(SoftRows, FourWideGivesThePlainPixels) {
  unsigned seed = 500;
  for (const int n : {0, 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 481})
    for (const std::uint32_t a : {1u, 2u, 77u, 128u, 200u, 253u, 254u})
      for (const bool opaque : {true, false}) {
        const auto under = makeRow(n + 3, seed++, opaque);
        for (const std::uint32_t rgb : {0x000000u, 0xFFFFFFu, 0xE94F37u, 0x1B2A4Au}) {
          auto want = under, got = under;
          soft::blendRowPlain(want.data() + 1, n, rgb, a);
          soft::blendRow(got.data() + 1, n, rgb, a);
          ASSERT_EQ(got, want) << n << " pixels at " << a << " of " << rgb;
        }
        std::vector<std::uint8_t> alphas(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < alphas.size(); ++i)
          alphas[i] = static_cast<std::uint8_t>(i % 4 == 0 ? 0 : i % 7 == 1 ? 255 : (i * 37 + a) % 256);
        if (n >= 8) std::fill(alphas.begin() + 4, alphas.begin() + 8, 0);  // four clear at once
        for (const std::uint32_t scale : {255u, a}) {
          auto want = under, got = under;
          soft::blendRowAlphasPlain(want.data() + 1, n, 0xE94F37u, alphas.data(), scale);
          soft::blendRowAlphas(got.data() + 1, n, 0xE94F37u, alphas.data(), scale);
          ASSERT_EQ(got, want) << n << " pixels under " << scale;
        }
        auto picture = makeRow(n, seed++, false);
        for (std::size_t i = 0; i < picture.size(); ++i) {
          if (i % 3 == 0) picture[i] = 0;
          if (i % 5 == 1) picture[i] |= 0xFF000000u;  // opaque
        }
        for (const std::uint32_t ga : {a, 255u}) {
          auto want = under, got = under;
          soft::overRowPlain(picture.data(), want.data() + 1, n, ga);
          soft::overRow(picture.data(), got.data() + 1, n, ga);
          ASSERT_EQ(got, want) << n << " pixels at " << ga;
        }
      }
}

}  // namespace
}  // namespace glintmoss
