// Conversion between stored values and JSON, shared by the file store, the driver and the tools.
#include "posix/json_value.hpp"

#include <cmath>

namespace glintmoss {

nlohmann::json toJson(const Value& v) {
  if (v.isInt()) return v.asInt();
  if (v.isBool()) return v.asBool();
  if (v.isText()) return v.asText();
  if (v.isList()) {
    nlohmann::json a = nlohmann::json::array();
    for (const Value& e : v.asList()) a.push_back(toJson(e));
    return a;
  }
  return nullptr;
}

namespace {
constexpr int kMaxDepth = 64;  // deeper lists load as absent rather than exhaust the stack
}

static std::optional<Value> fromJsonAt(const nlohmann::json& j, int depth);

std::optional<Value> fromJson(const nlohmann::json& j) { return fromJsonAt(j, 0); }

static std::optional<Value> fromJsonAt(const nlohmann::json& j, int depth) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return Value();
    case nlohmann::json::value_t::boolean:
      return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return Value(static_cast<std::int64_t>(u));
    }
    case nlohmann::json::value_t::number_float: {
      // A whole number written as 12345.0 or 1e3 (as a hand edit or another writer may) is that
      // number; a fraction, or a number beyond 64 bits, is of no kind the game keeps.
      const double d = j.get<double>();
      if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 ||
          d >= 9223372036854775808.0)
        return std::nullopt;
      return Value(static_cast<std::int64_t>(d));
    }
    case nlohmann::json::value_t::string:
      return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      if (depth >= kMaxDepth) return std::nullopt;
      Value::List out;
      out.reserve(j.size());
      for (const auto& e : j) {
        auto v = fromJsonAt(e, depth + 1);
        if (!v) return std::nullopt;
        out.push_back(std::move(*v));
      }
      return Value(std::move(out));
    }
    default:
      return std::nullopt;
  }
}

std::optional<Value> valueFromJsonText(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return fromJson(j);
}

std::string valueToJsonText(const Value& v) { return toJson(v).dump(); }

}  // namespace glintmoss
