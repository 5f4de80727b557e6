#pragma once
// Where the advertising stand-in's events run. A phone's advertising library calls the game back
// from its own thread, so on the desktop the stand-in does too: tasks posted here run in order on
// one worker thread, which keeps the game's handlers honest about what they may touch. The
// browser build has no threads; there the same tasks run from the main loop (runPending).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(RP_SINGLE_THREADED)
#define RP_SINGLE_THREADED 1
#endif

namespace rp {

class CallbackThread {
 public:
  using Task = std::function<void()>;

  CallbackThread() = default;
  ~CallbackThread() { stop(); }
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Any thread. Tasks run in posting order, one at a time.
  void post(Task task);
  // Main thread. Single-threaded builds run the queued tasks here; otherwise it does nothing.
  void runPending();
  // Blocks until every task posted before the call has run, at most `timeout`; false if it had
  // not. Called from inside a task it returns at once (waiting on itself would never end).
  bool waitIdle(std::chrono::milliseconds timeout);
  // Returns once no task is running, so a handler that was just removed is no longer in use.
  void fence();
  bool onCallbackThread() const;
  // Lets a task in progress finish, drops the ones not yet started and joins the worker; later
  // posts are dropped. Not from inside a task.
  void stop();

 private:
  void work();
  void startLocked();
  bool runOne(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;  // guards queue_, the counters and stopping_
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Task> queue_;
  uint64_t posted_ = 0;
  uint64_t done_ = 0;
  bool stopping_ = false;
  std::mutex running_;  // held while a task runs, for fence()
  std::atomic<std::thread::id> runner_{};
#ifndef RP_SINGLE_THREADED
  std::thread worker_;  // started by the first post
#endif
};

}  // namespace rp
