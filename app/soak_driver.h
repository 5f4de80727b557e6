#pragma once
// Who plays a soak. The random player is built in; others (an autopilot) plug in through
// makeSoakDriver by name.
#include <cstdint>
#include <memory>
#include <string>

namespace rp {

class Runtime;

class SoakDriver {
 public:
  virtual ~SoakDriver() = default;
  // The level has just been loaded (at the start and after every restart).
  virtual void levelStarted(Runtime& rt) { (void)rt; }
  // Called before every frame: press and release whatever this player wants.
  virtual void beforeFrame(Runtime& rt) = 0;
};

// "random" (seeded) or another player this build knows; null with `error` naming the choices.
std::unique_ptr<SoakDriver> makeSoakDriver(const std::string& name, uint32_t seed,
                                           std::string& error);

}  // namespace rp
