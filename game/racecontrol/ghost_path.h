#pragma once
// The path of a ghost boat: where the player's boat was in a kept run, sampled at an even pace of
// game time from the moment the race got under way. The recording takes the samples and the
// ghost replays them; both use these rules, so the ghost keeps step with the boat it recorded.
#include <vector>

#include "engine/core/math.h"

namespace rp {

class GameManager;

struct GhostSample {
  Vec3 position{0};
  float heading = 0;  // degrees about the up axis, 0 along +z, 90 along +x
};

// A boat's heading, whatever its roll and pitch.
float headingDegrees(Quat rotation);
Quat headingRotation(float degrees);

// A share `f` (0 to 1) of the way from `a` to `b`, turning the short way round.
GhostSample blendSamples(const GhostSample& a, const GhostSample& b, float f);

// Where the path is `seconds` after its start, samples being `interval` apart: before the start
// at the first sample, after the end at the last.
GhostSample ghostSampleAt(const std::vector<GhostSample>& path, float interval, double seconds);

// The ghost's clock starts when the player's boat may move off: at the release in a race (its
// position no longer held by the countdown), as soon as it is spawned in a crossing.
bool ghostUnderWay(const GameManager& gm);

}  // namespace rp
