#pragma once
// Probes: names for values of the running game, read and set by headless scenarios.
//   Type.field[.more]        the first running component of Type; reference fields are followed
//   Type.field[i]            an element of a list field
//   /path/to/object.member   active, activeSelf, position, localPosition, rotation, name, tag,
//                            or a field of a component on it (text, interactable, ...)
//   /path:Type.member        a member of a given component on the object
//   tag:NAME.member          the first active object with that tag
//   /path:Collider.member    whichever collider the object has (its material, say)
//   store.KEY  time.scale  time.clock  scene.name  scene.index  log  physics.layers
//   any other NAME           a service's record (analytics, browser, share, spinner, ...)
#include <string>

#include <nlohmann/json.hpp>

namespace rp {

class Runtime;

// Reads a probe; false with `error` saying which part of the name did not resolve.
bool readProbe(Runtime& rt, const std::string& probe, nlohmann::json& out, std::string& error);
// Sets what a probe names (fields, store keys, the time scale and the clock, an object's active
// flag, position or tag, a service's own inputs such as build settings); false with `error` when
// it cannot be set.
bool writeProbe(Runtime& rt, const std::string& probe, const nlohmann::json& value,
                std::string& error);

}  // namespace rp
