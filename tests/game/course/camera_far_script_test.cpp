// The camera's far distance by device memory.
#include "game/course/camera_far_script.h"

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Checks which far clip distance the script on a camera rig gives its camera for a given device
// memory. The memory profile is set and the rig is built before the script is added, so both are
// in place when the single frame runs.
class CameraFar : public testing::CourseTest,
                  public ::testing::WithParamInterface<std::pair<int, float>> {
 protected:
  void memory(int mb) {
    DeviceProfile profile;
    profile.memoryMB = mb;
    Device::of(rt).setProfile(profile);
  }
  // The rig: the script's object, a first child, and the camera one level further down.
  Camera& rig(GameObject& root) {
    GameObject& pivot = object("Pivot", {}, &root);
    return object("Cam", {}, &pivot).addComponent<Camera>();
  }
};

// Each pair is memory in MB and the expected distance. The limit is inclusive: 1024 still gives
// 300, while 1025 gives 500.
TEST_P(CameraFar, ChoosesTheShortDistanceUpToOneGigabyte) {
  memory(GetParam().first);
  GameObject& root = object("CameraRig");
  Camera& camera = rig(root);
  root.addComponent<CameraFarScript>();
  frames(1);
  EXPECT_EQ(camera.farClipPlane, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Memory, CameraFar,
                         ::testing::Values(std::pair{512, 300.0f}, std::pair{1024, 300.0f},
                                           std::pair{1025, 500.0f}, std::pair{4096, 500.0f}));

TEST_F(CameraFar, OnlyACameraBelowTheFirstChildCounts) {
  memory(1024);
  GameObject& root = object("CameraRig");
  object("Empty", {}, &root);
  Camera& second = rig(root);
  root.addComponent<CameraFarScript>();
  GameObject& bare = object("Bare");
  bare.addComponent<CameraFarScript>();
  frames(1);
  // The camera sits under the second child, so it keeps a value that is neither 300 nor 500. The
  // childless rig shares the frame to show that a missing first child is tolerated.
  EXPECT_EQ(second.farClipPlane, 1000.0f);
}

}  // namespace
}  // namespace rp
