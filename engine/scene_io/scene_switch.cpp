/*
 * Forwards scene changes to the runtime, by name or build index, and can start one by itself after
 * a delay.
 */
#include "engine/scene_io/scene_switch.h"

#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(SceneSwitch)

void SceneSwitch::reflect(Reflect<SceneSwitch>& r) {
  r.field("sceneName", &SceneSwitch::sceneName)
      .field("autoLoad", &SceneSwitch::autoLoad)
      .field("delay", &SceneSwitch::delay)
      .op("Load", &SceneSwitch::Load)
      .op("LoadIndex", &SceneSwitch::LoadIndex)
      .op("LoadNamed", &SceneSwitch::LoadNamed);
}

void SceneSwitch::start() {
  // LoadNamed reads sceneName when it runs, so a name changed during the delay counts.
  if (autoLoad) invoke("LoadNamed", delay);
}

void SceneSwitch::Load(std::string name) { runtime().loadScene(name); }

void SceneSwitch::LoadIndex(int buildIndex) { runtime().loadScene(buildIndex); }

}  // namespace rp
