#pragma once
// The screens of the game as laid out on a portrait stage 480 units wide and as tall as the
// screen's shape makes it (800 units at its shortest), with the advert banner strip in the top
// 60 units: every control's name, kind, place, size, looks and caption. What belongs to the top
// stays at the top, what belongs to the bottom follows the stage's foot, and the room between
// goes to the wheel, the cards and the menus.
#include <string>
#include <vector>

#include "platform/display.hpp"

namespace glintmoss {

constexpr double kStageWidth = 480;
constexpr double kBannerHeight = 60;

// Builds every screen and the overlay controls onto an empty stage, at the stage's height, and
// moves them whenever the stage takes another height.
void buildScreens(Stage& stage);
// Gives every control that takes taps and is too small for a thumb on the stage's screen a
// larger tap area (Control::hitWidth, hitHeight), centred on it and never reaching another's:
// 44 device pixels square, 34 wide for a letter key.
void fitTapAreas(Stage& stage);
// The controls a named key taps, first the first of them that is up: "space", "enter",
// "backspace", "escape". Empty for any other name.
const std::vector<std::string>& keyTargets(const std::string& key);
// Puts every control below root back where the layout placed it.
void restoreLayout(Control& root);

// The praise and failure messages, the title, and the texts of the notices and panels.
extern const char* const kTitleLetters;  // one letter a title tile

}  // namespace glintmoss
