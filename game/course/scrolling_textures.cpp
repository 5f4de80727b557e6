#include "game/course/scrolling_textures.h"

#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"

namespace rp {

RP_REGISTER(ScrollingTextures)

void ScrollingTextures::reflect(Reflect<ScrollingTextures>& r) {
  r.field("horizontalScrollSpeed", &ScrollingTextures::horizontalScrollSpeed)
      .field("verticalScrollSpeed", &ScrollingTextures::verticalScrollSpeed)
      .field("scroll", &ScrollingTextures::scroll)
      .op("DoActivateTrigger", &ScrollingTextures::DoActivateTrigger);
}

// The renderer holds this object's own copy of the material, so other surfaces sharing the
// same look keep their own offsets.
void ScrollingTextures::fixedUpdate() {
  if (!scroll) return;
  auto* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer) return;
  const float t = float(runtime().time().clock());
  renderer->mainTextureOffset = Vec2(t * horizontalScrollSpeed, t * verticalScrollSpeed);
}

}  // namespace rp
