#include "engine/render/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace rp {

namespace {
constexpr double kDefaultHz = 60;
}  // namespace

FramePacer::FramePacer(double hz) : period_(1.0 / (hz > 0 ? hz : kDefaultHz)) {}

void FramePacer::wait() {
  const Clock::time_point now = Clock::now();
  if (now < due_) std::this_thread::sleep_until(due_);
  book(std::max(now, due_));
}

void FramePacer::book(Clock::time_point now) {
  const auto period = std::chrono::duration_cast<Clock::duration>(period_);
  // A frame more than a period late gives up its slot: the next is due a period from now.
  due_ = (due_ + period < now) ? now + period : due_ + period;
}

double displayRefreshHz(void* sdlWindow) {
  SDL_DisplayMode mode;
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 0;
}

}  // namespace rp
