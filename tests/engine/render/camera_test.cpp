/*
 * Checks how the drawing camera is chosen, how its matrices follow its pose and clip distance, and
 * how a follow camera trails a tagged boat. The camera tests ask for matrices directly, without
 * running frames, while the follow tests advance the runtime in steps of 1/60 s and compare
 * positions.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/follow_camera.h"

namespace rp {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { rt.log().setEcho(false); }
  Camera& camera(const char* name, float depth) {
    auto& c = rt.createObject(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  Runtime rt{SettingsStore::inMemory()};
};

TEST_F(CameraTest, TheEnabledCameraWithTheHighestDepthDraws) {
  EXPECT_EQ(currentCamera(rt), nullptr);
  Camera& low = camera("Low", 0);
  Camera& high = camera("High", 2);
  Camera& mid = camera("Mid", 1);
  EXPECT_EQ(currentCamera(rt), &high);
  high.setEnabled(false);
  EXPECT_EQ(currentCamera(rt), &mid);
  // Switches off the whole object this time, where the step above disabled only the component;
  // both must take a camera out of the choice.
  mid.gameObject().setActive(false);
  EXPECT_EQ(currentCamera(rt), &low);
}

TEST_F(CameraTest, ViewLooksAlongTheObjectsForwardAxisAndFarClipCuts) {
  Camera& c = camera("Cam", 0);
  c.transform().setPosition({1, 2, 3});
  // A quarter turn about y carries the forward axis from +z to +x.
  c.transform().setEulerAngles({0, 90, 0});  // facing +x
  c.farClipPlane = 50;
  Mat4 vp = c.projectionMatrix(16.0f / 9) * c.viewMatrix();
  auto ndc = [&](Vec3 p) {
    Vec4 clip = vp * Vec4(p, 1);
    // The perspective divide: inside the view, x, y and z lie between -1 and 1, so z above 1 is
    // past the far plane.
    return Vec3(clip) / clip.w;
  };
  // Ten units straight ahead of the camera at x = 1, so it lands in the centre of the screen.
  Vec3 ahead = ndc({11, 2, 3});
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_NEAR(ahead.y, 0, 1e-4);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(ndc({1, 2, -2}).x, 0.1f) << "the object's right (-z here) is on the screen's right";
  EXPECT_GT(ndc({11, 3, 3}).y, 0.05f) << "up is up";
  EXPECT_GT(ndc({60, 2, 3}).z, 1) << "beyond the far clip";
  c.farClipPlane = 100;
  // The lambda holds vp by reference, so it uses the new matrix. The point at x = 60 is 59 units
  // ahead: cut at 50, visible at 100.
  vp = c.projectionMatrix(16.0f / 9) * c.viewMatrix();
  EXPECT_LT(ndc({60, 2, 3}).z, 1) << "a component may move the far clip";
}

// The view is kept between asks; every way the camera's world pose can change must show in it.
TEST_F(CameraTest, ViewFollowsTheCameraWhenItOrAnObjectAboveItMoves) {
  GameObject& rig = rt.createObject("Rig");
  Camera& c = camera("Cam", 0);
  c.gameObject().setParent(&rig);
  auto seenAt = [&](Vec3 world) { return Vec3(c.viewMatrix() * Vec4(world, 1)); };
  const Vec3 target{0, 0, 10};
  auto expectAhead = [&](float distance, const char* after) {
    Vec3 v = seenAt(target);
    EXPECT_NEAR(v.x, 0, 1e-4) << after;
    EXPECT_NEAR(v.y, 0, 1e-4) << after;
    EXPECT_NEAR(v.z, -distance, 1e-4) << after;  // GL view space looks along -z
  };
  expectAhead(10, "at the start");
  c.transform().setPosition({0, 0, 4});
  expectAhead(6, "the camera moved");
  // The camera keeps its local z of 4, so its world z is -2 + 4 = 2 and the target at 10 is 8
  // ahead.
  rig.transform().setPosition({0, 0, -2});
  expectAhead(8, "the object above it moved");
  // With no local offset the camera sits on the rig at z = 20, and the half turn makes it look
  // back at the target 10 units away.
  c.transform().setLocalPosition({0, 0, 0});
  rig.transform().setPositionAndRotation({0, 0, 20}, quatFromEulerDegrees({0, 180, 0}));
  expectAhead(10, "the object above it moved and turned at once");
  EXPECT_EQ(c.viewMatrix(), c.viewMatrix()) << "asking again gives the same view";
}

class FollowCameraTest : public CameraTest {
 protected:
  void SetUp() override {
    boat.setTag("player");
    boat.transform().setPosition({10, 0, 20});
    boat.transform().setEulerAngles({0, 90, 0});  // heading +x
    follow = &cam.addComponent<FollowCamera>();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(1.0f / 60);
  }
  // Created from the base fixture's rt, which is complete before these members are, and both exist
  // by the time SetUp runs.
  GameObject& boat = rt.createObject("Boat");
  GameObject& cam = rt.createObject("Camera");
  FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, FindsTheTaggedBoatAndSitsBehindAndAboveItFacingIt) {
  run(1);
  Vec3 p = cam.transform().position();
  // The boat heads along +x, so behind it means a smaller x. A single frame must already reach the
  // spot, with no easing from the starting position.
  EXPECT_NEAR(p.x, 10 - follow->distance, 1e-3);
  EXPECT_NEAR(p.y, follow->height, 1e-3);
  EXPECT_NEAR(p.z, 20, 1e-3);
  EXPECT_GT(glm::dot(cam.transform().forward(), Vec3(1, 0, 0)), 0.9f);
}

TEST_F(FollowCameraTest, EasesAfterTheBoatInsteadOfJumping) {
  run(1);
  boat.transform().setPosition({20, 0, 20});
  run(1);
  float x = cam.transform().position().x;
  EXPECT_GT(x, 10 - follow->distance + 0.01f);
  EXPECT_LT(x, 20 - follow->distance - 1.0f) << "one frame covers only part of the way";
  // Four seconds of frames, enough for the easing to settle within 0.01.
  run(240);
  EXPECT_NEAR(cam.transform().position().x, 20 - follow->distance, 0.01);
}

TEST_F(FollowCameraTest, StaysPutWhileDisabledAndWhileTheGameIsPaused) {
  run(1);
  Vec3 before = cam.transform().position();
  boat.transform().setPosition({30, 0, 20});
  follow->setEnabled(false);
  run(30);
  EXPECT_EQ(cam.transform().position(), before);
  follow->setEnabled(true);
  // The follower is enabled again, so only the stopped game time can hold it still now.
  rt.time().setTimeScale(0);
  run(30);
  EXPECT_EQ(cam.transform().position(), before);
  rt.time().setTimeScale(1);
  run(30);
  EXPECT_GT(cam.transform().position().x, before.x + 5);
}

}  // namespace
}  // namespace rp
