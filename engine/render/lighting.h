#pragma once
// The look of a level's outdoors. DirectionalLight: the sun, shining along its object's forward
// axis, with the ambient light that fills the shadowed sides. RenderSettings: the sky gradient
// and the distance fog that hides the far clip. Scenes without them get a clear midday.
#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

class DirectionalLight : public Component {
  RP_COMPONENT(DirectionalLight)

 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  Color ambient{0.42f, 0.47f, 0.55f, 1};
};

class RenderSettings : public Component {
  RP_COMPONENT(RenderSettings)

 public:
  Color skyTopColor{0.25f, 0.5f, 0.85f, 1};
  Color skyHorizonColor{0.72f, 0.84f, 0.95f, 1};
  bool fog = true;
  Color fogColor{0.72f, 0.82f, 0.9f, 1};
  float fogStart = 80;
  float fogEnd = 450;
};

// What the shaders need, from the scene's first light and settings (or the defaults).
struct Lighting {
  Vec3 lightDirection{0};  // the way the light travels
  Vec3 lightColor{0};
  Vec3 ambient{0};
  Vec3 skyTop{0};
  Vec3 skyHorizon{0};
  Vec3 fogColor{0};
  Vec2 fogRange{0};  // start, end; a disabled fog starts beyond any far clip
};

Lighting defaultLighting();
void applyLight(const DirectionalLight& light, Lighting& out);
void applySettings(const RenderSettings& settings, Lighting& out);

}  // namespace rp
