#pragma once
// The CPU canvas's plainest row loops, four pixels at a time in SSE2 where the build has it,
// else one by one, with the same pixels either way: a flat colour blended over a row, and a
// kept picture's row laid over the frame's where it is not turned or scaled.
#include <cstdint>

namespace glintmoss::soft {

// n pixels each blended with colour `rgb` (0xRRGGBB) at alpha a (0 < a < 255).
void blendRow(std::uint32_t* row, int n, std::uint32_t rgb, std::uint32_t a);
// n premultiplied pixels of src, faded by ga (255: not faded), laid over row.
void overRow(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t ga);

// The one-by-one paths.
void blendRowPlain(std::uint32_t* row, int n, std::uint32_t rgb, std::uint32_t a);
void overRowPlain(const std::uint32_t* src, std::uint32_t* row, int n, std::uint32_t ga);

}  // namespace glintmoss::soft
