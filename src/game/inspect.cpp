// The game's state as JSON, for the driver and the tests.
#include "game/game_controller.hpp"

namespace glintmoss {

nlohmann::json GameController::stateJson() const {
  nlohmann::json s;
  s["round"] = nlohmann::json::object();
  s["profile"] = nlohmann::json::object();
  s["tuning"] = nlohmann::json::object();
  s["mcPos"] = nlohmann::json::array();
  for (const auto& [c, y] : mcPos) s["mcPos"].push_back({c->name(), y});
  s["h"] = h;
  s["w"] = w;
  return s;
}

}  // namespace glintmoss
