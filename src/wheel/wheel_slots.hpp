#pragma once
// The pictures of the wheel's eighteen slots, which the skin paints: the look of each slot's
// kind and each cash slot's amount. They change only when the composition or its order does.
namespace glintmoss {
class GameController;
void paintWheelSlots(GameController& game);
}  // namespace glintmoss
