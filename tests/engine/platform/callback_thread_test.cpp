/*
 * Posts tasks to a callback thread and checks their order, the thread they run on, waiting for
 * them and stopping. Tasks write to locals of the test, so each test waits for them before it
 * reads the results.
 */
#include "engine/platform/callback_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace rp {
namespace {

#ifndef RP_SINGLE_THREADED
TEST(CallbackThread, RunsTasksInOrderOnOneOtherThread) {
  CallbackThread thread;
  std::mutex m;
  std::vector<int> order;
  std::vector<std::thread::id> ids;
  for (int i = 0; i < 100; ++i) {
    thread.post([&, i] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(i);
      ids.push_back(std::this_thread::get_id());
    });
  }
  // The locals declared after the thread are destroyed before it, so no task may still be using
  // them when the test ends.
  ASSERT_TRUE(thread.waitIdle(std::chrono::seconds(10)));
  std::lock_guard<std::mutex> lock(m);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[size_t(i)], i);
  EXPECT_NE(ids.front(), std::this_thread::get_id());
  for (auto id : ids) EXPECT_EQ(id, ids.front());
}

// A handler that was just removed may still be running; fence() must not return before it ends.
TEST(CallbackThread, FenceWaitsForTheTaskInProgress) {
  CallbackThread thread;
  std::atomic<bool> inside{false}, release{false}, finished{false};
  thread.post([&] {
    inside = true;
    while (!release) std::this_thread::yield();
    finished = true;
  });
  while (!inside) std::this_thread::yield();
  // Another thread must release the task, because this one is about to block in fence().
  std::thread releaser([&] { release = true; });
  thread.fence();
  EXPECT_TRUE(finished);
  releaser.join();
}

TEST(CallbackThread, ATaskMayWaitAndFenceOnItsOwnThreadWithoutDeadlock) {
  CallbackThread thread;
  std::atomic<bool> done{false};
  thread.post([&] {
    EXPECT_TRUE(thread.onCallbackThread());
    // The queue cannot be idle while this very task runs, so on its own thread the call must
    // return without waiting for itself.
    EXPECT_TRUE(thread.waitIdle(std::chrono::seconds(10)));
    thread.fence();
    done = true;
  });
  ASSERT_TRUE(thread.waitIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(done);
  EXPECT_FALSE(thread.onCallbackThread());
}
#endif

TEST(CallbackThread, StoppingDropsWhatHasNotStarted) {
  std::atomic<int> ran{0};
  {
    CallbackThread thread;
    thread.post([&] { ++ran; });
    ASSERT_TRUE(thread.waitIdle(std::chrono::seconds(10)));
    thread.stop();
    // Posted after stop(), so it is dropped; even runPending() must not run it, and the count
    // stays at 1.
    thread.post([&] { ++ran; });
    thread.runPending();
  }
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace rp
