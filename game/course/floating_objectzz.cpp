#include "game/course/floating_objectzz.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rp {
namespace {
// A low centre of mass keeps the floating object upright.
constexpr Vec3 kCentreOfMass{0, -0.3f, 0};
}  // namespace

RP_REGISTER(FloatingObjectzz)

void FloatingObjectzz::reflect(Reflect<FloatingObjectzz>& r) {
  r.field("waterLevel", &FloatingObjectzz::waterLevel)
      .field("floatHeight", &FloatingObjectzz::floatHeight)
      .field("buoyancyCentreOffset", &FloatingObjectzz::buoyancyCentreOffset)
      .field("bounceDamp", &FloatingObjectzz::bounceDamp);
}

void FloatingObjectzz::start() { body_ = gameObject().getComponent<Rigidbody>(); }

void FloatingObjectzz::fixedUpdate() {
  if (!body_) return;
  body_->centerOfMass = kCentreOfMass;
  // A depth of zero or less has no band to grow the lift over; with a negative one the lift
  // would push objects up out of the air and let sunken ones drop.
  if (floatHeight <= 0) return;
  const Transform& t = transform();
  const Vec3 point = t.position() + t.rotation() * buoyancyCentreOffset;
  const float lift = 1.0f - (point.y - waterLevel) / floatHeight;
  if (lift <= 0) return;  // the point is `floatHeight` or more above the water
  if (!world_) world_ = &PhysicsWorld::of(runtime());
  const Vec3 gravity = world_->gravity();
  body_->AddForceAtPosition(-gravity * (lift - body_->velocity.y * bounceDamp), point,
                            ForceMode::Force);
}

}  // namespace rp
