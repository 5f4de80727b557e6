#pragma once
// What one pass over the 3-D scene needs: the view, the projection and the lighting, plus the
// renderers, emitters and overlays found in the active objects of the scene.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/lighting.h"

namespace rp {

class MeshRenderer;
class MinimapOverlay;
class ParticleEmitter;
class Runtime;

struct ViewParams {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 eye{0};
  bool sky = true;  // false for views that look straight down (the minimap)
};

struct SceneItems {
  std::vector<MeshRenderer*> meshes;
  std::vector<ParticleEmitter*> emitters;
  std::vector<MinimapOverlay*> minimaps;
  Lighting lighting;
};

// Everything drawable in the active objects of the loaded scenes, in hierarchy order.
void gatherScene(const Runtime& rt, SceneItems& out);

// A world-space sphere against the six planes of a view-projection matrix.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  bool sees(Vec3 center, float radius) const;

 private:
  Vec4 planes_[6];
};

}  // namespace rp
