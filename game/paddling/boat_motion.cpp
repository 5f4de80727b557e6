// The boat's per-frame motion: keys, roll guard, drift gate, forces, river drift, errors.
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/paddling/boat.h"
#include "game/paddling/boat_math.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

void boat::update() {
  const float dt = runtime().time().delta();
  relayKeys();
  checkPlayerAngle();
  driftGate();
  rbodyvalue = rbody ? glm::length(rbody->velocity) : 0;
  applyForces(dt);
  drift(dt);
  measureCourseErrors();
}

// In the manual scheme the arrows are the paddles. In the automatic scheme they steer and Space
// holds the race button: an arrow there must not stroke a paddle, whose release would stop the
// race button's drive.
void boat::relayKeys() {
  Input& input = Input::of(runtime());
  GameManager* gm = gamemanagerScript;
  auto run = [gm](void (GameManager::*op)()) {
    return [gm, op] {
      if (gm) (gm->*op)();
    };
  };
  const bool automatic = runtime().store().getInt(keys::Controls, 0) == 0;
  if (automatic) {
    relayAutomaticKeys(input);
  } else {
    boatmath::relayKey(input.keyDown(Key::Right), input.keyUp(Key::Right), input.key(Key::Right),
                       rightWasHeld_, run(&GameManager::Rightpadle),
                       run(&GameManager::cancelRightpadle));
    boatmath::relayKey(input.keyDown(Key::Left), input.keyUp(Key::Left), input.key(Key::Left), leftWasHeld_,
                       run(&GameManager::Leftpadle), run(&GameManager::cancelLeftpadle));
  }
  if (input.keyDown(Key::Up) && gm) gm->farwardRevaerse();
}

void boat::relayAutomaticKeys(Input& input) {
  GameManager* gm = gamemanagerScript;
  if (!gm) return;
  auto steer = [&](Key key, bool& wasHeld, void (GameManager::*down)(),
                   void (GameManager::*up)()) {
    boatmath::relayKey(
        input.keyDown(key), input.keyUp(key), input.key(key), wasHeld,
        [gm, down] { (gm->*down)(); }, [gm, up] { (gm->*up)(); });
  };
  steer(Key::Right, rightWasHeld_, &GameManager::RightbuttonDown, &GameManager::RightbuttonUp);
  steer(Key::Left, leftWasHeld_, &GameManager::Leftbuttondown, &GameManager::LeftbuttonUp);
  // Letting go of one arrow straightens the boat; the other one, still held, steers on.
  if (input.keyUp(Key::Right) && input.key(Key::Left)) gm->Leftbuttondown();
  if (input.keyUp(Key::Left) && input.key(Key::Right)) gm->RightbuttonDown();
  steer(Key::Space, spaceWasHeld_, &GameManager::racebtn, &GameManager::racebuttonUp);
}

void boat::checkPlayerAngle() {
  if (!boatmath::rollNeedsReset(rollDegreesFromQuat(transform().rotation()))) return;
  Vec3 euler = transform().eulerAngles();
  transform().setEulerAngles({euler.x, euler.y, 0});
}

// Each frame with both gates open books another start one second ahead, and none is cancelled,
// so after a short closure the calls booked before it restart the drift early.
void boat::driftGate() {
  if (canmoveplayerA && canmoveplayerB) {
    invoke("moveplayertrue", 1.0f);
  } else {
    moveplayer = false;
  }
}

void boat::applyForces(float dt) {
  if (!rbody) return;
  rbody->AddTorque(kUp * (h * turnSpeed * dt), ForceMode::Force);
  rbody->AddForce(transform().forward() * (v * accellerateSpeed * dt), ForceMode::VelocityChange);
}

void boat::drift(float dt) {
  if ((gamemanagerScript && gamemanagerScript->racemode) || !moveplayer || !Target) return;
  Transform& t = transform();
  t.setPosition(boatmath::moveTowards(t.position(), Target->transform().position(), Speed * dt));
}

void boat::measureCourseErrors() {
  if (!cubeforcheckYaxis) return;
  Vec3 own = transform().eulerAngles();
  Vec3 course = cubeforcheckYaxis->transform().eulerAngles();
  resultAngle = boatmath::angleError(own.y, course.y);
  resultangleZ = boatmath::angleError(own.z, course.z);
}

}  // namespace rp
