#pragma once
// The feedback line under the board: each new message fades in.
#include <string>

#include "base/ui.hpp"
#include "platform/animator.hpp"

namespace glintmoss {

class FeedbackLine {
 public:
  FeedbackLine(Ui& ui, Animator& animator) : ui_(ui), animator_(animator) {}
  void say(const std::string& message);

 private:
  Ui& ui_;
  Animator& animator_;
};

}  // namespace glintmoss
