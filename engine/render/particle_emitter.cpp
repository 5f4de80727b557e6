/*
 * Throws, moves and retires the particles of one emitter on the CPU. Each update hands the frame's
 * time to simulate(), which ages what is in the air, drops what has expired and then turns the
 * rate into whole particles. The enabling burst and the steady stream both go through Emit(), so
 * the cap and the awoken check hold for both.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(ParticleEmitter)

void ParticleEmitter::reflect(Reflect<ParticleEmitter>& r) {
  r.field("emitting", &ParticleEmitter::emitting)
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("spread", &ParticleEmitter::spread)
      .field("gravity", &ParticleEmitter::gravity)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("color", &ParticleEmitter::color)
      .field("maxParticles", &ParticleEmitter::maxParticles)
      .op("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::onEnable() {
  // A fraction left from the last active spell must not count toward this one.
  owed_ = 0;
  if (burst > 0) Emit(burst);
}

Vec3 ParticleEmitter::launchVelocity() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float cone = glm::radians(std::clamp(spread, 0.0f, 180.0f));
  // The cosine is drawn evenly, not the angle, or particles would crowd the axis. With a spread of
  // 90 a draw of 0.5 tilts by 60 degrees, not 45.
  float tilt = std::acos(1 - unit(random_) * (1 - std::cos(cone)));  // uniform over the cap
  float around = unit(random_) * 6.2831853f;
  Vec3 local(std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around));
  float s = speed * (0.75f + 0.5f * unit(random_));
  return transform().rotation() * local * s;
}

int ParticleEmitter::particleCap() {
  if (maxParticles <= kMostParticles) return maxParticles;
  if (!warnedOfCap_) {
    warnedOfCap_ = true;
    runtime().log().warn("ParticleEmitter on " + gameObject().path() + ": maxParticles " +
                         std::to_string(maxParticles) + " is more than " +
                         std::to_string(kMostParticles) + "; it keeps " +
                         std::to_string(kMostParticles));
  }
  return kMostParticles;
}

void ParticleEmitter::Emit(int count) {
  if (!awoken()) return;
  std::uniform_real_distribution<float> unit(0.85f, 1.15f);
  Vec3 origin = transform().position();
  const int cap = particleCap();
  // At the cap the rest of the count is dropped, not queued. The floor on lifetime keeps life
  // above zero.
  for (int i = 0; i < count && int(particles_.size()) < cap; ++i)
    particles_.push_back({origin, launchVelocity(), 0, std::max(lifetime, 0.01f) * unit(random_)});
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // Tested after the movement, so an emitter switched off still lets its airborne particles
  // finish.
  if (!emitting || rate <= 0) return;
  // What cannot be kept is not owed either, so a huge rate never overflows the count.
  owed_ = std::min(owed_ + rate * dt, float(kMostParticles));
  // At rate 20 and steps of 0.016 s each step owes 0.32; the fourth reaches 1.28, throws one and
  // carries 0.28.
  int now = int(owed_);
  owed_ -= float(now);
  Emit(now);
}

void ParticleEmitter::update() { simulate(runtime().time().delta()); }

}  // namespace rp
