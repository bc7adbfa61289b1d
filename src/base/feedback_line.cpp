/*
 * Sets the message at zero opacity, starts the fade, and only then calls the watcher, if one is
 * set.
 */
#include "base/feedback_line.hpp"

namespace glintmoss {

void FeedbackLine::say(const std::string& message) {
  Control& box = *ui_.game.feedbackBox;
  box.text = message;
  box.opacity = 0;
  animator_.tween(box, {{Prop::Opacity, 1.0}}, 0, 1000, Ease::Linear);
  if (watcher) watcher(message);
}

}  // namespace glintmoss
