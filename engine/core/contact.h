#pragma once
// What a component learns about the other side of a trigger or contact event.
#include <string>

#include "engine/core/math.h"

namespace rp {

class Component;
class GameObject;

struct Contact {
  GameObject* other = nullptr;      // the object of the other collider
  Component* otherCollider = nullptr;
  GameObject* otherBody = nullptr;  // the other collider's rigid body's object, where it has one
  std::string otherTag;
  Vec3 point{0};
  Vec3 normal{0};
  Vec3 relativeVelocity{0};
};

}  // namespace rp
