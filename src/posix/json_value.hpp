#pragma once
// Conversion between Value and nlohmann::json.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/value.hpp"

namespace glintmoss {

nlohmann::json toJson(const Value& v);
// nullopt for a number that is not whole, an integer out of range, or an object.
std::optional<Value> fromJson(const nlohmann::json& j);

// JSON conversion shared by the file store and the tools: numbers that are not whole, and
// objects, have no Value form and give nullopt.
std::optional<Value> valueFromJsonText(const std::string& text);
std::string valueToJsonText(const Value& v);

}  // namespace glintmoss
