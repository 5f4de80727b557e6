/*
 * Orbits a camera around a target from a yaw, a pitch and a distance. Pointer events decide
 * whether a drag is on; lateUpdate reads that flag, changes the angles from touch, mouse or
 * elapsed time, limits the pitch and rebuilds the pose. The flag lives in a runtime service, so
 * cameras of one runtime share it and the start of one clears it for the others. A release either
 * clears the flag directly or schedules a repeating tick that does.
 */
#include "game/frontend/rotate_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/pointer_event.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/device.h"
#include "game/frontend/garage_drag.h"

namespace rp {
namespace {
constexpr float kTouchFactor = 0.008f;
constexpr float kMouseFactor = 0.02f;
constexpr float kCountingStep = 0.02f;
constexpr float kCountingEnd = 0.01f;
}  // namespace

RP_REGISTER(RotateCamera)

void RotateCamera::reflect(Reflect<RotateCamera>& r) {
  r.field("target", &RotateCamera::target)
      .field("distance", &RotateCamera::distance)
      .field("xSpeed", &RotateCamera::xSpeed)
      .field("ySpeed", &RotateCamera::ySpeed)
      .field("yMinLimit", &RotateCamera::yMinLimit)
      .field("yMaxLimit", &RotateCamera::yMaxLimit)
      .field("rotationSpeed", &RotateCamera::rotationSpeed)
      .field("x", &RotateCamera::x)
      .field("y", &RotateCamera::y)
      .field("position", &RotateCamera::position)
      .field("counter", &RotateCamera::counter)
      .field("mouseUpPosition", &RotateCamera::mouseUpPosition)
      .field("mouseDownPosition", &RotateCamera::mouseDownPosition)
      .field("xMouseMoved", &RotateCamera::xMouseMoved)
      .field("yMouseMoved", &RotateCamera::yMouseMoved)
      .field("EnableTouch", &RotateCamera::EnableTouch)
      .op("StartCounting", &RotateCamera::StartCounting);
}

// Created on the first request and handed to the runtime, so later calls find the same flag.
GarageDrag& GarageDrag::of(Runtime& rt) {
  if (auto* d = rt.service<GarageDrag>()) return *d;
  return rt.addService(std::make_unique<GarageDrag>());
}

bool RotateCamera::probeExtra(std::string_view name, nlohmann::json& out) const {
  if (name != "isDrag") return false;
  out = isDrag();
  return true;
}

bool RotateCamera::isDrag() const { return GarageDrag::of(runtime()).dragging; }

void RotateCamera::setDrag(bool dragging) { GarageDrag::of(runtime()).dragging = dragging; }

float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

bool RotateCamera::onMobile() const {
  const Platform p = Device::of(runtime()).platform();
  return p == Platform::Android || p == Platform::IPhone;
}

void RotateCamera::endDragOnTwoFingers() {
  if (onMobile() && EnableTouch && Input::of(runtime()).touchCount() >= 2) setDrag(false);
}

// The start pose is taken from the camera as the scene places it; later frames orbit from a
// pitch of 16 degrees.
void RotateCamera::start() {
  setDrag(false);
  const Vec3 euler = transform().eulerAngles();
  // The names cross over: the field x holds the yaw, which is the Euler y, and the field y holds
  // the pitch.
  x = euler.y;
  y = euler.x;
  // Keeps physics from turning the camera; the OR preserves constraints already set on the body.
  if (auto* body = gameObject().getComponent<Rigidbody>())
    body->constraints = body->constraints | RigidbodyConstraints::FreezeRotation;
  applyOrbit();
  y = kStartPitch;
}

void RotateCamera::update() { endDragOnTwoFingers(); }

void RotateCamera::lateUpdate() {
  if (!target) return;
  if (isDrag() && onMobile()) {
    Input& in = Input::of(runtime());
    // The drag flag can outlast the finger while a release coasts, so no touch counts as no
    // movement.
    const Vec2 moved = in.touchCount() > 0 ? in.touch(0).deltaPosition : Vec2(0);
    x += moved.x * xSpeed * kTouchFactor;
    // The minus sign makes an upward move lower the pitch, as the mouse branch does. With ySpeed
    // 120, a move of 10 gives 10 * 120 * -0.008 = -9.6 degrees.
    y += moved.y * ySpeed * -kTouchFactor;
  } else if (isDrag()) {
    Input& in = Input::of(runtime());
    x += in.axis("Mouse X") * xSpeed * kMouseFactor;
    y -= in.axis("Mouse Y") * ySpeed * kMouseFactor;
  } else {
    // With xSpeed 250 this is 250 * 0.02 = 5 degrees a second for each unit of rotationSpeed; at 0
    // the camera stands still.
    x += runtime().time().delta() * xSpeed * kMouseFactor * rotationSpeed;
  }
  // Only the pitch is limited; the yaw may grow through any number of turns.
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  applyOrbit();
}

void RotateCamera::applyOrbit() {
  rotation = quatFromEulerDegrees(Vec3(y, x, 0));
  const Vec3 centre = target ? target->transform().position() : Vec3(0);
  // The offset turns with the camera, so the centre stays on its local z axis, distance units
  // away. At zero angles and distance 10 the camera is at the centre plus (0, 0, -10).
  position = rotation * Vec3(0, 0, -distance) + centre;
  transform().setRotation(rotation);
  transform().setPosition(position);
}

// On a phone the first finger is the pointer; elsewhere the mouse, as the event reports it.
Vec3 RotateCamera::pointerPosition(const PointerEvent& e) const {
  Input& in = Input::of(runtime());
  if (onMobile() && in.touchCount() > 0) return Vec3(in.touch(0).position, 0);
  return Vec3(e.position, 0);
}

void RotateCamera::onPointerDown(const PointerEvent& e) {
  endDragOnTwoFingers();
  mouseDownPosition = pointerPosition(e);
}

void RotateCamera::onDrag(const PointerEvent&) {
  endDragOnTwoFingers();
  // A tick left from an earlier release would otherwise end this new drag.
  cancelInvoke("StartCounting");
  counter = 0;
  if (EnableTouch) setDrag(true);
}

// A release that barely moved along either axis ends the drag at once; a longer one lets the
// drag coast for a tick of the counter first.
void RotateCamera::onPointerUp(const PointerEvent& e) {
  endDragOnTwoFingers();
  mouseUpPosition = pointerPosition(e);
  xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
  yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
  if (!EnableTouch) return;
  // One short axis is enough: a release 200 pixels to the side but 3 up still ends the drag at
  // once.
  if (yMouseMoved < kReleaseSlop || xMouseMoved < kReleaseSlop)
    setDrag(false);
  else
    invokeRepeating("StartCounting", kCountingStep, kCountingStep);
}

void RotateCamera::StartCounting() {
  // The count adds frame time, not the tick's interval: a delta of 0.016 passes 0.01 on the first
  // tick, one of 0.004 on the third.
  counter += runtime().time().delta();
  if (counter > kCountingEnd) setDrag(false);
}

}  // namespace rp
