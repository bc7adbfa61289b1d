// Start-up and the screen flow.
#include "game/game_controller.hpp"

namespace glintmoss {

void GameController::startUp() {}

}  // namespace glintmoss
