#pragma once
// Conversion between Value and nlohmann::json.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/value.hpp"

namespace glintmoss {

nlohmann::json toJson(const Value& v);
// nullopt for a number that is not whole, an integer out of range, or an object.
std::optional<Value> fromJson(const nlohmann::json& j);

}  // namespace glintmoss
