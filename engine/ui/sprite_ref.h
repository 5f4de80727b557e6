#pragma once
// A sprite by name, as scene data gives it: one of the procedural shapes (sprite_shapes.h), so
// the game needs no image files, or a PNG under the content folder ("sprites/boat.png") where a
// designer has drawn one. An empty name is a plain rectangle.
#include <string>

#include "engine/core/field_codec.h"

namespace rp {

struct SpriteRef {
  std::string name;

  bool empty() const { return name.empty(); }
  bool isFile() const;  // a .png path rather than a procedural shape
  bool operator==(const SpriteRef&) const = default;
};

template <>
struct FieldCodec<SpriteRef> {
  static constexpr const char* kind = "sprite";
  static bool read(const json& j, SpriteRef& v, RefContext&, std::string& e);
  static json write(const SpriteRef& v) { return v.name; }
};

}  // namespace rp
