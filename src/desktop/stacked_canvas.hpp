#pragma once
// What both desktop canvases keep alike: the drawing state (a transform and a global alpha, with
// each canvas's own clip) and its save/restore stack, and the key a kept picture goes by.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "render/canvas.hpp"

namespace glintmoss {

// `State` holds `m` (a Transform) and `alpha`.
template <class State>
class StackedCanvas : public Canvas {
 public:
  void setAlpha(double alpha) override { state_.alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
  double alpha() const override { return state_.alpha; }
  void save() override { stack_.push_back(state_); }
  void restore() override {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
  }
  void translate(double dx, double dy) override { state_.m.translateBy(dx, dy); }
  void scale(double sx, double sy) override { state_.m.scaleBy(sx, sy); }
  void rotate(double radians) override { state_.m.rotateBy(radians); }

 protected:
  // A picture's key with the scale it is drawn at (in 1/65536ths): the same picture at another
  // scale is another picture.
  static std::string pictureKey(const std::string& key, double scale) {
    std::string full;
    full.reserve(key.size() + 12);
    full += key;
    full += '|';
    char tag[24];
    const auto end = std::to_chars(tag, tag + sizeof tag, std::llround(scale * 65536));
    full.append(tag, end.ptr);
    return full;
  }

  State state_;
  std::vector<State> stack_;
};

}  // namespace glintmoss
