#pragma once
// Shows a paddle splash on the side whose blade dips into the water: the blades' splash cubes
// enter this object's trigger volume, and that side's effect shows for half a second.
#include "engine/core/reflect.h"

namespace rp {

class boat;

class splashesscript : public Component {
  RP_COMPONENT(splashesscript)

 public:
  GameObject* RightSplashes = nullptr;  // found shortly after start, by tag
  GameObject* LeftSplashes = nullptr;
  ::rp::boat* boatScript = nullptr;

  void start() override;
  void onTriggerEnter(const Contact& contact) override;

  void splashinvoking();
  void splashfalse();
  Routine splashright();
  Routine splashLeft();
};

}  // namespace rp
