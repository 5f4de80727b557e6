#include "engine/core/math.h"
#include "game/course/floating_object_csharp.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/paddling/water_effect_flag.h"

namespace rp {
namespace {
constexpr float kSpinInterval = 10.0f;
}  // namespace

RP_REGISTER(floating_object_csharp)

void floating_object_csharp::reflect(Reflect<floating_object_csharp>& r) {
  using F = floating_object_csharp;
  r.field("sine", &F::sine)
      .field("sw", &F::sw)
      .field("timer", &F::timer)
      .field("xMovement", &F::xMovement)
      .field("xtorque", &F::xtorque)
      .field("ytorque", &F::ytorque)
      .field("ztorque", &F::ztorque)
      .field("verticalSpeed", &F::verticalSpeed)
      .field("verticalDistance", &F::verticalDistance)
      .field("horizontalSpeed", &F::horizontalSpeed)
      .field("spinSpeed", &F::spinSpeed);
}

// Each prop draws its own drift and spin, so a row of buoys never moves in step.
void floating_object_csharp::start() {
  Random& random = runtime().random();
  xMovement = random.range(-0.5f, 0.5f) * horizontalSpeed;
  xtorque = random.range(-5.0f, 5.0f) * spinSpeed;
  ytorque = random.range(-5.0f, 5.0f) * spinSpeed;
  ztorque = random.range(-5.0f, 5.0f) * spinSpeed;
  body_ = gameObject().getComponent<Rigidbody>();
  kick();
}

void floating_object_csharp::fixedUpdate() {
  const float dt = runtime().time().delta();
  advancePhase(dt);
  if (!WaterEffectFlag::of(runtime()).CustomWaterEffectBool) bob();
  spinNowAndThen(dt);
}

// The phase climbs by the step; where it reaches π it drops back to 0 and rests there one more
// step while `sw` clears, then climbs again.
void floating_object_csharp::advancePhase(float dt) {
  if (sine < kPi && sw == 0) sine += dt;
  if (sine >= kPi) sw = 1;
  if (sine <= 0) sw = 0;
  if (sine >= 0 && sw == 1) sine = 0;
}

void floating_object_csharp::bob() {
  if (!body_) return;
  body_->velocity = Vec3(xMovement, std::sin(2 * sine * verticalSpeed) * verticalDistance, 0);
}

void floating_object_csharp::spinNowAndThen(float dt) {
  if (timer < kSpinInterval) timer += dt;
  if (timer >= kSpinInterval) {
    timer = 0;
    kick();
  }
}

void floating_object_csharp::kick() {
  if (body_) body_->AddRelativeTorque(Vec3(xtorque, ytorque, ztorque), ForceMode::Force);
}

}  // namespace rp
