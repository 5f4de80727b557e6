#pragma once
// A line or block of text in its rectangle, aligned to one of nine points. Labels do not catch
// presses unless asked to, so a hint beside a paddle button never blocks the button. An outline
// (a colour with some opacity) rings every letter, so a hint reads on bright water as on dark.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/named_enum.h"

namespace rp {

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
RP_NAMED_ENUM_CODEC(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                    "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

class Text : public Graphic {
  RP_COMPONENT(Text)

 public:
  Text();

  std::string text;
  int fontSize = 14;  // canvas pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2;  // canvas pixels
};

}  // namespace rp
