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
  if (measuredTop_ != target) {
    measuredTop_ = target;
    top_ = heightOf(*target);
  }
  const Mat4 view = camera->viewMatrix(), projection = camera->projectionMatrix(size.x / size.y);
  // A point's place on the canvas; false behind the camera (GL view space looks along -z).
  auto project = [&](Vec3 world, Vec2& out) {
    glm::vec4 clip = projection * view * glm::vec4(world, 1);
    if (clip.w < 1e-4f) return false;
    out = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    return true;
  };
  // Where the target meets the water decides whether it is in view; the arrow's tip points
  // just above its top.
  Vec3 base = target->transform().position();
  Vec2 onCanvas(0), tip(0);
  bool ahead = project(base, onCanvas);
  onScreen = ahead && onCanvas.x >= 0 && onCanvas.y >= 0 && onCanvas.x <= size.x && onCanvas.y <= size.y;
  Room room{glm::min(edgeInsetMin, size * 0.5f), glm::max(size - edgeInsetMax, size * 0.5f)};
  EdgePlace at{Vec2(0), ""};
  if (onScreen) {
    if (!project(base + Vec3(0, top_ + hover, 0), tip)) tip = onCanvas;
    at = {glm::clamp(tip + Vec2(0, lift), room.min, room.max), ""};  // pressed into the room
  } else if (ahead) {
    at = toEdge(room, onCanvas - room.centre());
  } else {
    // Behind the camera: low on the side to turn to, arrow out that way, clear of the boat.
    float side = (view * glm::vec4(base, 1)).x;
    at = toEdge(room, Vec2(side < 0 ? -1 : 1, -kBehindDrop));
  }
  screenPoint = at.point;
  edge = at.edge;
  if (auto* rect = gameObject().getComponent<RectTransform>()) rect->setAnchoredPosition(at.point);
  if (arrow) arrow->sprite.name = arrowFor(edge);
}

}  // namespace rp
