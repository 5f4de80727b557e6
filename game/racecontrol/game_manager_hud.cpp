// The live HUD and the scene's helper buttons: the speed number and coloured bar, the splash
// triggers that ride on the boat, the camera views and the roll reset.
#include <string>

#include "engine/core/color.h"
#include "engine/render/follow_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"

namespace rp {
namespace {
constexpr float kSlow = 5;   // below: red
constexpr float kFast = 10;  // above: green; between the two: blue
constexpr float kRollLimit = 15;

// The bar's fill: the first image on or below the first child of the bar's second child (the
// fill area and its fill, in the usual slider layout).
Image* barFill(Slider& bar) {
  GameObject* area = bar.gameObject().child(1);
  GameObject* fill = area ? area->child(0) : nullptr;
  return fill ? fill->getComponentInChildren<Image>(true) : nullptr;
}

void follow(GameObject* follower, GameObject* anchor) {
  if (follower && anchor) follower->transform().setPosition(anchor->transform().position());
}

void mountOn(GameObject& camera, GameObject* mount) {
  camera.setParent(nullptr);
  if (!mount) return;
  camera.setParent(mount, false);
  camera.transform().setLocalPosition(Vec3(0));
  camera.transform().setLocalRotation(Quat(1, 0, 0, 0));
}
}  // namespace

void GameManager::speedDisplay() {
  const float speed = boatScript ? boatScript->rbodyvalue : 0;
  if (speedtext) speedtext->text = std::to_string(int(speed));
  if (booltuttext || !speedmeterslidr) return;
  speedmeterslidr->setValue(speed);
  // The bar's length shows the speed too; the colour names the band. Exactly 5 or 10 keeps the
  // colour it had, so the bar does not flicker on a band's edge.
  const float shown = speedmeterslidr->value();
  Image* fill = barFill(*speedmeterslidr);
  if (!fill) return;
  if (shown < kSlow) {
    fill->color = Color{1, 0, 0, 1};
  } else if (shown > kSlow && shown < kFast) {
    fill->color = Color{0, 0, 1, 1};
  } else if (shown > kFast) {
    fill->color = Color{0, 1, 0, 1};
  }
}

void GameManager::cubetranformchng() {
  follow(leftsplashcube, leftsplash);
  follow(rightsplashcube, rightsplash);
}

// Follow camera, front mount, back mount, and round again.
void GameManager::camerachng() {
  if (!Camera) return;
  auto* chase = Camera->getComponent<FollowCamera>();
  if (cmrachngcounter == 0) {
    enableComponent(chase, false);
    mountOn(*Camera, frontCamPosition);
    cmrachngcounter = 1;
  } else if (cmrachngcounter == 1) {
    mountOn(*Camera, BackCamPosition);
    cmrachngcounter = 2;
  } else if (cmrachngcounter == 2) {
    Camera->setParent(nullptr);
    enableComponent(chase, true);
    cmrachngcounter = 0;
  }
}

void GameManager::checkZAxis() {
  if (!boatScript || boatScript->resultangleZ <= kRollLimit) return;
  Transform& t = boatScript->transform();
  const Vec3 euler = t.eulerAngles();
  t.setEulerAngles({euler.x, euler.y, ZPosition});
}

}  // namespace rp
