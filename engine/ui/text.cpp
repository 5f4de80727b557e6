/*
 * Registers the text widget's fields and replaces two inherited Graphic defaults in the
 * constructor: a dark grey colour and no raycasts.
 */
#include "engine/ui/text.h"

namespace rp {

RP_REGISTER(Text)

void Text::reflect(Reflect<Text>& r) {
  reflectGraphic(r);
  r.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("outlineColor", &Text::outlineColor)
      .field("outlineWidth", &Text::outlineWidth);
}

Text::Text() {
  color = {0.2f, 0.2f, 0.2f, 1};
  raycastTarget = false;
}

}  // namespace rp
