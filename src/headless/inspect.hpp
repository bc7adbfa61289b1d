#pragma once
// The game as JSON, for the driver and the tests: every field under the game's own names.
#include <nlohmann/json.hpp>

namespace glintmoss {

class GameController;
struct Catalogue;

nlohmann::json stateJson(const GameController& game);
// The catalogue as held after start-up; null while there is none.
nlohmann::json catalogueJson(const Catalogue& catalogue);

}  // namespace glintmoss
