#pragma once
// Lays a text out in a box: lines break at "\n" and between words to fit the width; when the
// lines still do not fit, the size steps down, never below the smallest legible size.
#include <string>
#include <vector>

#include "render/canvas.hpp"

namespace glintmoss {

constexpr double kMinTextSize = 12;
constexpr double kLineSpacing = 1.25;  // line pitch as a multiple of the size

struct TextLayout {
  double size = 0;                 // the size the lines are set at
  std::vector<std::string> lines;  // trailing blanks removed
  std::vector<double> widths;      // each line's advance
  bool fits = true;                // false when even the smallest size overflows the box
  double blockHeight() const;      // from the first line's cap top to the last's descent
};

TextLayout layoutText(Canvas& canvas, const std::string& text, double boxWidth, double boxHeight,
                      double size, FontWeight weight);

}  // namespace glintmoss
