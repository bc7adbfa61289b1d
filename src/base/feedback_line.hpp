#pragma once
// The feedback line under the board: each new message fades in.
#include <functional>
#include <string>

#include "base/ui.hpp"
#include "platform/animator.hpp"

namespace glintmoss {

class FeedbackLine {
 public:
  FeedbackLine(Ui& ui, Animator& animator) : ui_(ui), animator_(animator) {}
  void say(const std::string& message);
  // Told of each message once it shows (the announcements listen here).
  std::function<void(const std::string&)> watcher;

 private:
  Ui& ui_;
  Animator& animator_;
};

}  // namespace glintmoss
