/*
 * Runs ParticleEmitter inside a Runtime without a window, stepping it in frames of a sixtieth of a
 * second and reading its particle list. The emitter helper makes the object ready while hidden and
 * then shows it, since showing is what throws the burst.
 */
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace rp {
namespace {

class ParticleEmitterTest : public ::testing::Test {
 protected:
  // Log lines are still kept for the warning test to search; only their echo is off.
  ParticleEmitterTest() { rt.log().setEcho(false); }
  ParticleEmitter& emitter(int burst, float rate) {
    GameObject& o = rt.createObject("Splash");
    o.transform().setPosition({0, 1, 0});
    // The object is hidden while its component is set up, so burst, rate and lifetime are in place
    // when it is shown.
    o.setActive(false);
    auto& e = o.addComponent<ParticleEmitter>();
    e.burst = burst;
    e.rate = rate;
    e.lifetime = 0.5f;
    o.setActive(true);
    return e;
  }
  void run(float seconds) {
    // The half rounds to the nearest whole frame: 0.2 seconds gives 12.
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) rt.frame(1.0f / 60);
  }
  Runtime rt{SettingsStore::inMemory()};
};

TEST_F(ParticleEmitterTest, ShowingASplashThrowsItsBurstWhichFadesAfterItsLifetime) {
  ParticleEmitter& e = emitter(25, 0);
  EXPECT_EQ(e.particles().size(), 25u);
  run(0.2f);
  for (const Particle& p : e.particles()) EXPECT_NE(p.position, Vec3(0, 1, 0));
  // By now 0.7 seconds have passed, beyond the lifetime of 0.5.
  run(0.5f);
  EXPECT_TRUE(e.particles().empty());
  e.gameObject().setActive(false);
  e.gameObject().setActive(true);
  EXPECT_EQ(e.particles().size(), 25u) << "every showing splashes again";
}

TEST_F(ParticleEmitterTest, AHugeRateAndLimitKeepToTheCapWithAWarningNamingTheObject) {
  ParticleEmitter& e = emitter(0, 1e9f);
  e.maxParticles = 2'000'000'000;
  // Longer than the run, so no particle dies and the count can only be held down by the cap.
  e.lifetime = 10;
  run(1);
  EXPECT_EQ(e.particles().size(), size_t(ParticleEmitter::kMostParticles));
  int warnings = 0;
  for (const std::string& line : rt.log().lines())
    warnings += line.find("ParticleEmitter on /Splash: maxParticles 2000000000") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "one warning, not one a frame";
}

TEST_F(ParticleEmitterTest, EmitsAtItsRateInGameTimeOnly) {
  ParticleEmitter& e = emitter(0, 30);
  e.lifetime = 10;
  run(1);
  // One second at 30 a second, with none dying before 10 seconds; the margin of one allows for a
  // particle due right at the end.
  EXPECT_NEAR(double(e.particles().size()), 30, 1);
  rt.time().setTimeScale(0);
  std::vector<Particle> frozen = e.particles();
  run(1);
  ASSERT_EQ(e.particles().size(), frozen.size());
  EXPECT_EQ(e.particles().back().position, frozen.back().position);
  e.emitting = false;
  // With emission off, time runs again but the count must stay, as the particles are about two
  // seconds old at most.
  rt.time().setTimeScale(1);
  run(1);
  EXPECT_EQ(e.particles().size(), frozen.size());
}

TEST_F(ParticleEmitterTest, SprayDoesNotTouchTheGamesRandomDraws) {
  Random reference;
  // A fresh Random and the runtime's own start alike, so a single draw taken by the emitter from
  // the game's generator would shift the value compared below.
  float expected = reference.range(0.0f, 1.0f);
  emitter(50, 100);
  run(0.5f);
  EXPECT_EQ(rt.random().range(0.0f, 1.0f), expected);
}

}  // namespace
}  // namespace rp
