#include "content/catalogue.hpp"

#include "game/game_controller.hpp"

namespace glintmoss {

// Placeholder until the generated content lands.
Catalogue Catalogue::builtIn() { return {}; }

void Catalogue::addPuzzles(const std::string&) {}

nlohmann::json GameController::catalogueJson() const { return nullptr; }

}  // namespace glintmoss
