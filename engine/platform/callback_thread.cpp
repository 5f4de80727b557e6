/*
 * Runs posted tasks one at a time, on a worker thread or, in single-threaded builds, from
 * runPending and waitIdle. Both ways go through runOne, which releases mutex_ during the task so
 * that the task itself may post more.
 */
#include "engine/platform/callback_thread.h"

namespace rp {

void CallbackThread::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
#ifndef RP_SINGLE_THREADED
  // Joined with mutex_ released, since the worker must take it again after its task before it can
  // see stopping_.
  if (worker_.joinable()) worker_.join();
#endif
}

void CallbackThread::post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(task));
    ++posted_;
#ifndef RP_SINGLE_THREADED
    // Checked under the lock, so two simultaneous first posts cannot both start a worker.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
#endif
  }
  wake_.notify_one();
}

// Runs the front task with the queue unlocked; returns with the lock held again.
bool CallbackThread::runOne(std::unique_lock<std::mutex>& lock) {
  if (queue_.empty()) return false;
  Task task = std::move(queue_.front());
  queue_.pop_front();
  lock.unlock();
  {
    std::lock_guard<std::mutex> busy(running_);
    // Lets fence and waitIdle recognise a call from inside the task; fence would otherwise lock
    // running_ twice on one thread.
    runner_ = std::this_thread::get_id();
    task();
    runner_ = std::thread::id();
  }
  lock.lock();
  ++done_;
  idle_.notify_all();
  return true;
}

void CallbackThread::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    runOne(lock);
  }
}

void CallbackThread::runPending() {
#ifdef RP_SINGLE_THREADED
  if (onCallbackThread()) return;  // a task that asks for the queue to run is already running it
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_ && runOne(lock)) {
  }
#endif
}

bool CallbackThread::waitIdle(std::chrono::milliseconds timeout) {
  if (onCallbackThread()) return true;
#ifdef RP_SINGLE_THREADED
  (void)timeout;
  runPending();
  return true;
#else
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue would not be enough, since a task is popped before it runs. With posted_ at 5
  // and done_ at 3, this waits for done_ to reach 5, and later posts do not extend the wait.
  const uint64_t target = posted_;
  return idle_.wait_for(lock, timeout, [&] { return done_ >= target || stopping_; });
#endif
}

void CallbackThread::fence() {
  if (onCallbackThread()) return;
  std::lock_guard<std::mutex> busy(running_);
}

bool CallbackThread::onCallbackThread() const { return runner_ == std::this_thread::get_id(); }

}  // namespace rp
