#pragma once
// The boot sequence: the device's loading spinner goes on and, a second and a half later, the
// main menu is loaded. Nothing here waits for the consent dialogue or any other input.
#include "engine/core/reflect.h"

namespace rp {

class SplashScript : public Component {
  RP_COMPONENT(SplashScript)

 public:
  static constexpr float kMenuDelay = 1.5f;
  static constexpr int kMenuBuildIndex = 1;

  void onEnable() override;

  Routine Load();
  void LevelLoadCall();
};

// Shared by the boot and the menu: the small inverted spinner, started and left running for the
// next scene's controller to stop.
void startLoadingIndicator(Runtime& rt);

}  // namespace rp
