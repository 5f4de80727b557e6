#pragma once
// The one optional argument of an operation, a delayed call or a routine: a value (text,
// integer, number, flag) or an object.
#include <nlohmann/json.hpp>

namespace rp {

class GameObject;

struct CallArg {
  nlohmann::json value;  // null when the call has no value
  GameObject* object = nullptr;

  CallArg() = default;
  CallArg(nlohmann::json v) : value(std::move(v)) {}  // NOLINT: implicit on purpose
  CallArg(GameObject* o) : object(o) {}               // NOLINT
  bool empty() const { return value.is_null() && object == nullptr; }
};

}  // namespace rp
