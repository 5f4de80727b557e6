// Scene loads between frames, the build list, and objects that survive a load.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
using test::Recorder;

class SceneLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::journal().clear();
    rt.log().setEcho(false);
    std::string error;
    // The scene source has to be in place before the first load, which looks its scene up there.
    // The constructor reports trouble through error, so that is checked before anything is loaded.
    rt.setSceneSource(std::make_unique<SceneFiles>(RP_TEST_FIXTURES "/content", error));
    ASSERT_EQ(error, "");
    ASSERT_TRUE(rt.loadSceneNow("fixture_boot"));
    // One frame lets the boot scene's components start, so each test begins with a scene that is
    // already running.
    rt.frame(0.02f);
  }
  Runtime rt;
};

TEST_F(SceneLoads, ALoadTakesEffectBetweenFrames) {
  // The return value only says that the request was accepted; the scene is exchanged when the
  // frame below ends.
  ASSERT_TRUE(rt.loadScene("fixture_level"));
  EXPECT_EQ(rt.activeScene().name(), "fixture_boot");  // still the old scene this frame
  EXPECT_NE(rt.find("/Counter"), nullptr);
  rt.frame(0.02f);
  EXPECT_EQ(rt.activeScene().name(), "fixture_level");
  EXPECT_EQ(rt.activeScene().buildIndex(), 1);
  EXPECT_EQ(rt.find("/Counter"), nullptr);
  EXPECT_NE(rt.find("/GameController"), nullptr);
}

TEST_F(SceneLoads, ByBuildIndex) {
  ASSERT_TRUE(rt.loadScene(1));
  rt.frame(0.02f);
  EXPECT_EQ(rt.activeScene().name(), "fixture_level");
  // An index outside the build list is refused by the call itself, so no frame is needed to see
  // it.
  EXPECT_FALSE(rt.loadScene(99));
  EXPECT_FALSE(rt.loadScene(-1));
}

TEST_F(SceneLoads, SurvivingObjectsKeepRunning) {
  GameObject* keeper = rt.find("/Keeper");
  // Has to come before the load, which destroys the old scene's objects that were not marked.
  rt.dontDestroyOnLoad(*keeper);
  auto* r = keeper->getComponent<Recorder>();
  r->invoke("Bump", 0.1f);
  Recorder::journal().clear();
  rt.loadScene("fixture_level");
  rt.frame(0.02f);
  EXPECT_EQ(rt.find("/Keeper"), keeper);
  // Only the scene's objects went; the keeper's delayed call still runs.
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "keeper:disable"), 0);
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "counter:destroy"), 1);
  // With the frame that did the load this makes 11 frames of 0.02 s, 0.22 s in all, well past the
  // 0.1 s delay of the call made before the load.
  for (int i = 0; i < 10; ++i) rt.frame(0.02f);
  EXPECT_EQ(r->counter, 1);
}

TEST_F(SceneLoads, UnknownOrBrokenScenesLeaveTheRunningOne) {
  EXPECT_FALSE(rt.loadScene("no_such_scene"));
  EXPECT_NE(rt.log().lines().back().find("no_such_scene"), std::string::npos);
  // The name is known, so the request is accepted and the fault only shows when the file is read
  // in the frame below. The old scene must still be whole then, and the log must name the field at
  // fault.
  ASSERT_TRUE(rt.loadScene("fixture_broken"));
  rt.frame(0.02f);
  EXPECT_EQ(rt.activeScene().name(), "fixture_boot");
  EXPECT_NE(rt.find("/Counter"), nullptr);
  EXPECT_NE(rt.log().lines().back().find("Recorder.counter"), std::string::npos);
}

TEST_F(SceneLoads, ComponentsOfTheNewSceneStartBeforeTheirFirstUpdate) {
  Recorder::journal().clear();
  rt.loadScene("fixture_level");
  rt.frame(0.02f);  // the load happens at the end of this frame: awake and enable only
  // A reference to the shared journal, so what the second frame adds is seen through it as well.
  auto& j = Recorder::journal();
  EXPECT_NE(std::find(j.begin(), j.end(), "controller:awake"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "controller:start"), j.end());
  rt.frame(0.02f);
  EXPECT_NE(std::find(j.begin(), j.end(), "controller:start"), j.end());
}

}  // namespace
}  // namespace rp
