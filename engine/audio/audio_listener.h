#pragma once
// The ears of the scene: its volume scales every sound, and `pause` holds every sound where it
// is. While no listener is enabled, sound plays at full volume.
#include "engine/core/reflect.h"

namespace rp {

class AudioListener : public Component {
  RP_COMPONENT(AudioListener)

 public:
  float volume = 1;  // 0 to 1
  bool pause = false;

  void onEnable() override { apply(); }
  void lateUpdate() override { apply(); }
  void onDisable() override;

 private:
  void apply();
};

}  // namespace rp
