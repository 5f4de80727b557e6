#pragma once
// Scene files describe an animator's whole controller as one field:
//
//   "controller": {
//     "parameters": {"FrontRight": false, "Idle": true},      (or a list of names, all false)
//     "defaultState": "Idle",
//     "states": [
//       {"name": "Idle", "loop": true, "tracks": [
//          {"path": "Paddle", "property": "rotation",
//           "keys": [{"time": 0, "value": [0, 0, 0]}, [1.0, [0, 0, 4]]]}]},
//       {"name": "FrontRight", "speed": 1.5, "length": 0.8,
//        "tracks": [{"property": "RectTransform.offsetMin",
//                    "keys": [[0, [0, 0]], [0.3, [120, 0]]]}],
//        "events": [{"time": 0.3, "op": "dipped", "arg": "right"}]}],
//     "transitions": [
//       {"from": "any", "to": "FrontRight", "conditions": {"FrontRight": true}, "duration": 0.1},
//       {"from": "FrontRight", "to": "Idle", "conditions": {"FrontRight": false}}]}
//
// A key is {"time": t, "value": v} or the pair [t, v]; v is a number or a list of numbers. The
// whole controller is checked when the scene loads, so a misspelt state or flag is reported with
// the object and field rather than found in play.
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/field_codec.h"

namespace rp {

template <>
struct FieldCodec<AnimatorController> {
  static constexpr const char* kind = "animator controller";
  static bool read(const json& j, AnimatorController& v, RefContext& ctx, std::string& e);
  static json write(const AnimatorController& v);
};

}  // namespace rp
