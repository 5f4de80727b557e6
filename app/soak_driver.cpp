#include "app/soak_driver.h"

#include <random>

#include "app/bot/autopilot.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace rp {
namespace {

// Holds the arrow keys for random stretches, the way a restless player mashes them: each key
// goes down and up on its own clock, and now and then the up arrow flips the paddling direction.
class RandomDriver : public SoakDriver {
 public:
  explicit RandomDriver(uint32_t seed) : random_(seed) {}

  void beforeFrame(Runtime& rt) override {
    Input& input = Input::of(rt);
    const float dt = 1.0f / 60;
    for (Held& k : keys_) {
      k.left -= dt;
      if (k.left > 0) continue;
      k.down = !k.down;
      if (k.down) {
        input.pressKey(k.key);
      } else {
        input.releaseKey(k.key);
      }
      k.left = k.down ? span(0.03f, k.longest) : span(0.05f, k.idlest);
    }
  }

 private:
  struct Held {
    Key key;
    float longest;  // the longest hold
    float idlest;   // the longest wait before the next press
    bool down = false;
    float left = 0;
  };
  float span(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

  std::mt19937 random_;
  Held keys_[3] = {{Key::Right, 0.6f, 1.2f}, {Key::Left, 0.6f, 1.2f}, {Key::Up, 0.05f, 20.0f}};
};

// The autopilot plays every attempt to its outcome through the HUD, the paddle buttons and the
// race button by turns, declining every offer.
class BotDriver : public SoakDriver {
 public:
  bool playsWholeAttempts() const override { return true; }
  void playAttempt(Runtime& rt, double seconds, float dt) override {
    bot::playLevel(rt, manual_ ? bot::Scheme::Manual : bot::Scheme::Automatic, seconds, dt);
    manual_ = !manual_;
  }

 private:
  bool manual_ = true;
};

}  // namespace

std::unique_ptr<SoakDriver> makeSoakDriver(const std::string& name, uint32_t seed,
                                           std::string& error) {
  if (name == "random") return std::make_unique<RandomDriver>(seed);
  if (name == "bot") return std::make_unique<BotDriver>();
  error = "unknown driver \"" + name + "\" (this build has: random, bot)";
  return nullptr;
}

}  // namespace rp
