/*
 * Gives each reflected value type a codec with a kind name for messages, a checked read from JSON
 * and a write back. The compiler picks the codec from the member's type, and types with the same
 * rules share one through enable_if. Plain values are parsed by the helpers in the codec
 * namespace, whereas references and templates also need the RefContext to look up what they name.
 * List codecs call the codec of their element type, so lists of lists and lists of references work
 * the same way.
 */
#pragma once
// Reading and writing reflected field values as JSON. One codec per value type; the reflection
// builder picks it from the member's type, so a component only names its fields.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref_context.h"
#include "engine/core/template_ref.h"

namespace rp {

// Declarations are enough here, since the casts to and from Component are compiled only where a
// component pointer's codec is used, and there the full types must be known.
class Component;
class GameObject;

using json = nlohmann::json;

// Where a reference field points: an object, and the component on it where the field names one.
struct RefTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

namespace codec {
std::string objectPath(const GameObject* object);  // "/Root/child", or "" for none
json writeObject(const GameObject* object);
bool readNumber(const json& j, double& out, std::string& error);  // finite
bool readFloat(const json& j, float& out, std::string& error);    // finite, within a float
bool readInteger(const json& j, int64_t& out, std::string& error);
bool readFloats(const json& j, float* out, int n, std::string& error);
bool readColor(const json& j, Color& out, std::string& error);
// Whether `n` is a value of the integer type T.
template <class T>
bool fitsIn(int64_t n) {
  // A negative number can only fit a signed type, so -1 is refused for uint8_t before any unsigned
  // comparison could turn it into a huge value.
  if (n < 0) return std::is_signed_v<T> && n >= int64_t(std::numeric_limits<T>::min());
  // Both sides are non-negative here and compared as uint64_t, which holds the maximum of every
  // integer type up to 64 bits; 300 fails for uint8_t because its maximum is 255.
  return uint64_t(n) <= uint64_t(std::numeric_limits<T>::max());
}
// Finds a component of the wanted type on a referenced object (the "component" name where the
// reference gives one); `matches` tests a candidate.
Component* findOn(GameObject* object, const json& ref, bool (*matches)(Component*),
                  const char* wanted, std::string& error);
}  // namespace codec

// The second parameter exists for the enable_if conditions below. Leaving the general case
// undefined makes an unsupported member type a compile error.
template <class T, class = void>
struct FieldCodec;  // no codec: the type cannot be a reflected field

template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "flag";
  static bool read(const json& j, bool& v, RefContext&, std::string& e) {
    if (j.is_boolean()) return v = j.get<bool>(), true;
    // Designers write 0/1 as often as false/true.
    if (j.is_number_integer() && (j == 0 || j == 1)) return v = j.get<int>() == 1, true;
    return e = "expected true or false", false;
  }
  static json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kind = "integer";
  // Reads through int64_t and narrows only after the range check, so the field keeps its old value
  // on failure. A uint64_t field therefore accepts nothing above the int64_t maximum.
  static bool read(const json& j, T& v, RefContext&, std::string& e) {
    int64_t n;
    if (!codec::readInteger(j, n, e)) return false;
    if (!codec::fitsIn<T>(n)) return e = "integer out of range", false;
    return v = T(n), true;
  }
  static json write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr const char* kind = "integer";
  // The range checked is that of the underlying type, not the list of enumerators, so a number
  // without a named enumerator is still stored.
  static bool read(const json& j, T& v, RefContext&, std::string& e) {
    int64_t n;
    if (!codec::readInteger(j, n, e)) return false;
    if (!codec::fitsIn<std::underlying_type_t<T>>(n)) return e = "integer out of range", false;
    return v = T(n), true;
  }
  static json write(T v) { return int64_t(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kind = "number";
  static bool read(const json& j, T& v, RefContext&, std::string& e) {
    // A float needs the extra range check before narrowing; a double only has to be finite.
    if constexpr (std::is_same_v<T, float>) {
      return codec::readFloat(j, v, e);
    } else {
      double d;
      if (!codec::readNumber(j, d, e)) return false;
      return v = T(d), true;
    }
  }
  static json write(T v) { return double(v); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "text";
  static bool read(const json& j, std::string& v, RefContext&, std::string& e) {
    if (!j.is_string()) return e = "expected a text", false;
    return v = j.get<std::string>(), true;
  }
  static json write(const std::string& v) { return v; }
};

// Shared by the vector types, which add just their kind name. It passes the address of the first
// component, so the components must lie next to each other in memory. A failed read may leave the
// vector partly changed.
template <int N>
struct VecCodec {
  template <class V>
  static bool read(const json& j, V& v, RefContext&, std::string& e) {
    return codec::readFloats(j, &v[0], N, e);
  }
  template <class V>
  static json write(const V& v) {
    json out = json::array();
    for (int i = 0; i < N; ++i) out.push_back(double(v[i]));
    return out;
  }
};
template <>
struct FieldCodec<Vec2> : VecCodec<2> {
  static constexpr const char* kind = "list of 2 numbers";
};
template <>
struct FieldCodec<Vec3> : VecCodec<3> {
  static constexpr const char* kind = "list of 3 numbers";
};
template <>
struct FieldCodec<Vec4> : VecCodec<4> {
  static constexpr const char* kind = "list of 4 numbers";
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "colour";
  static bool read(const json& j, Color& v, RefContext&, std::string& e) {
    return codec::readColor(j, v, e);
  }
  // Writes four numbers even when alpha is 1, a form that readColor accepts back.
  static json write(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<TemplateRef> {
  static constexpr const char* kind = "template";
  static bool read(const json& j, TemplateRef& v, RefContext& ctx, std::string& e) {
    // Null clears the reference and counts as success; write produces null for an empty one, so
    // the two match.
    if (j.is_null()) return v = {}, true;
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
      return e = "expected {\"template\": \"templates/NAME.json\"}", false;
    std::string path = j["template"].get<std::string>();
    // The path is stored only after the context has confirmed it, so a failed read leaves the old
    // reference in place.
    if (!ctx.templateExists(path, e)) return false;
    return v.path = path, true;
  }
  static json write(const TemplateRef& v) {
    return v.empty() ? json() : json{{"template", v.path}};
  }
};

template <>
struct FieldCodec<GameObject*> {
  static constexpr const char* kind = "object reference";
  static constexpr bool isReference = true;
  // Success is judged by the error text, because a null object can be a valid result. The caller
  // must therefore pass in an empty error, or a good reference is reported as failed.
  static bool read(const json& j, GameObject*& v, RefContext& ctx, std::string& e) {
    v = ctx.resolve(j, e);
    return e.empty();
  }
  static json write(const GameObject* v) { return codec::writeObject(v); }
  static RefTarget target(GameObject* v) { return {v, nullptr}; }
};

// A reference to a component of type T on the named object.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component reference";
  static constexpr bool isReference = true;
  // A static function rather than a lambda with captures, so it can be passed as a plain function
  // pointer and findOn need not be a template.
  static bool matches(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
  static bool read(const json& j, T*& v, RefContext& ctx, std::string& e) {
    GameObject* object = ctx.resolve(j, e);
    if (!e.empty()) return false;
    // A null object gives a null pointer without an error. The static_cast relies on findOn
    // returning only components that passed the dynamic_cast in matches.
    v = object ? static_cast<T*>(codec::findOn(object, j, &matches, nullptr, e)) : nullptr;
    return e.empty();
  }
  static json write(const T* v);
  static RefTarget target(T* v);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kind = "list";
  static bool read(const json& j, std::vector<T>& v, RefContext& ctx, std::string& e) {
    if (!j.is_array()) return e = "expected a list", false;
    // Elements are read into a separate list that replaces the field only when all have succeeded,
    // so one bad element leaves the old list whole.
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<T>::read(j[i], out[i], ctx, e)) {
        // Prefixes the position, counted from 0: reading [1, "x"] as integers gives "element 1:
        // expected an integer". Nested lists add one prefix per level.
        e = "element " + std::to_string(i) + ": " + e;
        return false;
      }
    }
    v = std::move(out);
    return true;
  }
  static json write(const std::vector<T>& v) {
    json out = json::array();
    for (const auto& x : v) out.push_back(FieldCodec<T>::write(x));
    return out;
  }
};

// True when the type's codec declares isReference. A list of references counts as false, since the
// list codec has no such member.
template <class T, class = void>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<T, std::void_t<decltype(FieldCodec<T>::isReference)>> : std::true_type {};

}  // namespace rp
