// Slides and fades of the game screen's controls.
#include <cmath>

#include "effects/motion.hpp"

namespace glintmoss {

namespace {
// Rounds rather than truncates, so a delay of 0.1 * 3, slightly above 0.3 in binary, still gives
// 300.
std::int64_t ms(double seconds) {
  return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}
}  // namespace

// Scans to the end without stopping, which is what lets a later entry override an earlier one.
int Motion::mcPosIndex(const Control& c) const {
  int found = -1;
  for (std::size_t i = 0; i < mcPos.size(); ++i)
    if (mcPos[i].first == &c) found = static_cast<int>(i);
  return found;
}

// The goal is h plus twice the scaled height: with h 600, height 50 and scaleY 1 the control ends
// at y 700. So h must be set before this is called.
void Motion::slideOut(Control& c, double delaySeconds, Completion done) {
  int i = mcPosIndex(c);
  Control& target = i >= 0 ? *mcPos[i].first : c;
  const double y = outOfViewY(target);  // measured now, not when the delayed motion starts
  animator_.tween(target, {{Prop::Y, y}}, ms(delaySeconds), 2000, Ease::EaseOutBack,
                  std::move(done));
}

void Motion::slideIn(Control& c, double delaySeconds, Completion done) {
  int i = mcPosIndex(c);
  // A control with no home entry stays where it is; the completion still comes.
  Control& target = i >= 0 ? *mcPos[i].first : c;
  const double home = i >= 0 ? mcPos[i].second : c.y;
  animator_.tween(target, {{Prop::Y, home}}, ms(delaySeconds), 1000, Ease::EaseOutCubic,
                  std::move(done));
}

// The delay follows the index, and a null entry still uses up its place: with the second entry
// null, the third starts at 200 ms.
void Motion::slideOutBtns(const std::vector<Control*>& controls) {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i]) slideOut(*controls[i], 0.1 * static_cast<double>(i));
}

void Motion::slideInBtns(const std::vector<Control*>& controls) {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i]) slideIn(*controls[i], 0.1 * static_cast<double>(i));
}

void Motion::fadeIn(Control& item) {
  // Cleared at once, so the fade starts from nothing whatever the opacity was.
  item.opacity = 0;
  animator_.tween(item, {{Prop::Opacity, 1.0}}, 0, 1000, Ease::Linear);
}

// Only the opacity changes; the control's visible flag is left as it was.
void Motion::fadeOut(Control& item) {
  animator_.tween(item, {{Prop::Opacity, 0.0}}, 0, 100, Ease::Linear);
}

}  // namespace glintmoss
