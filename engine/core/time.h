#pragma once
// Game time. Frame time is the real frame delta, clamped, times the time scale; the game clock is
// scaled time since start. A time scale of 0 is the game's global pause: no fixed steps, no due
// delayed calls or routine waits, while per-frame updates keep running.
#include <cstdint>

namespace rp {

class Time {
 public:
  // Game time runs from paused (0) to a hundred times real time; a scale outside is clamped.
  static constexpr float kMostTimeScale = 100;
  // However fast time runs, a frame advances the game by at most this much, so that it runs a
  // bounded number of fixed steps and always ends; the game slows down instead.
  static constexpr float kMostStepTimePerFrame = 1.0f / 3;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);

  // Seconds of game time in this frame (the fixed step inside fixed updates).
  float delta() const { return inFixedStep_ ? fixedStep_ : delta_; }
  float unscaledDelta() const { return unscaledDelta_; }
  double clock() const { return clock_; }
  // Moves the game clock (a scenario's jump in time); delayed calls fall due by it.
  void setClock(double clock) { clock_ = clock; }
  double realClock() const { return realClock_; }
  uint64_t frame() const { return frame_; }

  float fixedStep() const { return fixedStep_; }
  void setFixedStep(float step) { fixedStep_ = step > 0 ? step : fixedStep_; }
  float maxDelta() const { return maxDelta_; }
  void setMaxDelta(float cap) { maxDelta_ = cap > 0 ? cap : maxDelta_; }
  bool inFixedStep() const { return inFixedStep_; }

  // What a scene inherits from the ones before it: the clocks, the frame count, the part of a
  // fixed step not yet taken and the time scale (0 after a restart from a stopped race until the
  // level's start-up). A recorded level attempt notes it, and its replay starts from it.
  struct Carried {
    double clock = 0;
    double realClock = 0;
    double accumulator = 0;
    uint64_t frame = 0;
    float timeScale = 1;
    bool operator==(const Carried&) const = default;
  };
  Carried carried() const { return {clock_, realClock_, accumulator_, frame_, timeScale_}; }
  void carryOn(const Carried& from);

  // Driven by the runtime's frame.
  void beginFrame(float realDelta);
  bool takeFixedStep();  // true while the accumulator holds another fixed step
  void setInFixedStep(bool in) { inFixedStep_ = in; }

 private:
  float timeScale_ = 1;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float fixedStep_ = 0.02f;
  float maxDelta_ = 0.1f;
  double clock_ = 0;
  double realClock_ = 0;
  double accumulator_ = 0;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace rp
