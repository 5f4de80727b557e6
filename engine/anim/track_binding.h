#pragma once
// Where a track's values go: the local transform of its target object, or a reflected field of
// a component on it (a RectTransform's offsets, an Image's colour), written through the same
// field codecs that scene files use, so the animator needs no knowledge of the UI classes.
//
// A pose value is what gets blended: position, scale and field values as they are, a rotation
// as a quaternion packed (x, y, z, w) so that blends take the short way round.
#include <string>

#include "engine/anim/anim_clip.h"

namespace rp {

class GameObject;

// The object a track moves, below `root`; null when the path names nothing.
GameObject* trackTarget(GameObject& root, const AnimTrack& track);

// The pose value of a sampled key value (Euler degrees become a quaternion).
Vec4 poseFromSample(const AnimTrack& track, Vec4 sample);
Vec4 blendPose(const AnimTrack& track, Vec4 from, Vec4 to, float weight);

// The target's current pose value, and writing one. False with `error` when the component or
// field is missing on the target.
bool capturePose(GameObject& target, const AnimTrack& track, Vec4& out, std::string& error);
bool applyPose(GameObject& target, const AnimTrack& track, Vec4 pose, std::string& error);

}  // namespace rp
