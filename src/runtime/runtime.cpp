/*
 * Ties the device, input rules, skin and game together; each paint gives the skin its pressed,
 * focused and hovered controls before drawing.
 */
#include "runtime/runtime.hpp"

#include "game/game_controller.hpp"

namespace glintmoss {

Runtime::Runtime(DeviceAssembly& device)
    : device_(device),
      input_(device.stage),
      game_(std::make_unique<GameController>(device.bundle())) {}

// Defined here because unique_ptr can delete GameController only where that type is complete.
Runtime::~Runtime() = default;

void Runtime::start() { game_->startUp(); }

void Runtime::deactivate() { device_.stage.deactivate(); }

void Runtime::paint(Canvas& canvas, double nowMs) { paint(canvas, nowMs, input_.pressed()); }

void Runtime::paint(Canvas& canvas, double nowMs, const Control* pressed) {
  skin_.setPressed(pressed);
  skin_.setFocus(input_.focus());
  // The button under the mouse (found afresh each frame: screens come and go under it).
  const Control* hover = hover_.on ? device_.stage.hitTest(hover_.x, hover_.y) : nullptr;
  while (hover && hover->kind() != Kind::Button) hover = hover->parent();
  // The climb turns a hit on a button's child into the button, or null.
  skin_.setHover(hover && hover->takesTaps ? hover : nullptr);
  skin_.paint(canvas, device_.stage, nowMs);
}

}  // namespace glintmoss
