#pragma once
// The CPU canvas's sampling of a kept picture under a turn or a scale: one row of the frame at
// a time, each pixel the bilinear mix of the picture's four pixels round where it lands, laid
// "over" what the row holds. The wide path takes four pixels at once in SSE2 and gives the
// same pixels, bit for bit, as the plain one, which takes them one by one and is what builds
// without SSE2 use.
#include <cstdint>

namespace glintmoss::soft {

// Premultiplied pixels with a spare clear pixel all round.
struct SampleSource {
  const std::uint32_t* pixels;
  int width, height;
};

// Where a row's first pixel samples the picture, and the steps along the row: 16.16 fixed
// point, pixel centres at whole numbers.
struct SampleStep {
  std::int64_t u, v, du, dv;
};

// Pixels out[0, n), each laid over by the picture sampled where `step` puts it, faded by
// `ga` (255: not faded). Samples that fall outside the picture leave their pixel as it is.
void sampleRow(SampleSource src, std::uint32_t* out, int n, SampleStep step, std::uint32_t ga);
// The same at full alpha, with a second picture of the same size laid over the first at
// `ga2` in the same pass: as sampling one and then the other.
void sampleRowMix(SampleSource src, const std::uint32_t* second, std::uint32_t ga2,
                  std::uint32_t* out, int n, SampleStep step);

// The plain one-pixel-at-a-time paths.
void sampleRowPlain(SampleSource src, std::uint32_t* out, int n, SampleStep step,
                    std::uint32_t ga);
void sampleRowMixPlain(SampleSource src, const std::uint32_t* second, std::uint32_t ga2,
                       std::uint32_t* out, int n, SampleStep step);

}  // namespace glintmoss::soft
