// Every scene the game ships loads without a loader error and runs its first second cleanly.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"

namespace rp {
namespace {

// ValuesIn calls this while the tests are being registered, so the list is fixed before the first
// test runs. A scene added to the build list gets its own test with no change here.
std::vector<std::string> shippedScenes() {
  std::string error;
  SceneFiles files(RP_CONTENT_DIR, error);
  EXPECT_EQ(error, "");
  return files.buildList();
}

class ShippedScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScene, LoadsAndRunsWithoutErrors) {
  Runtime rt;
  rt.log().setEcho(false);
  std::string error;
  rt.setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
  // A failed load may have logged nothing, and back() on an empty list is undefined, hence the
  // check for empty.
  ASSERT_TRUE(rt.loadSceneNow(GetParam())) << (rt.log().lines().empty() ? "" : rt.log().lines().back());
  for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60);
  EXPECT_EQ(rt.log().errorCount(), 0) << rt.log().lines().back();
}

// The scene name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Content, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

TEST(ShippedContent, BootIsFirstAndTheMenuSecond) {
  std::vector<std::string> scenes = shippedScenes();
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "boot");
  EXPECT_EQ(scenes[1], "menu");
}

}  // namespace
}  // namespace rp
