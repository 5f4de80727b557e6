/*
 * Sets the far plane of one camera at start from the device's memory; later changes to the fields
 * have no effect.
 */
#include "game/course/camera_far_script.h"

#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"

namespace rp {
namespace {
constexpr int kSmallDeviceMB = 1024;
}

RP_REGISTER(CameraFarScript)

void CameraFarScript::reflect(Reflect<CameraFarScript>& r) {
  r.field("SetMaxFar", &CameraFarScript::SetMaxFar).field("SetMinFar", &CameraFarScript::SetMinFar);
}

// The camera sits in the rig below this object's first child.
void CameraFarScript::start() {
  GameObject* rig = gameObject().child(0);
  Camera* camera = rig ? rig->getComponentInChildren<Camera>() : nullptr;
  // Without a rig or camera, nothing is changed.
  if (!camera) return;
  // The limit is inclusive: exactly 1024 MB takes SetMinFar.
  const bool small = Device::of(runtime()).systemMemoryMB() <= kSmallDeviceMB;
  camera->farClipPlane = small ? SetMinFar : SetMaxFar;
}

}  // namespace rp
