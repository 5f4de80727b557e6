#pragma once
// Box, sphere and capsule colliders: hulls of boats, logs, props and the volumes of rings,
// finish lines and hazards.
#include "engine/physics/collider.h"

namespace rp {

class BoxCollider : public Collider {
  RP_COMPONENT(BoxCollider)

 public:
  Vec3 size{1};

  void describe(ShapeDesc& out) const override;
  ShapeKey shapeKey() const override;
};

class SphereCollider : public Collider {
  RP_COMPONENT(SphereCollider)

 public:
  float radius = 0.5f;

  void describe(ShapeDesc& out) const override;
  ShapeKey shapeKey() const override;
};

// A cylinder with round caps; `height` runs end to end along `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
  RP_COMPONENT(CapsuleCollider)

 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  void describe(ShapeDesc& out) const override;
  ShapeKey shapeKey() const override;
};

}  // namespace rp
