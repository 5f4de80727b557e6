// World poses through the parent chain: what a child reads after something above it moved, was
// reparented, or after it was placed in world terms below a turned and scaled parent.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/runtime.h"

namespace rp {
namespace {

void expectNear(Vec3 a, Vec3 b, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
}

// The same point worked out by hand: each level's scale, then rotation, then offset.
Vec3 throughChain(const std::vector<const Transform*>& rootFirst, Vec3 p) {
  for (auto it = rootFirst.rbegin(); it != rootFirst.rend(); ++it)
    p = (*it)->localPosition() + (*it)->localRotation() * ((*it)->localScale() * p);
  return p;
}

class TransformChain : public ::testing::Test {
 protected:
  TransformChain() { rt.log().setEcho(false); }
  Runtime rt;
  GameObject& root = rt.createObject("Root");
  GameObject& child = rt.createObject("Child", &root);
  GameObject& leaf = rt.createObject("Leaf", &child);
};

// Every read of the leaf comes before the change above it, so a kept world pose would show.
TEST_F(TransformChain, LeafFollowsEveryChangeAboveIt) {
  child.transform().setLocalPosition({0, 0, 2});
  leaf.transform().setLocalPosition({1, 0, 0});
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"root moved", [&] { root.transform().setLocalPosition({5, 1, -3}); }},
      {"root turned", [&] { root.transform().setLocalEulerAngles({0, 90, 0}); }},
      {"root scaled", [&] { root.transform().setLocalScale({2, 1, 3}); }},
      {"middle turned", [&] { child.transform().setLocalEulerAngles({30, 0, 10}); }},
      {"middle placed in world terms", [&] { child.transform().setPosition({-4, 2, 7}); }},
      {"root turned in world terms", [&] { root.transform().setRotation(Quat(1, 0, 0, 0)); }},
  };
  for (const Change& c : changes) {
    (void)leaf.transform().position();
    (void)leaf.transform().rotation();
    c.apply();
    const Transform& r = root.transform();
    const Transform& m = child.transform();
    const Transform& l = leaf.transform();
    expectNear(l.position(), throughChain({&r, &m, &l}, Vec3(0)), c.what);
    expectNear(l.transformPoint({0, 1, 0}), throughChain({&r, &m, &l}, {0, 1, 0}), c.what);
    Quat expected = r.localRotation() * m.localRotation() * l.localRotation();
    EXPECT_NEAR(std::abs(glm::dot(l.rotation(), expected)), 1, 1e-5f) << c.what;
    expectNear(l.lossyScale(), r.localScale() * m.localScale() * l.localScale(), c.what);
  }
}

TEST_F(TransformChain, ReparentingMovesTheWorldPoseUnlessKept) {
  GameObject& other = rt.createObject("Other");
  other.transform().setLocalPosition({10, 0, 0});
  other.transform().setLocalEulerAngles({0, 180, 0});
  leaf.transform().setLocalPosition({1, 0, 0});
  child.transform().setLocalPosition({0, 0, 2});
  const Vec3 before = leaf.transform().position();

  child.setParent(&other, true);
  expectNear(leaf.transform().position(), before, "kept pose");

  child.transform().setLocalPosition({0, 0, 2});
  child.transform().setLocalRotation(Quat(1, 0, 0, 0));
  child.setParent(&root, false);
  expectNear(leaf.transform().position(), before, "local pose below the old parent again");
  child.setParent(&other, false);
  // Turned half round about y at x = 10: (1, 0, 2) lands at (9, 0, -2).
  expectNear(leaf.transform().position(), {9, 0, -2}, "local pose below the new parent");
}

// Placing in world terms below a turned, unevenly scaled parent lands exactly there.
TEST_F(TransformChain, WorldPlacementBelowTurnedScaledParentsRoundTrips) {
  struct Case {
    Vec3 position, euler, scale;
  } parents[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{3, -1, 8}, {0, 45, 0}, {1, 1, 1}},
      {{-2, 4, 1}, {20, 130, 5}, {2, 0.5f, 3}},
      {{100, 0, -50}, {0, 270, 90}, {0.25f, 4, 1}},
  };
  for (const Case& c : parents) {
    root.transform().setLocalPosition(c.position);
    root.transform().setLocalEulerAngles(c.euler);
    root.transform().setLocalScale(c.scale);
    child.transform().setPosition({7, 1.5f, -3});
    expectNear(child.transform().position(), {7, 1.5f, -3}, "position");
    expectNear(root.transform().inverseTransformPoint({7, 1.5f, -3}),
               child.transform().localPosition(), "inverse point");
    const Quat q = quatFromEulerDegrees({0, 33, 0});
    leaf.transform().setRotation(q);
    EXPECT_NEAR(std::abs(glm::dot(leaf.transform().rotation(), q)), 1, 1e-5f);
    // Placing both at once lands exactly where placing them one after the other does: bodies
    // written back after a step must not drift from runs recorded before.
    Transform& l = leaf.transform();
    const Vec3 at{-4, 2.5f, 6};
    const Quat turn = quatFromEulerDegrees({10, -70, 3});
    l.setPositionAndRotation(at, turn);
    const Vec3 together = l.localPosition();
    const Quat turnedTogether = l.localRotation();
    l.setPosition(at);
    l.setRotation(turn);
    EXPECT_EQ(l.localPosition(), together);
    EXPECT_EQ(l.localRotation(), turnedTogether);
    expectNear(l.position(), at, "placed at once");
  }
}

// Below a grouping object at the identity a child's world pose is its local one; once the group
// moves, turns or scales, the child follows it, and places in world terms below it.
TEST_F(TransformChain, ChildOfAPlainGroupFollowsTheGroupLeavingTheIdentity) {
  child.transform().setPosition({1, 2, 3});
  child.transform().setRotation(quatFromEulerDegrees({0, 40, 0}));
  expectNear(child.transform().position(), {1, 2, 3}, "below the identity");
  expectNear(child.transform().localPosition(), {1, 2, 3}, "local below the identity");
  struct Change {
    const char* what;
    Vec3 position, euler, scale;
  } changes[] = {
      {"group moved", {5, 0, -2}, {0, 0, 0}, {1, 1, 1}},
      {"group turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
      {"group scaled", {0, 0, 0}, {0, 0, 0}, {2, 1, 0.5f}},
      {"group back at the identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
  };
  for (const Change& c : changes) {
    (void)child.transform().position();
    (void)child.transform().localToWorld();
    (void)root.transform().localToWorld();
    root.transform().setLocalPosition(c.position);
    root.transform().setLocalEulerAngles(c.euler);
    root.transform().setLocalScale(c.scale);
    const Transform& r = root.transform();
    const Transform& m = child.transform();
    expectNear(m.position(), throughChain({&r, &m}, Vec3(0)), c.what);
    expectNear(m.lossyScale(), r.localScale() * m.localScale(), c.what);
    EXPECT_NEAR(std::abs(glm::dot(m.rotation(), r.localRotation() * m.localRotation())), 1, 1e-5f)
        << c.what;
    // The matrices too, after only the poses were read.
    expectNear(r.transformPoint({0, 1, 0}), throughChain({&r}, {0, 1, 0}), c.what);
    expectNear(m.transformPoint({0, 1, 0}), throughChain({&r, &m}, {0, 1, 0}), c.what);
    child.transform().setPosition({-1, 0, 4});
    expectNear(child.transform().position(), {-1, 0, 4}, c.what);
  }
}

}  // namespace
}  // namespace rp
