#pragma once
// The CPU canvas's plainest row loops, four pixels at a time in SSE2 where the build has it,
// else one by one, with the same pixels either way: a flat colour blended over a row, and a
// colour blended at each pixel's own alpha, and a kept picture's row laid over the frame's
// where it is not turned or scaled.
#include <cstdint>

namespace glintmoss::soft {

// n pixels each blended with colour `rgb` (0xRRGGBB) at alpha a (0 < a < 255).
void blendRow(std::uint32_t* row, int n, std::uint32_t rgb, std::uint32_t a);
// n pixels each blended with colour `rgb` at its own alpha, alphas[i] * scale / 255 (text's
// coverage under the text's alpha, a shape's edge).
void blendRowAlphas(std::uint32_t* row, int n, std::uint32_t rgb, const std::uint8_t* alphas,
                    std::uint32_t scale);
// n premultiplied pixels of src, faded by ga (255: not faded), laid over row.
void overRow(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t ga);

// The one-by-one paths.
void blendRowPlain(std::uint32_t* row, int n, std::uint32_t rgb, std::uint32_t a);
void blendRowAlphasPlain(std::uint32_t* row, int n, std::uint32_t rgb, const std::uint8_t* alphas,
                         std::uint32_t scale);
void overRowPlain(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t ga);

}  // namespace glintmoss::soft
