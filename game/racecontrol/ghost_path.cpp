/*
 * Turns a rotation into a compass-like heading and back, and reads a position and heading out of
 * an evenly sampled path at a given time. ghostSampleAt picks the two samples around that time and
 * blendSamples mixes them, while ghostUnderWay decides from the race's state when the time may
 * begin to count.
 */
#include "game/racecontrol/ghost_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

// Swings the +z axis by the rotation and drops its height: a quarter turn towards +x gives (1, 0,
// 0), and atan2(1, 0) is 90 degrees.
float headingDegrees(Quat rotation) {
  const Vec3 bow = rotation * Vec3(0, 0, 1);
  return glm::degrees(std::atan2(bow.x, bow.z));
}

Quat headingRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

GhostSample blendSamples(const GhostSample& a, const GhostSample& b, float f) {
  // The turn from a to b, brought into -180..180 so a heading crossing south turns by degrees.
  const float turn = std::remainder(b.heading - a.heading, 360.0f);
  // The sum can leave the range, so it is wrapped again: from 170 to -170 the turn is 20, and at f
  // = 0.75 the raw 185 becomes -175.
  return {a.position + (b.position - a.position) * f, std::remainder(a.heading + turn * f, 360.0f)};
}

GhostSample ghostSampleAt(const std::vector<GhostSample>& path, float interval, double seconds) {
  if (path.empty()) return {};
  const double at = std::max(0.0, seconds / double(interval));
  // Capped while still a double, so a time far past the end cannot overflow the index. With an
  // interval of 0.1, 0.25 s gives 2.5: sample 2, blended halfway to sample 3.
  const size_t before = size_t(std::min(std::floor(at), double(path.size() - 1)));
  if (before + 1 >= path.size()) return path.back();
  return blendSamples(path[before], path[before + 1], float(at - double(before)));
}

bool ghostUnderWay(const GameManager& gm) {
  const GameObject* player = gm.CurrentPlayerVehicle;
  if (!player) return false;
  if (!gm.racemode) return true;
  const Rigidbody* body = player->getComponent<Rigidbody>();
  // A boat without a body has nothing to hold it, so it counts as under way.
  return !body || !frozen(body->constraints, RigidbodyConstraints::FreezePosition);
}

}  // namespace rp
