// Start-up choices that a scenario cannot see: the paddle-hull collisions, tutorial runs and the
// loading indicator across a scene change.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/platform/loading_spinner.h"
#include "engine/render/minimap_overlay.h"
#include "engine/ui/text.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

TEST(RaceStartUp, SwitchesPaddleHullCollisionsOffOnlyWhenTheLevelSaysSo) {
  for (bool use : {false, true}) {
    testing::GameLevel level;
    ASSERT_TRUE(level.load("free_river"));
    level.manager()->usecollisionpadle = use;
    level.frames(1);
    EXPECT_EQ(PhysicsWorld::of(level.rt()).GetIgnoreLayerCollision(8, 9), !use) << use;
    EXPECT_FALSE(PhysicsWorld::of(level.rt()).GetIgnoreLayerCollision(0, 9));
  }
}

TEST(RaceStartUp, ATutorialRunKeepsTheMinimapOffTheBoatAndHidesItsItems) {
  testing::GameLevel level;
  ASSERT_TRUE(level.load("free_river"));
  GameManager& gm = *level.manager();
  GameObject* item = level.rt().find("/AngleCheck");
  level.rt().store().setInt("controls", 1);  // a first race on the paddles is a lesson
  gm.DisableItemtutr = {item, nullptr};
  level.frames(1);
  auto* map = level.rt().find("/HudCanvas/Minimap")->getComponent<MinimapOverlay>();
  EXPECT_EQ(gm.minimapOverlay, map);
  EXPECT_EQ(gm.minimapRoot, &map->gameObject());
  EXPECT_TRUE(gm.booltuttext);
  EXPECT_EQ(map->target, nullptr);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_TRUE(gm.RightHand->activeSelf());
  EXPECT_TRUE(gm.btnrightbordor->activeSelf());
  EXPECT_FALSE(gm.LeftHand->activeSelf());
  EXPECT_TRUE(gm.rightfasttxt->enabled());
  EXPECT_FALSE(gm.RightSlowtxt->enabled());
  // The tutorial's own HUD stands in for the hit counter.
  EXPECT_EQ(level.playerBoat()->HitsText, nullptr);
}

TEST(RaceStartUp, TheLoadingIndicatorSpinsThroughASceneChangeUntilTheNextStartUp) {
  testing::GameLevel level;
  ASSERT_TRUE(level.load("free_river"));
  level.frames(1);
  LoadingSpinner& spinner = LoadingSpinner::of(level.rt());
  ASSERT_TRUE(level.manager()->startRoutine("Load"));
  EXPECT_TRUE(spinner.running());
  EXPECT_EQ(spinner.style(), LoadingSpinner::kSmallInverted);
  level.frames(1);
  EXPECT_EQ(level.manager()->runningRoutines("Load"), 0);
  EXPECT_TRUE(spinner.running());
  ASSERT_TRUE(level.rt().loadScene("river_07"));
  level.frames(1);  // the load happens at the end of this frame
  EXPECT_TRUE(spinner.running());
  level.frames(1);
  EXPECT_FALSE(spinner.running());
}

}  // namespace
}  // namespace rp
