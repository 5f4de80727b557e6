#pragma once
// Paces the game's frames to the display's rate when the swap does not: with no display sync
// (vsync off, or a driver that ignores it) the loop would render as fast as it can and keep
// cores busy for frames nobody sees. The pacer sleeps until the next frame is due; it never
// spins, and a loop that falls behind starts over from now rather than rushing to catch up.
#include <chrono>

namespace rp {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The rate frames are paced to; 0 or less (a display that does not say) is 60.
  explicit FramePacer(double hz);

  double periodSeconds() const { return period_.count(); }
  // Sleeps until the next frame is due (nothing when it is already late) and books it.
  void wait();
  // The moment the next frame is due; what wait() sleeps until.
  Clock::time_point due() const { return due_; }
  // Books a frame that started at `now` without sleeping, as wait() does after its sleep.
  void book(Clock::time_point now);

 private:
  std::chrono::duration<double> period_;
  Clock::time_point due_{};
};

// The display rate for the pacer: the window's display mode, or 0 when it does not say.
double displayRefreshHz(void* sdlWindow);

}  // namespace rp
