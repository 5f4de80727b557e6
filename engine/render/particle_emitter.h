#pragma once
// Simple billboard particles for splashes and wakes: soft round sprites thrown out of the
// object's position in a cone around its up axis, pulled down by gravity, growing and fading
// over their life. An emitter runs in game time (a paused race freezes its spray), emits while
// its object is active and `emitting` is set, and throws `burst` particles each time it is
// enabled, which is how a paddle splash shown for half a second looks like a splash. Particles
// live in world space, so a wake stays behind the moving boat.
#include <random>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;
  float life = 1;
};

class ParticleEmitter : public Component {
  RP_COMPONENT(ParticleEmitter)

 public:
  bool emitting = true;
  float rate = 20;     // particles per second
  int burst = 0;       // thrown at once when enabled
  float lifetime = 1;  // seconds
  float speed = 3;     // launch speed
  float spread = 25;   // cone half-angle around the object's up axis, degrees
  float gravity = 6;   // downward acceleration
  float startSize = 0.3f;
  float endSize = 0.9f;
  Color color{1, 1, 1, 0.8f};
  int maxParticles = 300;

  // Spray needs a few hundred particles; a scene asking for more than this gets this many, with a
  // warning, so that a slip in the numbers cannot eat the device's memory.
  static constexpr int kMostParticles = 10'000;

  const std::vector<Particle>& particles() const { return particles_; }
  // Throws `count` particles now.
  void Emit(int count);

  void onEnable() override;
  void onDisable() override { particles_.clear(); }
  void update() override;

  // Advances the particles by `dt` seconds; update() calls it with the frame's game time.
  void simulate(float dt);

 private:
  Vec3 launchVelocity();
  // maxParticles within kMostParticles; warns once when it had to be lowered.
  int particleCap();

  std::vector<Particle> particles_;
  float owed_ = 0;  // fractional particles carried to the next frame
  bool warnedOfCap_ = false;
  // Its own generator, so spray never changes the random draws the game's rules depend on.
  std::minstd_rand random_{20240611};
};

}  // namespace rp
