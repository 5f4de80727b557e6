/*
 * Turns JSON into checked numbers, colours and component pointers for the field codecs, and object
 * pointers back into paths. The readers share one convention: they return false, or null for a
 * component search, with a message in the error text. The number readers build on each other, so a
 * list or colour inherits the finite and range checks of a single float.
 */
#include "engine/core/field_codec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace rp::codec {

std::string objectPath(const GameObject* object) { return object ? object->path() : ""; }

// No object becomes JSON null here, where objectPath gives an empty text.
json writeObject(const GameObject* object) {
  return object ? json(object->path()) : json();
}

bool readNumber(const json& j, double& out, std::string& error) {
  if (!j.is_number()) return error = "expected a number", false;
  out = j.get<double>();
  if (!std::isfinite(out)) return error = "expected a finite number", false;
  return true;
}

bool readFloat(const json& j, float& out, std::string& error) {
  double d;
  if (!readNumber(j, d, error)) return false;
  // Tested while still a double, because converting an out-of-range value is undefined: 1e39 is
  // refused, as a float ends near 3.4e38.
  if (std::abs(d) > double(std::numeric_limits<float>::max()))
    return error = "number out of range", false;
  return out = float(d), true;
}

bool readInteger(const json& j, int64_t& out, std::string& error) {
  // Checked before narrowing: 18446744073709551615 is no -1.
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    return error = "integer out of range", false;
  if (j.is_number_integer()) return out = j.get<int64_t>(), true;
  if (j.is_number_float()) {
    // The 9.0e15 limit lies just below 2^53, so whole doubles under it are exact and the cast
    // cannot overflow.
    double d = j.get<double>();
    // 3.0 is an integer; 3.5 is a mistake worth reporting.
    if (std::floor(d) == d && std::abs(d) < 9.0e15) return out = int64_t(d), true;
  }
  return error = "expected an integer", false;
}

// Writes into the output as it goes, so a bad third element leaves the first two already replaced.
bool readFloats(const json& j, float* out, int n, std::string& error) {
  if (!j.is_array() || int(j.size()) != n) {
    return error = "expected a list of " + std::to_string(n) + " numbers", false;
  }
  for (int i = 0; i < n; ++i) {
    if (!j[size_t(i)].is_number()) {
      return error = "expected a list of " + std::to_string(n) + " numbers", false;
    }
    if (!readFloat(j[size_t(i)], out[i], error)) return false;
  }
  return true;
}

bool readColor(const json& j, Color& out, std::string& error) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) return error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"", false;
    // Two hex digits map to 0..1: in "#ff8000", "ff" gives 255/255 = 1, "80" gives 128/255, about
    // 0.502, and "00" gives 0.
    auto channel = [&](size_t at) { return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting from ones gives a three-number colour an alpha of 1, and the local array keeps a
    // failed read out of the result.
    float c[4] = {1, 1, 1, 1};
    if (!readFloats(j, c, int(j.size()), error)) return error = "expected a colour [r, g, b(, a)]", false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return error = "expected a colour [r, g, b(, a)] or \"#rrggbb\"", false;
}

// Returns the first component, in the object's own order, that passes the test and has the given
// name, if any. The object must not be null.
Component* findOn(GameObject* object, const json& ref, bool (*matches)(Component*),
                  const char* /*wanted*/, std::string& error) {
  std::string named;
  if (ref.is_object() && ref.contains("component")) {
    if (!ref["component"].is_string()) return error = "\"component\" must be a type name", nullptr;
    named = ref["component"].get<std::string>();
    if (!TypeRegistry::find(named)) return error = "unknown component type \"" + named + "\"", nullptr;
  }
  for (auto& c : object->components()) {
    if (!named.empty() && c->type().name != named) continue;
    if (matches(c.get())) return c.get();
  }
  error = object->path() + " has no " + (named.empty() ? "component of the field's type" : named);
  if (!named.empty()) error += " fitting the field";
  return nullptr;
}

}  // namespace rp::codec
