/*
 * Registers Image and reflects the shared graphic fields first, then its sprite and fill.
 */
#include "engine/ui/image.h"

namespace rp {

RP_REGISTER(Image)

void Image::reflect(Reflect<Image>& r) {
  reflectGraphic(r);
  r.field("sprite", &Image::sprite)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount);
}

}  // namespace rp
