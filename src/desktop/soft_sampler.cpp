// Sampling a kept picture along a row of the frame (see soft_sampler.hpp).
#include "desktop/soft_sampler.hpp"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "desktop/soft_pixels.hpp"

namespace glintmoss::soft {

namespace {

// Where along a row of n pixels the samples u + k du, v + k dv (16.16) all lie inside
// [0, uMax) x [0, vMax), so that their four pixels are in the picture: the steps are straight
// lines, so that is one run of the row, found by trimming both ends. Returns its first k and
// one past its last.
std::pair<int, int> insideSteps(const SampleStep& s, int n, const SampleSource& src) {
  const std::int64_t uMax = static_cast<std::int64_t>(src.width - 1) << 16;
  const std::int64_t vMax = static_cast<std::int64_t>(src.height - 1) << 16;
  const auto inside = [&](int k) {
    const std::int64_t uk = s.u + k * s.du, vk = s.v + k * s.dv;
    return uk >= 0 && vk >= 0 && uk < uMax && vk < vMax;
  };
  int a = 0, b = n;
  while (a < b && !inside(a)) ++a;
  while (b > a && !inside(b - 1)) --b;
  return {a, b};
}

// Two premultiplied pixels mixed by f / 256, two channels at a time in each 32-bit word (red
// with blue, alpha with green).
inline std::uint32_t lerpPixels(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  std::uint32_t rb = ((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8;
  std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f) >> 8;
  return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
}

// One pixel: the picture's four pixels at q mixed by fu, fv (of 256) and laid over d.
inline std::uint32_t samplePixel(const std::uint32_t* q, int W, std::uint32_t fu, std::uint32_t fv,
                                 std::uint32_t d, std::uint32_t ga) {
  const std::uint32_t q00 = q[0], q01 = q[1], q10 = q[W], q11 = q[W + 1];
  if ((q00 | q01 | q10 | q11) == 0) return d;
  // Inside a flat colour nothing needs mixing.
  if (q00 == q01 && q00 == q10 && q00 == q11)
    return ((q00 >> 24) == 255 && ga >= 255) ? q00 : overPremultiplied(q00, d, ga);
  const std::uint32_t s = lerpPixels(lerpPixels(q00, q01, fu), lerpPixels(q10, q11, fu), fv);
  return ((s >> 24) == 255 && ga >= 255) ? s : overPremultiplied(s, d, ga);
}

inline std::uint32_t fractionOf(std::int64_t t) { return static_cast<std::uint32_t>((t >> 8) & 0xFF); }

inline const std::uint32_t* cornerAt(const SampleSource& src, std::int64_t u, std::int64_t v) {
  return src.pixels + static_cast<std::ptrdiff_t>(v >> 16) * src.width + static_cast<int>(u >> 16);
}

#if defined(__SSE2__)

// (a * (256 - f) + b * f) >> 8 in 16-bit lanes, exactly: written as a * 256 + (b - a) * f, whose
// true value is below 65536, so the lanes' wrapping sums come to it.
inline __m128i lerp16(__m128i a, __m128i b, __m128i f) {
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 8);
}

// x / 255 rounded as div255 does, in 16-bit lanes (x <= 255 * 255).
inline __m128i div255x8(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Four pixels' samples in 16-bit lanes, two pixels to a register.
struct Four {
  __m128i ab, cd;
};

// Steps four pixels along a row: u and v of each in 32-bit lanes (the samples of a row's
// inside run all lie within the picture, so they fit).
struct Lanes {
  __m128i u, v, du4, dv4, width;
  Lanes(const SampleStep& s, std::int64_t u0, std::int64_t v0, int W)
      : u(_mm_set_epi32(static_cast<int>(u0 + 3 * s.du), static_cast<int>(u0 + 2 * s.du),
                        static_cast<int>(u0 + s.du), static_cast<int>(u0))),
        v(_mm_set_epi32(static_cast<int>(v0 + 3 * s.dv), static_cast<int>(v0 + 2 * s.dv),
                        static_cast<int>(v0 + s.dv), static_cast<int>(v0))),
        du4(_mm_set1_epi32(static_cast<int>(4 * s.du))),
        dv4(_mm_set1_epi32(static_cast<int>(4 * s.dv))),
        width(_mm_set1_epi32(W)) {}
  void next() {
    u = _mm_add_epi32(u, du4);
    v = _mm_add_epi32(v, dv4);
  }
  // Each pixel's top-left sample, as an index into the picture's pixels (rows and columns
  // are under 4096, so the product fits the 16-bit multiply's 32-bit sum).
  __m128i corners() const {
    return _mm_add_epi32(_mm_madd_epi16(_mm_srli_epi32(v, 16), width), _mm_srli_epi32(u, 16));
  }
};

inline __m128i loadPair(const std::uint32_t* p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// The four pixels round each of four samples, a sample to a 32-bit lane: top left, top right,
// lower left, lower right.
struct Corners {
  __m128i tl, tr, ll, lr;
};

inline Corners gatherFour(const std::uint32_t* px, int W, __m128i at) {
  alignas(16) std::int32_t k[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(k), at);
  const std::uint32_t *qa = px + k[0], *qb = px + k[1], *qc = px + k[2], *qd = px + k[3];
  const __m128 topAB = _mm_castsi128_ps(_mm_unpacklo_epi64(loadPair(qa), loadPair(qb)));
  const __m128 topCD = _mm_castsi128_ps(_mm_unpacklo_epi64(loadPair(qc), loadPair(qd)));
  const __m128 lowAB = _mm_castsi128_ps(_mm_unpacklo_epi64(loadPair(qa + W), loadPair(qb + W)));
  const __m128 lowCD = _mm_castsi128_ps(_mm_unpacklo_epi64(loadPair(qc + W), loadPair(qd + W)));
  return {_mm_castps_si128(_mm_shuffle_ps(topAB, topCD, _MM_SHUFFLE(2, 0, 2, 0))),
          _mm_castps_si128(_mm_shuffle_ps(topAB, topCD, _MM_SHUFFLE(3, 1, 3, 1))),
          _mm_castps_si128(_mm_shuffle_ps(lowAB, lowCD, _MM_SHUFFLE(2, 0, 2, 0))),
          _mm_castps_si128(_mm_shuffle_ps(lowAB, lowCD, _MM_SHUFFLE(3, 1, 3, 1)))};
}

// Whether each sample's four pixels are one colour (each sample its own): inside a flat
// colour the mix is that colour, so nothing needs mixing.
inline bool flatFour(const Corners& q) {
  const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(q.tl, q.tr), _mm_cmpeq_epi32(q.tl, q.ll)),
                                     _mm_cmpeq_epi32(q.tl, q.lr));
  return _mm_movemask_epi8(same) == 0xFFFF;
}

// The bilinear samples of four pixels: across each pair of rows first, then down, as the
// plain path mixes.
inline Four mixFour(const Corners& q, const Lanes& l) {
  const __m128i zero = _mm_setzero_si128();
  // The fractions, each spread over its pixel's four channels.
  const __m128i byte = _mm_set1_epi32(0xFF);
  const __m128i f = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(l.u, 8), byte),
                                    _mm_and_si128(_mm_srli_epi32(l.v, 8), byte));
  const __m128i fu = _mm_unpacklo_epi16(f, f), fv = _mm_unpackhi_epi16(f, f);
  const __m128i fuAB = _mm_unpacklo_epi32(fu, fu), fuCD = _mm_unpackhi_epi32(fu, fu);
  const __m128i fvAB = _mm_unpacklo_epi32(fv, fv), fvCD = _mm_unpackhi_epi32(fv, fv);
  const __m128i upAB = lerp16(_mm_unpacklo_epi8(q.tl, zero), _mm_unpacklo_epi8(q.tr, zero), fuAB);
  const __m128i upCD = lerp16(_mm_unpackhi_epi8(q.tl, zero), _mm_unpackhi_epi8(q.tr, zero), fuCD);
  const __m128i dnAB = lerp16(_mm_unpacklo_epi8(q.ll, zero), _mm_unpacklo_epi8(q.lr, zero), fuAB);
  const __m128i dnCD = lerp16(_mm_unpackhi_epi8(q.ll, zero), _mm_unpackhi_epi8(q.lr, zero), fuCD);
  return {lerp16(upAB, dnAB, fvAB), lerp16(upCD, dnCD, fvCD)};
}

// Four samples, mixed or, where flat, as they stand.
inline Four sampleFour(const Corners& q, const Lanes& l) {
  if (!flatFour(q)) return mixFour(q, l);
  const __m128i zero = _mm_setzero_si128();
  return {_mm_unpacklo_epi8(q.tl, zero), _mm_unpackhi_epi8(q.tl, zero)};
}

inline Four faded(Four s, std::uint32_t ga) {
  const __m128i g = _mm_set1_epi16(static_cast<short>(ga));
  return {div255x8(_mm_mullo_epi16(s.ab, g)), div255x8(_mm_mullo_epi16(s.cd, g))};
}

// Four samples laid over the four pixels d: each kept channel of d is scaled by what the
// sample's alpha leaves (nothing where it is opaque, all where it is clear).
inline __m128i overFour(Four s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const auto alphas = [](__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
  };
  const __m128i keptAB =
      div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alphas(s.ab))));
  const __m128i keptCD =
      div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, alphas(s.cd))));
  return _mm_adds_epu8(_mm_packus_epi16(s.ab, s.cd), _mm_packus_epi16(keptAB, keptCD));
}

// Whether all four samples are opaque: then they stand for themselves.
inline bool opaqueFour(__m128i packed) {
  const int m = _mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_set1_epi8(-1)));
  return (m & 0x8888) == 0x8888;
}

inline __m128i loadFour(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void storeFour(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Whether the four-wide steps fit 32-bit lanes.
inline bool lanesFit(const SampleStep& s) {
  constexpr std::int64_t kMaxStep = std::int64_t{1} << 26;
  return s.du > -kMaxStep && s.du < kMaxStep && s.dv > -kMaxStep && s.dv < kMaxStep;
}

#endif

}  // namespace

void sampleRowPlain(SampleSource src, std::uint32_t* out, int n, SampleStep step,
                    std::uint32_t ga) {
  const auto [k0, k1] = insideSteps(step, n, src);
  std::int64_t u = step.u + k0 * step.du, v = step.v + k0 * step.dv;
  for (int k = k0; k < k1; ++k, u += step.du, v += step.dv)
    out[k] = samplePixel(cornerAt(src, u, v), src.width, fractionOf(u), fractionOf(v), out[k], ga);
}

void sampleRowMixPlain(SampleSource src, const std::uint32_t* second, std::uint32_t ga2,
                       std::uint32_t* out, int n, SampleStep step) {
  const auto [k0, k1] = insideSteps(step, n, src);
  std::int64_t u = step.u + k0 * step.du, v = step.v + k0 * step.dv;
  const std::ptrdiff_t apart = second - src.pixels;
  for (int k = k0; k < k1; ++k, u += step.du, v += step.dv) {
    const std::uint32_t* q = cornerAt(src, u, v);
    const std::uint32_t fu = fractionOf(u), fv = fractionOf(v);
    const std::uint32_t under = samplePixel(q, src.width, fu, fv, out[k], 255);
    out[k] = samplePixel(q + apart, src.width, fu, fv, under, ga2);
  }
}

void sampleRow(SampleSource src, std::uint32_t* out, int n, SampleStep step, std::uint32_t ga) {
#if defined(__SSE2__)
  const auto [k0, k1] = insideSteps(step, n, src);
  if (k1 - k0 < 4 || !lanesFit(step)) {
    sampleRowPlain(src, out, n, step, ga);
    return;
  }
  Lanes l(step, step.u + k0 * step.du, step.v + k0 * step.dv, src.width);
  int k = k0;
  for (; k + 4 <= k1; k += 4, l.next()) {
    const Corners q = gatherFour(src.pixels, src.width, l.corners());
    Four s{};
    if (ga < 255) {
      s = faded(sampleFour(q, l), ga);
    } else if (flatFour(q)) {
      // Inside flat colours an opaque sample stands as it is.
      if (opaqueFour(q.tl)) {
        storeFour(out + k, q.tl);
        continue;
      }
      const __m128i zero = _mm_setzero_si128();
      s = {_mm_unpacklo_epi8(q.tl, zero), _mm_unpackhi_epi8(q.tl, zero)};
    } else {
      s = mixFour(q, l);
      const __m128i packed = _mm_packus_epi16(s.ab, s.cd);
      if (opaqueFour(packed)) {
        storeFour(out + k, packed);
        continue;
      }
    }
    storeFour(out + k, overFour(s, loadFour(out + k)));
  }
  // The last few one by one.
  const SampleStep rest{step.u + k * step.du, step.v + k * step.dv, step.du, step.dv};
  sampleRowPlain(src, out + k, k1 - k, rest, ga);
#else
  sampleRowPlain(src, out, n, step, ga);
#endif
}

void sampleRowMix(SampleSource src, const std::uint32_t* second, std::uint32_t ga2,
                  std::uint32_t* out, int n, SampleStep step) {
#if defined(__SSE2__)
  const auto [k0, k1] = insideSteps(step, n, src);
  if (k1 - k0 < 4 || !lanesFit(step)) {
    sampleRowMixPlain(src, second, ga2, out, n, step);
    return;
  }
  Lanes l(step, step.u + k0 * step.du, step.v + k0 * step.dv, src.width);
  int k = k0;
  for (; k + 4 <= k1; k += 4, l.next()) {
    const __m128i at = l.corners();
    const Corners q = gatherFour(src.pixels, src.width, at);
    __m128i under;
    if (flatFour(q) && opaqueFour(q.tl)) {
      under = q.tl;
    } else {
      const Four s = mixFour(q, l);
      const __m128i packed = _mm_packus_epi16(s.ab, s.cd);
      under = opaqueFour(packed) ? packed : overFour(s, loadFour(out + k));
    }
    const Four over = faded(sampleFour(gatherFour(second, src.width, at), l), ga2);
    storeFour(out + k, overFour(over, under));
  }
  const SampleStep rest{step.u + k * step.du, step.v + k * step.dv, step.du, step.dv};
  sampleRowMixPlain(src, second, ga2, out + k, k1 - k, rest);
#else
  sampleRowMixPlain(src, second, ga2, out, n, step);
#endif
}

}  // namespace glintmoss::soft
