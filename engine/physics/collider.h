#pragma once
// The base of every collider. A collider on an object with a rigid body, or below one (on child
// objects without a rigid body of their own), is part of that body's shape; any other collider
// is static. A trigger collider has no contact response and reports what enters, stays in and
// leaves it.
//
// Sizes are in the object's own axes and scale with its transform. Changes to the fields are
// noticed before the next physics step.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Boxes };

// What a collider asks the physics world to build, before scaling.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size{1};         // box: full size along each axis
  float radius = 0.5f;  // sphere and capsule
  float height = 2;     // capsule: end to end, caps included
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  bool convex = false;  // mesh: the convex hull of the vertices instead of the triangles
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  // Boxes: a static wall of boxes, each placed in the collider's own axes.
  struct Part {
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{1};
  };
  std::vector<Part> parts;
};

// A cheap fingerprint of the shape, compared every step to notice edits.
struct ShapeKey {
  std::array<float, 6> values{};
  uint32_t revision = 0;
  // Written out: every collider is compared every step, and the array's own comparison loops.
  bool operator==(const ShapeKey& o) const {
    return revision == o.revision && values[0] == o.values[0] && values[1] == o.values[1] &&
           values[2] == o.values[2] && values[3] == o.values[3] && values[4] == o.values[4] &&
           values[5] == o.values[5];
  }
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0};
  // Surface response against other colliders; Bullet multiplies the two sides' friction.
  float friction = 0.6f;
  float bounciness = 0;

  // The rigid body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  virtual void describe(ShapeDesc& out) const = 0;
  virtual ShapeKey shapeKey() const = 0;
  // False, with the field and the value at fault, when the data cannot make a shape.
  virtual bool validate(std::string& /*error*/) const { return true; }
  // For shapes whose data the key cannot see (a mesh edited in place): rebuild before the next
  // step.
  void markShapeChanged() { ++revision_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  // "material": the surface response, {"friction", "bounciness"}.
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;

 protected:
  // The fields every collider shares, for the subclasses' reflection.
  template <class T>
  static void reflectCommon(Reflect<T>& r) {
    r.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
  }
  uint32_t revision() const { return revision_; }

 private:
  uint32_t revision_ = 0;
};

}  // namespace rp
