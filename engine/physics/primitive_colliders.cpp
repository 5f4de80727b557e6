/*
 * Each collider here publishes its fields for reflection, writes its kind and own sizes into the
 * ShapeDesc, and packs the same sizes into its shape key. A size added to describe must go into
 * the key as well, or edits to it would not show there.
 */
#include "engine/physics/primitive_colliders.h"

namespace rp {

RP_REGISTER(BoxCollider)
void BoxCollider::reflect(Reflect<BoxCollider>& r) {
  reflectCommon(r);
  r.field("size", &BoxCollider::size);
}
void BoxCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Box;
  out.size = size;
}
// Values not listed are zero, so keys of the same collider compare cleanly.
ShapeKey BoxCollider::shapeKey() const { return {{size.x, size.y, size.z}, revision()}; }

RP_REGISTER(SphereCollider)
void SphereCollider::reflect(Reflect<SphereCollider>& r) {
  reflectCommon(r);
  r.field("radius", &SphereCollider::radius);
}
void SphereCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Sphere;
  out.radius = radius;
}
ShapeKey SphereCollider::shapeKey() const { return {{radius}, revision()}; }

RP_REGISTER(CapsuleCollider)
void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
  reflectCommon(r);
  r.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
void CapsuleCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Capsule;
  out.radius = radius;
  out.height = height;
  out.direction = direction;
}
ShapeKey CapsuleCollider::shapeKey() const {
  // Small integers convert to float exactly, so each axis gives a distinct key.
  return {{radius, height, float(direction)}, revision()};
}

}  // namespace rp
