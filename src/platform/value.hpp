#pragma once
// The values a key-value store holds: null, whole numbers, truth values, texts and nested lists.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace glintmoss {

class Value {
 public:
  using List = std::vector<Value>;

  Value() = default;
  explicit Value(std::nullptr_t) {}
  explicit Value(int v) : v_(static_cast<std::int64_t>(v)) {}
  explicit Value(std::int64_t v) : v_(v) {}
  explicit Value(bool v) : v_(v) {}
  explicit Value(const char* v) : v_(std::string(v)) {}
  explicit Value(std::string v) : v_(std::move(v)) {}
  explicit Value(List v) : v_(std::move(v)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isList() const { return std::holds_alternative<List>(v_); }

  // Accessors assume the kind was checked; a wrong kind gives the neutral value.
  std::int64_t asInt() const { return isInt() ? std::get<std::int64_t>(v_) : 0; }
  bool asBool() const { return isBool() && std::get<bool>(v_); }
  const std::string& asText() const;
  const List& asList() const;
  List& list() { return std::get<List>(v_); }

  bool operator==(const Value& o) const = default;

 private:
  std::variant<std::monostate, std::int64_t, bool, std::string, List> v_;
};

}  // namespace glintmoss
