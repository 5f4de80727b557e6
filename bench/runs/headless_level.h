#pragma once
// A level of the game run headless for measuring: the runtime with the services the game expects
// (as a scenario has them), an in-memory store set up for the paddle scheme, and the level loaded.
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace rp::bench {

struct LevelSetup {
  std::string contentDir;  // the game's content
  std::string overlayDir;  // optional: a folder of extra scenes over it (bench/content)
  std::string scene;
  float dt = 1.0f / 60;
  uint32_t seed = 12345;
};

class HeadlessLevel {
 public:
  // Null with `error` naming what is missing when the content or the scene cannot be used.
  static std::unique_ptr<HeadlessLevel> open(const LevelSetup& setup, std::string& error);

  Runtime& rt() { return rt_; }
  const LevelSetup& setup() const { return setup_; }
  // Loads the level afresh, as the game's restart button does, but at once.
  bool restart();
  // The player's boat, once the level has spawned it.
  GameObject* player() const { return rt_.findWithTag("player"); }
  // A level outcome, or an offer, stops game time.
  bool stopped() { return rt_.time().timeScale() == 0; }

 private:
  explicit HeadlessLevel(LevelSetup setup) : setup_(std::move(setup)) {}
  LevelSetup setup_;
  Runtime rt_;
};

}  // namespace rp::bench
