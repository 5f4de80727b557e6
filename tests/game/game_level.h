#pragma once
// A level from the small game fixture content, run headless frame by frame.
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp::testing {

class GameLevel {
 public:
  GameLevel();
  // Loads the scene now; its components start on the first frame.
  bool load(const std::string& scene);
  void frames(int n, float dt = 1.0f / 60);
  void seconds(float s, float dt = 1.0f / 60) { frames(int(s / dt + 0.5f), dt); }

  Runtime& rt() { return rt_; }
  GameManager* manager() const { return rt_.findObjectOfType<GameManager>(); }
  boat* playerBoat() const { return rt_.findObjectOfType<boat>(); }
  bool logMentions(const std::string& text);

 private:
  Runtime rt_;
};

}  // namespace rp::testing
