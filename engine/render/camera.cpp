/*
 * Builds a camera's view and projection matrices and picks the camera that draws. Cameras enter a
 * list, held as a runtime service, in onEnable and leave it in onDisable; currentCamera scans that
 * list for the greatest depth. The view matrix is cached against the pose it was built from.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(Camera)

void Camera::reflect(Reflect<Camera>& r) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth);
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  if (viewKnown_ && position == viewPosition_ && rotation == viewRotation_) return view_;
  // The object's scale is left out, so scaling it does not distort the view.
  Mat4 world = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  view_ = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
  viewPosition_ = position;
  viewRotation_ = rotation;
  viewKnown_ = true;
  return view_;
}

Mat4 Camera::projectionMatrix(float aspect) const {
  float nearZ = std::max(nearClipPlane, 0.001f);
  // Keeps far beyond near, as equal planes would divide by zero in the projection: near 0.3 with
  // far 0 gives 0.303.
  float farZ = std::max(farClipPlane, nearZ * 1.01f);
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), nearZ, farZ);
}

namespace {

// The cameras running now, in the order they were switched on.
struct RunningCameras : Service {
  std::vector<Camera*> cameras;
};

RunningCameras& runningCameras(Runtime& rt) {
  if (auto* list = rt.service<RunningCameras>()) return *list;
  return rt.addService(std::make_unique<RunningCameras>());
}

}  // namespace

void Camera::onEnable() { runningCameras(runtime()).cameras.push_back(this); }

void Camera::onDisable() {
  std::vector<Camera*>& list = runningCameras(runtime()).cameras;
  // std::remove keeps the order of the others, which decides between cameras of equal depth.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* currentCamera(const Runtime& rt) {
  const RunningCameras* list = rt.service<RunningCameras>();
  if (!list) return nullptr;
  Camera* best = nullptr;
  for (Camera* cam : list->cameras)
    if (!cam->destroyed() && (!best || cam->depth > best->depth)) best = cam;
  return best;
}

}  // namespace rp
