#pragma once
// Which axes of a rigid body the simulation may not move: position and rotation per world axis.
// Race start-up freezes the player's position during the countdown and opponents wait frozen
// until the release, so scenes write these as names ("FreezeAll", ["FreezePositionY"]) or as
// the plain bit mask.
#include <cstdint>
#include <string>

#include "engine/core/field_codec.h"

namespace rp {

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return RigidbodyConstraints(~uint32_t(a) & uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool any(RigidbodyConstraints c) { return uint32_t(c) != 0; }
// True when every axis of `axes` is frozen in `c`.
constexpr bool frozen(RigidbodyConstraints c, RigidbodyConstraints axes) {
  return (c & axes) == axes;
}

// Accepts a bit mask, one name, or a list of names; writes the mask.
template <>
struct FieldCodec<RigidbodyConstraints> {
  static constexpr const char* kind = "constraints";
  static bool read(const json& j, RigidbodyConstraints& v, RefContext&, std::string& e);
  static json write(RigidbodyConstraints v) { return int64_t(v); }
};

}  // namespace rp
