#pragma once
// Who plays a soak. The random player is built in; others (an autopilot) plug in through
// makeSoakDriver by name.
#include <cstdint>
#include <memory>
#include <string>

namespace rp {

class Runtime;

// A player either acts frame by frame (the soak runs the frames and asks before each one), or
// plays a whole attempt itself, running the frames until the level's outcome.
class SoakDriver {
 public:
  virtual ~SoakDriver() = default;
  // The level has just been loaded (at the start and after every restart).
  virtual void levelStarted(Runtime& rt) { (void)rt; }
  // Frame by frame: press and release whatever this player wants before the next frame.
  virtual void beforeFrame(Runtime& rt) { (void)rt; }
  // Whole attempts: play the loaded level for at most `seconds` of frames of `dt`.
  virtual bool playsWholeAttempts() const { return false; }
  virtual void playAttempt(Runtime& rt, double seconds, float dt) { (void)rt, (void)seconds, (void)dt; }
};

// "random" (seeded) or another player this build knows; null with `error` naming the choices.
std::unique_ptr<SoakDriver> makeSoakDriver(const std::string& name, uint32_t seed,
                                           std::string& error);

}  // namespace rp
