/*
 * Reads constraints from JSON as an integer mask, one name or a list of names, with names resolved
 * through a single table. The target is assigned only once the whole value is accepted, so a
 * failed read leaves it as it was and puts the reason in e.
 */
#include "engine/physics/rigidbody_constraints.h"

#include <array>
#include <utility>

namespace rp {
namespace {

// The error message lists the names in this order, and the array size must grow with a new entry.
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 10> kNames{{
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

bool readName(const json& j, RigidbodyConstraints& out, std::string& e) {
  if (j.is_string()) {
    for (const auto& [name, value] : kNames)
      if (j.get<std::string>() == name) return out = value, true;
  }
  e = "expected a constraint name (";
  for (size_t i = 0; i < kNames.size(); ++i) e += std::string(i ? ", " : "") + kNames[i].first;
  e += ") or a bit mask";
  return false;
}

}  // namespace

bool FieldCodec<RigidbodyConstraints>::read(const json& j, RigidbodyConstraints& v, RefContext&,
                                            std::string& e) {
  if (j.is_number_integer()) {
    int64_t n = j.get<int64_t>();
    // FreezeAll is 126, so 10 (2 + 8) passes, while 1 and 128 are refused.
    if (n < 0 || (uint64_t(n) & ~uint64_t(RigidbodyConstraints::FreezeAll)) != 0)
      return e = "constraint mask " + std::to_string(n) +
                 " is not a combination of the freeze bits 2, 4, 8, 16, 32 and 64",
             false;
    return v = RigidbodyConstraints(uint32_t(n)), true;
  }
  if (j.is_array()) {
    // An empty list therefore reads as None. Names combine by OR, so duplicates do no harm.
    RigidbodyConstraints all = RigidbodyConstraints::None;
    for (size_t i = 0; i < j.size(); ++i) {
      RigidbodyConstraints one;
      // readName has already filled e, which is kept behind the element's zero-based index.
      if (!readName(j[i], one, e)) return e = "element " + std::to_string(i) + ": " + e, false;
      all = all | one;
    }
    return v = all, true;
  }
  RigidbodyConstraints one;
  if (!readName(j, one, e)) return false;
  return v = one, true;
}

}  // namespace rp
