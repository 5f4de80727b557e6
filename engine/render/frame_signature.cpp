/*
 * Gathers what a frame draws into a running FNV hash, for data that must match exactly, and a list
 * of floats compared with tolerance. addScene and addView append in a fixed order, and matches()
 * compares the lists position by position. Signatures accumulate, so clear() has to come before
 * one is reused for another frame.
 */
#include "engine/render/frame_signature.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/minimap_overlay.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/scene_view.h"

namespace rp {

namespace {
// Well below what moves a pixel, well above a float's rounding.
constexpr float kRelativeTolerance = 1e-5f;
// Covers values near zero, where the relative part vanishes; at 100 the two together allow about
// 0.001.
constexpr float kAbsoluteTolerance = 1e-6f;
}  // namespace

void FrameSignature::clear() {
  hash_ = kFnvStart;
  values_.clear();
}

void FrameSignature::addValues(const float* values, size_t count) {
  values_.insert(values_.end(), values, values + count);
}

bool FrameSignature::matches(const FrameSignature& other) const {
  if (hash_ != other.hash_ || values_.size() != other.values_.size()) return false;
  for (size_t i = 0; i < values_.size(); ++i) {
    const float a = values_[i], b = other.values_[i];
    // Written as a negated `<=` so that a NaN on either side counts as a difference.
    if (!(std::abs(a - b) <= kAbsoluteTolerance + kRelativeTolerance * std::abs(a))) return false;
  }
  return true;
}

void FrameSignature::add(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void addView(FrameSignature& s, const ViewParams& view) {
  s.addValues(view.viewProjection);
  s.addValues(view.eye);
}

void addScene(FrameSignature& s, const SceneItems& items, Vec2 window) {
  s.addValues(items.lighting);
  for (const MeshRenderer* r : items.meshes) {
    // Hashes the pointer, not the object, so another renderer in the same place counts as a
    // change.
    s.add(r);
    s.addValues(r->transform().localToWorld());
    s.addValues(r->color);
    s.addValues(r->mainTextureOffset);
    s.addValues(r->mainTextureScale);
    s.add(r->transparent);
    s.add(r->mesh);
    s.add(r->mainTexture);
    s.add(r->shader);
  }
  for (const ParticleEmitter* e : items.emitters) {
    s.add(e);
    // Keeps emitters apart: counts of 3 and 5 do not hash like 5 and 3, though both add eight
    // particles.
    s.add(e->particles().size());
    for (const Particle& p : e->particles()) s.addValues(p);
  }
  for (const MinimapOverlay* m : items.minimaps) {
    s.addValues(m->screenSquare(window));
    s.addValues(m->viewRadius);
    if (m->target) s.addValues(m->target->transform().position());
  }
}

}  // namespace rp
