/*
 * Steps a headless level frame by frame and times each whole rt.frame call, while the physics
 * world adds up its own step times over the same frames. Warm-up frames come first; step measuring
 * is then switched on for the timed loop and off again before `steps` goes out of scope. Restarts
 * and wrapping happen outside the clock readings, so they add nothing to the samples.
 */
#include "bench/runs/frame_run.h"

#include <chrono>

#include "bench/runs/stroke_pattern.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

namespace rp::bench {
namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

FrameRun runFrames(HeadlessLevel& level, const FrameRunOptions& options) {
  Runtime& rt = level.rt();
  const float dt = level.setup().dt;
  StrokePattern strokes(dt);
  FrameRun run;
  std::vector<double> us;
  us.reserve(size_t(options.frames));
  PhysicsWorld::StepTimes steps;
  uint64_t frame = 0;
  // Between timed frames: a stopped level restarts, and a boat at the end of the course goes
  // back to the start. The boat is looked up afresh each time, as a restart replaces it.
  GameObject* boat = nullptr;
  auto untimedChecks = [&] {
    if (level.stopped()) {
      level.restart();
      ++run.restarts;
      boat = nullptr;
      return;
    }
    boat = level.player();
    if (boat && options.wrapZ > 0 && boat->transform().position().z > options.wrapZ)
      boat->transform().setPosition(Vec3(0));
  };
  for (int i = 0; i < options.warmup; ++i) {
    strokes.drive(Input::of(rt), frame++);
    rt.frame(dt);
    untimedChecks();
  }
  // Warm-up restarts are dropped, but `frame` runs on so that the stroke rhythm does not jump.
  run.restarts = 0;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  world.measureStepTimes(&steps);
  untimedChecks();
  Vec3 last = boat ? boat->transform().position() : Vec3(0);
  for (int i = 0; i < options.frames; ++i) {
    strokes.drive(Input::of(rt), frame++);
    const auto start = Clock::now();
    rt.frame(dt);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    // Added before untimedChecks can wrap or restart, with `last` read again after it, so the jump
    // back to the start is not counted as travel.
    if (boat) run.travelled += glm::length(boat->transform().position() - last);
    untimedChecks();
    last = boat ? boat->transform().position() : Vec3(0);
  }
  world.measureStepTimes(nullptr);
  run.us = summarize(std::move(us));
  // Step times are totals in seconds: 0.5 s over 20000 frames is 25 us per frame.
  run.bulletUsPerFrame = options.frames > 0 ? 1e6 * steps.bullet / options.frames : 0;
  run.worldUsPerFrame = options.frames > 0 ? 1e6 * steps.world / options.frames : 0;
  run.ratio = steps.bullet > 0 ? run.us.mean / run.bulletUsPerFrame : 0;
  run.stepRatio = steps.bullet > 0 ? steps.world / steps.bullet : 0;
  return run;
}

}  // namespace rp::bench
