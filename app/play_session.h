#pragma once
// One session of play in a window: the window, the runtime with its services and the first
// scene, and the loop's turn (events into Input, a runtime frame, a rendered frame). The desktop
// turns it in a loop of its own (play_command.cpp); the page lets the browser call it once per
// animation frame (web/web_main.cpp).
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/device_profile.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/gl_window.h"

namespace rp {

class Runtime;
class SdlInputFeeder;

struct PlayOptions {
  std::string content;
  std::string store;
  std::string scene;
  std::string screenshot;
  int frames = -1;  // run until the window closes
  bool echoLog = false;  // the game's diagnostic lines on stderr too, not only in its log
  // Frames paced to the display by sleeping when the swap does not wait for it. Fixed runs go as
  // fast as they can unless asked; the browser paces the page itself.
  bool paced = true;
  // The page's turns come from the browser: their work cannot be timed apart from the wait.
  bool timedByInterval = false;
  WindowOptions window;
  DeviceProfile device;
  // A recorded run shown in the window: `prepare` sets the fresh runtime up before the first
  // scene loads (false stops), and `drive` gives each frame its input instead of the window's
  // and returns the frame's time.
  std::function<bool(Runtime&)> prepare;
  std::function<float(Runtime&)> drive;
};

class PlaySession {
 public:
  // Opens the window and starts the game; null after printing what stopped it. `status` is the
  // exit status to give then.
  static std::unique_ptr<PlaySession> start(const PlayOptions& options, int& status);
  ~PlaySession();  // commits the store; the runtime goes before the window takes the GL context
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // One turn of the loop. False once the game is over: the window was closed, or a fixed run has
  // rendered its last frame (then finish() saves the screenshot).
  bool turn();
  int finish();
  Runtime& runtime() { return *rt_; }
  GlWindow& window() { return *window_; }

 private:
  explicit PlaySession(const PlayOptions& options);
  bool begin(int& status);
  void pollEvents();
  void present(FramePacer::Clock::time_point started, double intervalSeconds);
  void watchSwapRate(double intervalSeconds);

  const PlayOptions options_;
  std::unique_ptr<GlWindow> window_;  // first member, so it closes last
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<SdlInputFeeder> feeder_;
  unsigned long long lastCounter_ = 0;
  int frame_ = 0;
  bool quit_ = false;
  std::unique_ptr<FramePacer> pacer_;  // null while the swap itself keeps the display's rate
  double swapWatchSeconds_ = 0;
  int swapWatchFrames_ = 0;
};

}  // namespace rp
