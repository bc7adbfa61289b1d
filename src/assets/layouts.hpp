#pragma once
// The screens of the game as laid out on a portrait stage of 480 x 800 units, with the advert
// banner strip in the top 60 units: every control's name, kind, place, size, looks and caption.
#include <string>
#include <vector>

#include "platform/display.hpp"

namespace glintmoss {

constexpr double kStageWidth = 480;
constexpr double kStageHeight = 800;
constexpr double kBannerHeight = 60;

// Builds every screen and the overlay controls onto an empty stage.
void buildScreens(Stage& stage);
// The controls a named key taps, first the first of them that is up: "space", "enter",
// "backspace", "escape". Empty for any other name.
const std::vector<std::string>& keyTargets(const std::string& key);
// Puts every control below root back where the layout placed it.
void restoreLayout(Control& root);

// The praise and failure messages, the title, and the texts of the notices and panels.
extern const char* const kTitleLetters;  // one letter a title tile

}  // namespace glintmoss
