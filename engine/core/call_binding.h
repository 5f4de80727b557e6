#pragma once
// An operation call stored in scene data: a button's click, a hold button's press or release,
// an animation event. Written as
//   {"target": {"ref": "/GameController", "component": "GameManager"}, "op": "loadScene",
//    "arg": "menu"}
// Without "component" the call goes to every component of the target object that has the
// operation. "arg" may be a value or an object reference {"ref": ...}.
#include <string>

#include "engine/core/call_arg.h"
#include "engine/core/field_codec.h"

namespace rp {

struct CallBinding {
  GameObject* object = nullptr;
  Component* component = nullptr;  // null: every component of `object` with the operation
  std::string op;
  CallArg arg;

  // Runs the call; false when the target is gone or has no such operation.
  bool fire() const;
};

template <>
struct FieldCodec<CallBinding> {
  static constexpr const char* kind = "call";
  static bool read(const json& j, CallBinding& v, RefContext& ctx, std::string& e);
  static json write(const CallBinding& v);
};

}  // namespace rp
