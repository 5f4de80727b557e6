/*
 * Runs a stored call on a component or object, and converts that call from and to JSON. Reading
 * resolves the target first, then checks the operation on a named component, then takes the
 * argument.
 */
#include "engine/core/call_binding.h"

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace rp {
namespace {
bool anyComponent(Component*) { return true; }
}  // namespace

// A bound component takes the call alone, and its failure is logged. Otherwise the object gets a
// message, and the result is true only if sendMessage returns more than 0.
bool CallBinding::fire() const {
  if (component) {
    if (component->destroyed()) return false;
    if (component->call(op, arg)) return true;
    component->runtime().log().warn("button call \"" + op + "\" failed on " +
                                    component->type().name);
    return false;
  }
  return object && !object->destroyed() && object->sendMessage(op, arg) > 0;
}

bool FieldCodec<CallBinding>::read(const json& j, CallBinding& v, RefContext& ctx,
                                   std::string& e) {
  if (!j.is_object() || !j.contains("op") || !j["op"].is_string() || !j.contains("target")) {
    return e = "expected {\"target\": {\"ref\": ...}, \"op\": NAME, \"arg\": VALUE}", false;
  }
  for (auto& [key, value] : j.items()) {
    if (key != "target" && key != "op" && key != "arg") return e = "unknown key \"" + key + "\"", false;
  }
  // Filled separately and moved into `v` at the end, so a failed read leaves the caller's binding
  // unchanged.
  CallBinding out;
  out.op = j["op"].get<std::string>();
  const json& target = j["target"];
  out.object = ctx.resolve(target, e);
  // Failure is judged by the text in `e`, so the caller must pass it in empty.
  if (!e.empty()) return false;
  if (!out.object) return e = "the call has no target", false;
  if (target.is_object() && target.contains("component")) {
    out.component = codec::findOn(out.object, target, &anyComponent, nullptr, e);
    if (!out.component) return false;
    if (!out.component->type().operation(out.op)) {
      return e = out.component->type().name + " has no operation \"" + out.op + "\"", false;
    }
  }
  if (j.contains("arg")) {
    const json& arg = j["arg"];
    // An object with a "ref" key is a reference to resolve; anything else, such as 3 or "fast", is
    // kept as a plain value.
    if (arg.is_object() && arg.contains("ref")) {
      out.arg.object = ctx.resolve(arg, e);
      if (!e.empty()) return false;
    } else {
      out.arg.value = arg;
    }
  }
  v = std::move(out);
  return true;
}

json FieldCodec<CallBinding>::write(const CallBinding& v) {
  json target = codec::writeObject(v.object);
  json out{{"target", target}, {"op", v.op}};
  if (v.component) out["component"] = v.component->type().name;
  // An object argument takes precedence over a value, and with neither the "arg" key is left out.
  if (v.arg.object) out["arg"] = codec::writeObject(v.arg.object);
  else if (!v.arg.value.is_null()) out["arg"] = v.arg.value;
  return out;
}

}  // namespace rp
