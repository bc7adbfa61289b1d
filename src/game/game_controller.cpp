#include "game/game_controller.hpp"

namespace glintmoss {

GameController::GameController(Device device) : dev_(device) {
  gf_ = std::make_unique<GlobalFunctions>(dev_.scheduler, dev_.random);
}

GameController::~GameController() = default;

void GameController::addCommas(const std::vector<Control*>& fields, bool dollar, bool cents) {
  for (Control* f : fields)
    if (f) f->text = GlobalFunctions::fieldFormat(f->text, dollar, cents);
}

}  // namespace glintmoss
