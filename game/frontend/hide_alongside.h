#pragma once
// Hides other objects when its own object is hidden: a message that closes takes the texts and
// shades that belong with it along, whoever closes it. Nothing happens while the scene unloads.
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class HideAlongside : public Component {
  RP_COMPONENT(HideAlongside)

 public:
  std::vector<GameObject*> objects;

  void onDisable() override;
};

}  // namespace rp
