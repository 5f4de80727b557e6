// The opponent's three forward rays. Each reports only the nearest thing ahead of it, so a rock
// in front of the boat hides a boat beyond it, and once one ray has hit anything the rest are not
// cast.
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/course/water_ai_traffic.h"

namespace rp {

void WaterAITraffic::CheckSensors() {
  // Once touched by the player the brakes stay on whatever the rays find.
  if (!stop) ApplyBrakes = false;
  updateRayOrigins();
  if (seesABoatAhead()) ApplyBrakes = true;
}

// The side offsets lie along the world axes, not the boat's: both side rays start off to the
// boat's right, one a little north of it and raised, the other as far south and at water level.
void WaterAITraffic::updateRayOrigins() {
  const Transform& t = transform();
  const Vec3 p = t.position();
  const float o = SensorOrigin;
  MiddleRayCastposition_ = p + t.forward() * o + Vec3(0, SensorHeight, 0);
  LeftRayCastPosition_ = p + t.right() * o + Vec3(0, 0, -LeftAndRightSensorAngle);
  RightRaycastPostion_ = p + t.right() * o + Vec3(0, SensorHeight, LeftAndRightSensorAngle);
}

bool WaterAITraffic::seesABoatAhead() const {
  PhysicsWorld& world = PhysicsWorld::of(runtime());
  RaycastOptions options;
  options.excludeBody = gameObject().getComponent<Rigidbody>();  // never its own hull
  const Vec3 ahead = transform().forward();
  for (Vec3 origin : {MiddleRayCastposition_, LeftRayCastPosition_, RightRaycastPostion_}) {
    auto hit = world.raycast(origin, ahead, SensorLength, options);
    if (!hit) continue;
    const GameObject* owner = hit->bodyObject ? hit->bodyObject : hit->object;
    return owner && (owner->tag() == "player" || owner->tag() == "aiboat");
  }
  return false;
}

}  // namespace rp
