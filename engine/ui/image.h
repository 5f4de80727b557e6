#pragma once
// A coloured sprite filling its rectangle. A filled image shows only part of itself, the part
// `fillAmount` gives, which is how bars and round timers grow.
#include "engine/ui/graphic.h"
#include "engine/ui/named_enum.h"
#include "engine/ui/sprite_ref.h"

namespace rp {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };
RP_NAMED_ENUM_CODEC(FillMethod, "None", "Horizontal", "Vertical", "Radial")

class Image : public Graphic {
  RP_COMPONENT(Image)

 public:
  SpriteRef sprite;  // empty: a plain rectangle
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0 to 1: from the left, the bottom, or clockwise from the top
};

}  // namespace rp
