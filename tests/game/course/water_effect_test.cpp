// The fast-water and calm-water effects follow the fast-water flag.
#include "game/course/water_effcet_controoler.h"
#include "game/paddling/water_effect_flag.h"
#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Gives a controller two plain objects as its fast and calm effects and checks which of them is
// active after the flag changes. The flag is reached through the runtime, not through the
// controller, so a test sets it first and then runs frames for the switch to show.
class WaterEffects : public testing::CourseTest {
 protected:
  WaterEffects() {
    effects.Speedparticles = &fast;
    effects.Stopparticles = &calm;
  }
  GameObject& fast = object("FastWater");
  GameObject& calm = object("CalmWater");
  WaterEffcetControoler& effects = object("Effects").addComponent<WaterEffcetControoler>();
};

TEST_F(WaterEffects, StartsCalmAndSwitchesWithTheFlag) {
  // Hidden beforehand, so the calm effect can be active after the first frame only if the
  // controller turned it on.
  calm.setActive(false);
  frames(1, 0);  // start only: no physics step yet
  EXPECT_FALSE(fast.activeSelf());
  EXPECT_TRUE(calm.activeSelf());
  WaterEffectFlag::of(rt).CustomWaterEffectBool = true;
  frames(2, 0.02f);
  EXPECT_TRUE(fast.activeSelf());
  EXPECT_FALSE(calm.activeSelf());
  WaterEffectFlag::of(rt).CustomWaterEffectBool = false;
  frames(2, 0.02f);
  EXPECT_FALSE(fast.activeSelf());
  EXPECT_TRUE(calm.activeSelf());
}

TEST_F(WaterEffects, DelayBringsBackTheCalmEffect) {
  WaterEffectFlag::of(rt).CustomWaterEffectBool = true;
  frames(2, 0.02f);
  // The flag is still true here, so Delay shows the calm effect without waiting for a flag change.
  EXPECT_TRUE(effects.call("Delay"));
  EXPECT_TRUE(calm.activeSelf());
}

TEST_F(WaterEffects, AMissingEffectIsSkipped) {
  // A null field skips just its own half: the calm effect must still be switched off.
  effects.Speedparticles = nullptr;
  WaterEffectFlag::of(rt).CustomWaterEffectBool = true;
  frames(2, 0.02f);
  EXPECT_FALSE(calm.activeSelf());
}

}  // namespace
}  // namespace rp
