/*
 * Registers a plain holder of three object references and exposes them by name.
 */
#include "game/paddling/positioning.h"

namespace rp {

RP_REGISTER(positioning)

void positioning::reflect(Reflect<positioning>& r) {
  r.field("LeftWrist", &positioning::LeftWrist)
      .field("RightWrist", &positioning::RightWrist)
      .field("Padle", &positioning::Padle);
}

}  // namespace rp
