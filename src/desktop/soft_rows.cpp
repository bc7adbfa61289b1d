// The CPU canvas's plain row loops (see soft_rows.hpp).
#include "desktop/soft_rows.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The eight-pixel path needs GCC's and Clang's target attribute and __builtin_cpu_supports, so
// other compilers build without it and blendRow starts at its narrower loops.
#define GLINTMOSS_ROWS_AVX2 1
#endif

#include "desktop/soft_pixels.hpp"

namespace glintmoss::soft {

namespace {

#if defined(__SSE2__)
// x / 255 rounded as div255 does, in 16-bit lanes (x <= 255 * 255 + 255).
inline __m128i div255x8(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  // The largest product blended here is 255 * 255 = 65025, and 65025 + 1 + 254 = 65280 still fits
  // an unsigned 16-bit lane; the shift then gives 255.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Copies lane 3 of each pixel, its alpha, over that pixel's four lanes, so one multiply can weigh
// all its channels.
inline __m128i alphasOf(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// Two premultiplied pixels (16-bit lanes) laid over two of the frame's.
inline __m128i overTwo(__m128i s, __m128i d) {
  const __m128i full = _mm_set1_epi16(255);
  // A sum may pass 255 here; the caller's saturating pack clamps it, as std::min does in
  // overPremultiplied.
  return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(full, alphasOf(s)))));
}
#endif

#if defined(GLINTMOSS_ROWS_AVX2)
// Sixteen channels blended: (c + d * k) / 255, plus the alpha lanes' own (see blendRow).
__attribute__((target("avx2"))) inline __m256i blendSixteen(__m256i d, __m256i c, __m256i k,
                                                           __m256i al) {
  // The alpha lane of c is 0, so there this leaves only d * k, and al adds the new alpha after the
  // division.
  const __m256i x = _mm256_add_epi16(c, _mm256_mullo_epi16(d, k));
  const __m256i one = _mm256_set1_epi16(1);
  const __m256i q =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
  return _mm256_add_epi16(q, al);
}

// blendRow's wide loop eight pixels a step, where the processor has AVX2 (asked at run time);
// returns how many pixels it did.
__attribute__((target("avx2"))) int blendRowAvx2(std::uint32_t* row, int n, __m128i colour,
                                                 __m128i alpha, __m128i na) {
  const __m256i c = _mm256_broadcastsi128_si256(colour), al = _mm256_broadcastsi128_si256(alpha);
  const __m256i k = _mm256_broadcastsi128_si256(na), zero = _mm256_setzero_si256();
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
    // Unpack and pack both work within each 128-bit half, so the pixels come back in their own
    // order without a permute.
    const __m256i out = _mm256_packus_epi16(blendSixteen(_mm256_unpacklo_epi8(d, zero), c, k, al),
                                            blendSixteen(_mm256_unpackhi_epi8(d, zero), c, k, al));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), out);
  }
  return x;
}

// Checked before blendRowAvx2 is called, since its instructions would fault on a processor without
// AVX2.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

// Colour times alpha is the same for the whole row, so it is worked out once. No clamp is needed:
// at a = 128 over an opaque pixel the alpha is 128 + 255 * 127 / 255 = 255, the most it can be.
void blendRowPlain(std::uint32_t* row, int n, std::uint32_t rgb, std::uint32_t a) {
  const std::uint32_t na = 255 - a;
  const std::uint32_t sr = ((rgb >> 16) & 0xFF) * a, sg = ((rgb >> 8) & 0xFF) * a,
                      sb = (rgb & 0xFF) * a;
  for (int x = 0; x < n; ++x) {
    const std::uint32_t d = row[x];
    row[x] = ((a + div255((d >> 24) * na)) << 24) | (div255(sr + ((d >> 16) & 0xFF) * na) << 16) |
             (div255(sg + ((d >> 8) & 0xFF) * na) << 8) | div255(sb + (d & 0xFF) * na);
  }
}

// Each loop carries on from the x where the one before stopped: with AVX2, 15 pixels go as 8, then
// 4, then 3 one by one.
void blendRow(std::uint32_t* row, int n, std::uint32_t rgb, std::uint32_t a) {
  int x = 0;
#if defined(__SSE2__)
  // Each channel is (colour * a + d * (255 - a)) / 255; the alpha is a + d's * (255 - a) / 255.
  const auto s16 = [](std::uint32_t v) { return static_cast<short>(v); };
  // A product can reach 65025, beyond a signed short, but only its bits matter, as the later adds
  // and logical shifts treat lanes as unsigned. Lanes are listed from the highest, so each 0 is an
  // alpha lane.
  const __m128i colour = _mm_set_epi16(0, s16(((rgb >> 16) & 0xFF) * a), s16(((rgb >> 8) & 0xFF) * a),
                                       s16((rgb & 0xFF) * a), 0, s16(((rgb >> 16) & 0xFF) * a),
                                       s16(((rgb >> 8) & 0xFF) * a), s16((rgb & 0xFF) * a));
  const __m128i alpha = _mm_set_epi16(s16(a), 0, 0, 0, s16(a), 0, 0, 0);
  const __m128i na = _mm_set1_epi16(s16(255 - a)), zero = _mm_setzero_si128();
  const auto two = [&](__m128i d) {
    // Both products are added before the one division, as in the plain path. Dividing each alone
    // would lose a step: 100 over 100 at a = 128 would give 50 + 49 = 99 rather than 100.
    return _mm_add_epi16(div255x8(_mm_add_epi16(colour, _mm_mullo_epi16(d, na))), alpha);
  };
#if defined(GLINTMOSS_ROWS_AVX2)
  if (kHasAvx2) x = blendRowAvx2(row, n, colour, alpha, na);
#endif
  for (; x + 4 <= n; x += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i out =
        _mm_packus_epi16(two(_mm_unpacklo_epi8(d, zero)), two(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
  }
#endif
  blendRowPlain(row + x, n - x, rgb, a);
}

// Coverage 128 under scale 128 gives a = 16384 / 255 = 64. A result of 0 skips the pixel, and 255
// stores the opaque colour without reading what was there.
void blendRowAlphasPlain(std::uint32_t* row, int n, std::uint32_t rgb, const std::uint8_t* alphas,
                         std::uint32_t scale) {
  for (int x = 0; x < n; ++x)
    if (const std::uint32_t a = div255(alphas[x] * scale)) {
      std::uint32_t& p = row[x];
      if (a >= 255) {
        p = 0xFF000000u | rgb;
        continue;
      }
      const std::uint32_t na = 255 - a, d = p;
      p = ((a + div255((d >> 24) * na)) << 24) |
          (div255(((rgb >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * na) << 16) |
          (div255(((rgb >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na) << 8) |
          div255((rgb & 0xFF) * a + (d & 0xFF) * na);
    }
}

void blendRowAlphas(std::uint32_t* row, int n, std::uint32_t rgb, const std::uint8_t* alphas,
                    std::uint32_t scale) {
  int x = 0;
#if defined(__SSE2__)
  // As blendRow with each pixel's alpha spread over its channels: an alpha of 0 leaves the
  // pixel as it was and one of 255 gives the colour, as the one-by-one path does.
  const auto s16 = [](std::uint32_t v) { return static_cast<short>(v); };
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  // Not yet multiplied by alpha, unlike in blendRow, because the alpha differs from pixel to
  // pixel.
  const __m128i colour = _mm_set_epi16(0, s16((rgb >> 16) & 0xFF), s16((rgb >> 8) & 0xFF),
                                       s16(rgb & 0xFF), 0, s16((rgb >> 16) & 0xFF),
                                       s16((rgb >> 8) & 0xFF), s16(rgb & 0xFF));
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i g = _mm_set1_epi16(s16(scale));
  const auto two = [&](__m128i d, __m128i a) {
    const __m128i mixed =
        _mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    // The mask lets a through in the alpha lanes only, so it is not added to the colours.
    return _mm_add_epi16(div255x8(mixed), _mm_and_si128(a, alphaLane));
  };
  for (; x + 4 <= n; x += 4) {
    std::uint32_t four;
    // Copying the bytes avoids an unaligned or wrongly typed read of the alphas.
    std::memcpy(&four, alphas + x, 4);
    // Four blank pixels, as between letters, cost no load or store of the row.
    if (four == 0) continue;
    const __m128i a = div255x8(_mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), g));
    // Doubling twice spreads the alphas: a0 a1 a2 a3 becomes a0 a0 a1 a1 and so on, then four of
    // each, two pixels to a register.
    const __m128i spread = _mm_unpacklo_epi16(a, a);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i out = _mm_packus_epi16(two(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(spread, spread)),
                                         two(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(spread, spread)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
  }
#endif
  blendRowAlphasPlain(row + x, n - x, rgb, alphas + x, scale);
}

// A source pixel of 0 is wholly clear and would leave the row as it is, so it is passed over.
void overRowPlain(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t ga) {
  for (int x = 0; x < n; ++x)
    if (const std::uint32_t v = src[x]) row[x] = overPremultiplied(v, row[x], ga);
}

void overRow(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t ga) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), g = _mm_set1_epi16(static_cast<short>(ga));
  const auto two = [&](__m128i s, __m128i d) {
    // Alpha fades along with the colours, keeping the pixel premultiplied, and must do so before
    // overTwo reads it: alpha 200 at ga 128 becomes 100, so 155 / 255 of the row's pixel is kept.
    if (ga < 255) s = div255x8(_mm_mullo_epi16(s, g));
    return overTwo(s, d);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i out = _mm_packus_epi16(two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                         two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
  }
#endif
  overRowPlain(src + x, row + x, n - x, ga);
}

}  // namespace glintmoss::soft
