/*
 * Hands out texts and lists by reference, with a shared static empty one for other kinds.
 */
#include "platform/value.hpp"

namespace glintmoss {

const std::string& Value::asText() const {
  static const std::string empty;
  return isText() ? std::get<std::string>(v_) : empty;
}

const Value::List& Value::asList() const {
  static const List empty;
  return isList() ? std::get<List>(v_) : empty;
}

}  // namespace glintmoss
