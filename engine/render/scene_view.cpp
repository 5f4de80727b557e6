/*
 * Flattens the object tree into drawing lists and tests spheres against a view's planes. One
 * depth-first walk sorts live components by type, while the lighting starts from defaults that the
 * walk may replace. The lists hold raw pointers and own nothing, so they must not outlive the
 * components.
 */
#include "engine/render/scene_view.h"

#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/minimap_overlay.h"
#include "engine/render/particle_emitter.h"

namespace rp {

namespace {

// An inactive or destroyed object hides its whole subtree. The two flags are shared by the entire
// walk, so the first live light and the first live settings win and later ones are ignored.
void gather(GameObject& object, SceneItems& out, bool& lit, bool& set) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  for (auto& c : object.components()) {
    if (!c->enabled() || c->destroyed()) continue;
    Component* raw = c.get();
    if (auto* m = dynamic_cast<MeshRenderer*>(raw)) {
      out.meshes.push_back(m);
    } else if (auto* e = dynamic_cast<ParticleEmitter*>(raw)) {
      out.emitters.push_back(e);
    } else if (auto* mm = dynamic_cast<MinimapOverlay*>(raw)) {
      out.minimaps.push_back(mm);
    } else if (auto* l = dynamic_cast<DirectionalLight*>(raw); l && !lit) {
      applyLight(*l, out.lighting);
      lit = true;
    } else if (auto* s = dynamic_cast<RenderSettings*>(raw); s && !set) {
      applySettings(*s, out.lighting);
      set = true;
    }
  }
  for (auto& child : object.children()) gather(*child, out, lit, set);
}

}  // namespace

void gatherScene(const Runtime& rt, SceneItems& out) {
  out.meshes.clear();
  out.emitters.clear();
  out.minimaps.clear();
  out.lighting = defaultLighting();
  bool lit = false, set = false;
  rt.forEachRoot([&](GameObject& root) { gather(root, out, lit, set); });
}

// A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each plane is
// the matrix's last row plus or minus another row. Dividing by the normal's length makes plane
// results world distances, comparable with a radius.
Frustum::Frustum(const Mat4& m) {
  Mat4 t = glm::transpose(m);  // rows of m
  planes_[0] = t[3] + t[0];
  planes_[1] = t[3] - t[0];
  planes_[2] = t[3] + t[1];
  planes_[3] = t[3] - t[1];
  planes_[4] = t[3] + t[2];
  planes_[5] = t[3] - t[2];
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

// May accept a sphere just outside a corner, but never rejects one that reaches into the view.
bool Frustum::sees(Vec3 c, float r) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace rp
