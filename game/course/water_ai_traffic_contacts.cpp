// Touches by the player's boat stop the opponent; brake zones halve its cruise speed.
#include "engine/core/game_object.h"
#include "game/course/water_ai_traffic.h"

namespace rp {
namespace {
constexpr float kRestartDelay = 6;  // seconds after a touch ends before the boat sets off

// A boat is known by its rigid body's object, whichever of its colliders touched.
bool isPlayer(const Contact& contact) {
  const GameObject* other = contact.otherBody ? contact.otherBody : contact.other;
  return other && other->tag() == "player";
}
}  // namespace

void WaterAITraffic::onCollisionEnter(const Contact& contact) {
  if (!isPlayer(contact)) return;
  stop = true;
  Colliding = true;
  ApplyBrakes = true;
}

void WaterAITraffic::onCollisionExit(const Contact& contact) {
  if (!isPlayer(contact)) return;
  Colliding = false;
  if (!isInvoking("StartMoving")) invoke("StartMoving", kRestartDelay);
}

// Still in touch: look again later rather than set off into the player.
void WaterAITraffic::StartMoving() {
  if (Colliding) {
    invoke("StartMoving", kRestartDelay);
    return;
  }
  stop = false;
  ApplyBrakes = false;
}

// The first physics step inside a zone may arrive as the enter itself.
void WaterAITraffic::onTriggerEnter(const Contact& contact) {
  if (contact.otherTag == "BrakePoint") halveInBrakeZone();
}

void WaterAITraffic::onTriggerStay(const Contact& contact) {
  if (contact.otherTag == "BrakePoint") halveInBrakeZone();
}

// A zone halves the cruise speed once, however long the boat stays in it.
void WaterAITraffic::halveInBrakeZone() {
  if (!boolbrake_) return;
  boolbrake_ = false;
  carSpeed /= 2;
}

void WaterAITraffic::onTriggerExit(const Contact& contact) {
  if (contact.otherTag != "BrakePoint") return;
  boolbrake_ = true;
  carSpeed = CarRealspeed_;
}

}  // namespace rp
