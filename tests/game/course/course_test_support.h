#pragma once
// Bare course objects in a runtime of their own, run frame by frame.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/runtime.h"

namespace rp::testing {

class CourseTest : public ::testing::Test {
 protected:
  CourseTest() { rt.log().setEcho(false); }

  GameObject& object(const char* name, Vec3 position = Vec3(0), GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  // A path group with one waypoint per position, as direct children.
  GameObject& pathGroup(std::initializer_list<Vec3> points) {
    GameObject& group = object("Path");
    for (Vec3 p : points) object("Point", p, &group);
    return group;
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }

  Runtime rt;
};

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations q and -q are the same turn.
inline void expectSameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance);
}

}  // namespace rp::testing
