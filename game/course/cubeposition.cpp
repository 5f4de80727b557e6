/*
 * Copies each marker's position to its splash anchor on every update.
 */
#include "game/course/cubeposition.h"

namespace rp {
namespace {
// A pair with either object unset is skipped, so one side works without the other.
void pin(GameObject* anchor, const GameObject* marker) {
  if (anchor && marker) anchor->transform().setPosition(marker->transform().position());
}
}  // namespace

RP_REGISTER(cubeposition)

void cubeposition::reflect(Reflect<cubeposition>& r) {
  r.field("leftsplash", &cubeposition::leftsplash)
      .field("rightsplash", &cubeposition::rightsplash)
      .field("leftsplashcube", &cubeposition::leftsplashcube)
      .field("rightsplashcube", &cubeposition::rightsplashcube);
}

void cubeposition::update() {
  pin(leftsplash, leftsplashcube);
  pin(rightsplash, rightsplashcube);
}

}  // namespace rp
