#pragma once
// Slides and fades of the game screen's controls: out of view below the stage, back to the home
// positions kept in mcPos, and fades of texts.
#include <functional>
#include <utility>
#include <vector>

#include "platform/animator.hpp"

namespace glintmoss {

using Completion = std::function<void()>;

class Motion {
 public:
  explicit Motion(Animator& animator) : animator_(animator) {}

  // Home positions of the game screen's controls; the last matching entry wins.
  std::vector<std::pair<Control*, double>> mcPos;
  double h = 0;  // the background's height, measured at every main-menu entry
  double w = 0;  // the width of the bonus envelope's flurry

  void slideOut(Control& c, double delaySeconds = 0, Completion done = {});
  void slideIn(Control& c, double delaySeconds = 0, Completion done = {});
  void slideOutBtns(const std::vector<Control*>& controls);
  void slideInBtns(const std::vector<Control*>& controls);
  void fadeIn(Control& item);
  void fadeOut(Control& item);
  double outOfViewY(const Control& c) const { return h + 2 * c.height * c.scaleY; }
  void placeOutOfView(Control& c) { c.y = outOfViewY(c); }
  // The index of the last entry of mcPos for the control, or -1.
  int mcPosIndex(const Control& c) const;
  Animator& animator() { return animator_; }

 private:
  Animator& animator_;
};

}  // namespace glintmoss
