/*
 * Reads the running scene to say how a level ended. Finish lists give the player's place,
 * opponents' distances to the first finish give the winning margin, and a chain of checks, which
 * also uses the place, picks the failure cause. The shared helper collects one component type
 * below the scene's roots.
 */
#include "app/bot/verdict.h"

#include <algorithm>
#include <vector>

#include "app/bot/route.h"
#include "engine/core/runtime.h"
#include "game/course/race_finish.h"
#include "game/course/water_ai_traffic.h"
#include "game/course/waterturbinfailed.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp::bot {
namespace {
constexpr float kBoatReach = 2;  // half a hull: the bow touches a volume before the middle does

template <class T>
std::vector<T*> everyComponent(Runtime& rt) {
  std::vector<T*> all;
  rt.forEachRoot([&](GameObject& root) { root.getComponentsInChildren(all, true); });
  return all;
}

bool touches(const GameObject& volume, Vec3 point) {
  return glm::length(pointInsideBox(volume, point, 0) - point) <= kBoatReach;
}
}  // namespace

// The first finish whose list holds the player's boat decides: index 0 gives place 1, index 2
// gives 3. With no such list, only LevelClearAd separates 0 from 1.
int finishPlace(Runtime& rt, const GameManager& gm) {
  const GameObject* player = gm.CurrentPlayerVehicle;
  for (finishscript* finish : everyComponent<finishscript>(rt)) {
    const auto& order = finish->Aishipslist;
    auto at = std::find(order.begin(), order.end(), player);
    if (at != order.end()) return int(at - order.begin()) + 1;
  }
  return gm.LevelClearAd ? 0 : 1;
}

double opponentsBehind(Runtime& rt, const GameManager& gm) {
  std::vector<finishscript*> finishes = everyComponent<finishscript>(rt);
  if (finishes.empty()) return -1;
  const GameObject& line = finishes.front()->gameObject();
  double nearest = -1;
  for (GameObject* ship : gm.AIships) {
    auto* driver = ship ? ship->getComponentInChildren<WaterAITraffic>(true) : nullptr;
    // A speed of zero or less would make the division below meaningless.
    if (!driver || driver->carSpeed <= 0) continue;
    const Vec3 at = driver->transform().position();
    const Vec3 to = pointInsideBox(line, at, 0) - at;
    // Height is left out: 30 units away on the level at speed 6 makes 5 seconds.
    const double seconds = glm::length(Vec3(to.x, 0, to.z)) / driver->carSpeed;
    if (nearest < 0 || seconds < nearest) nearest = seconds;
  }
  return nearest;
}

// The first match wins, so a boat out of hits with the clock also at zero reports the hits. Places
// 0 and 1 fall through to the later checks.
std::string failureReason(Runtime& rt, const GameManager& gm, bool offerDeclined) {
  const boat* b = gm.boatScript;
  if (b && b->counthits <= 0)
    return offerDeclined ? "out of hits (rescue declined)" : "out of hits";
  if (gm.timer <= 0)
    return offerDeclined ? "the clock ran out (more time declined)" : "the clock ran out";
  if (int place = finishPlace(rt, gm); place > 1)
    return "reached the finish in place " + std::to_string(place);
  if (b) {
    const Vec3 at = b->transform().position();
    for (waterturbinfailed* hazard : everyComponent<waterturbinfailed>(rt))
      if (touches(hazard->gameObject(), at))
        return "ran into the hazard " + hazard->gameObject().path();
  }
  if (!gm.AIships.empty()) return "an opponent reached the end of the course first";
  return "the level failed";
}

}  // namespace rp::bot
