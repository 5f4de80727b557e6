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
  Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  float nearZ = std::max(nearClipPlane, 0.001f);
  float farZ = std::max(farClipPlane, nearZ * 1.01f);
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), nearZ, farZ);
}

namespace {

void findCameras(GameObject& object, Camera*& best) {
  if (!object.activeInHierarchy()) return;
  for (auto& c : object.components())
    if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled() && !cam->destroyed())
      if (!best || cam->depth > best->depth) best = cam;
  for (auto& child : object.children()) findCameras(*child, best);
}

}  // namespace

Camera* currentCamera(const Runtime& rt) {
  Camera* best = nullptr;
  rt.forEachRoot([&](GameObject& root) { findCameras(root, best); });
  return best;
}

}  // namespace rp
