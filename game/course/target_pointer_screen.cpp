// Where the pointer sits on the screen: over its target while the camera sees it, otherwise on
// the screen's edge in the target's direction, so a player who has turned away still sees which
// way to turn. A target behind the camera is shown low on the edge of the side to turn to.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/course/target_pointer.h"

namespace rp {

namespace {

constexpr float kBehindDrop = 0.15f;  // how far below the middle a target behind is shown

struct EdgePlace {
  Vec2 point;
  const char* edge;
};

// The part of the screen the pointer may stand in.
struct Room {
  Vec2 min, max;
  Vec2 centre() const { return (min + max) * 0.5f; }
  bool holds(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// From the room's centre along `dir` to the room's edge.
EdgePlace toEdge(const Room& room, Vec2 dir) {
  Vec2 centre = room.centre();
  Vec2 half = glm::max((room.max - room.min) * 0.5f, Vec2(1));
  constexpr float kFar = std::numeric_limits<float>::max();
  float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : kFar;
  float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : kFar;
  if (tx == kFar && ty == kFar) return {centre - Vec2(0, half.y), "bottom"};
  if (tx < ty) return {centre + dir * tx, dir.x < 0 ? "left" : "right"};
  return {centre + dir * ty, dir.y < 0 ? "bottom" : "top"};
}

const char* arrowFor(const std::string& edge) {
  if (edge == "left") return "arrow left";
  if (edge == "right") return "arrow right";
  if (edge == "top") return "arrow";
  return "arrow down";  // over the target, or below the screen
}

}  // namespace

void TargetPointer::place() {
  Canvas* canvas = rootCanvasOf(gameObject());
  Camera* camera = currentCamera(runtime());
  if (!target || !canvas || !camera) {
    onScreen = false;
    return;
  }
  Vec2 size = canvas->size();
  if (size.x <= 0 || size.y <= 0) return;
  Vec3 aim = target->transform().position() + Vec3(0, hover, 0);
  glm::vec4 eye = camera->viewMatrix() * glm::vec4(aim, 1);  // GL view space: ahead is -z
  glm::vec4 clip = camera->projectionMatrix(size.x / size.y) * eye;
  Room room{glm::min(edgeInsetMin, size * 0.5f), glm::max(size - edgeInsetMax, size * 0.5f)};
  EdgePlace at{Vec2(0), ""};
  if (eye.z < 0 && clip.w > 1e-4f) {
    Vec2 ndc = Vec2(clip) / clip.w;
    onScreen = std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1;
    Vec2 p = (ndc * 0.5f + 0.5f) * size + Vec2(0, lift);
    at = room.holds(p) ? EdgePlace{p, ""} : toEdge(room, p - room.centre());
  } else {
    onScreen = false;
    // Behind the camera: low on the side to turn to, arrow out that way, clear of the boat.
    at = toEdge(room, Vec2(eye.x < 0 ? -1 : 1, -kBehindDrop));
  }
  screenPoint = at.point;
  edge = at.edge;
  if (auto* rect = gameObject().getComponent<RectTransform>()) rect->setAnchoredPosition(at.point);
  if (arrow) arrow->sprite.name = arrowFor(edge);
}

}  // namespace rp
