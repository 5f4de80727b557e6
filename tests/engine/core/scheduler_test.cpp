// Delayed calls, routines and the time scale.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
using test::Recorder;
using Journal = std::vector<std::string>;

// Gives each test one started Recorder and an empty journal, so that what the journal holds
// afterwards was caused by the test itself.
class Scheduling : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::journal().clear();
    rt.log().setEcho(false);
    object = &rt.createObject("A");
    r = &object->addComponent<Recorder>();
    rt.frame(dt);  // start
    Recorder::journal().clear();
  }
  void run(float seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame count: run(0.2f) is 2 frames
    // even if the division lands slightly below 2.
    for (int i = 0; i < int(seconds / dt + 0.5f); ++i) rt.frame(dt);
  }
  static constexpr float dt = 0.1f;
  Runtime rt;
  GameObject* object = nullptr;
  Recorder* r = nullptr;
};

TEST_F(Scheduling, DelayedCallRunsAfterItsDelayInGameTime) {
  r->invoke("Bump", 0.25f);
  // Two frames reach 0.2 s, short of the 0.25 s delay; the third, in the next run, reaches 0.3 s
  // and the call is made.
  run(0.2f);
  EXPECT_EQ(r->counter, 0);
  EXPECT_TRUE(r->isInvoking("Bump"));
  run(0.1f);
  EXPECT_EQ(r->counter, 1);
  EXPECT_FALSE(r->isInvoking("Bump"));
}

TEST_F(Scheduling, CancelByNameCancelsEveryPendingCallOfIt) {
  r->invoke("Bump", 0.5f);
  r->invoke("Bump", 1.0f);
  r->invoke("Add", 0.5f);  // has an argument: reported, not run
  r->cancelInvoke("Bump");
  EXPECT_FALSE(r->isInvoking("Bump"));
  // Cancelling by name left the "Add" call pending, and asking without a name counts a call of any
  // name.
  EXPECT_TRUE(r->isInvoking());
  r->cancelInvoke();
  EXPECT_FALSE(r->isInvoking());
  run(2);
  EXPECT_EQ(r->counter, 0);
}

TEST_F(Scheduling, RepeatingCallsAndTheirCancel) {
  r->invokeRepeating("Bump", 0.1f, 0.2f);
  run(1.0f);  // at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(r->counter, 5);
  r->cancelInvoke("Bump");
  run(1.0f);
  EXPECT_EQ(r->counter, 5);
}

TEST_F(Scheduling, TimeScaleZeroFreezesCallsAndWaitsButNotUpdates) {
  r->invoke("Bump", 0.2f);
  r->startRoutine("Countdown");
  r->quietFrames = false;
  rt.time().setTimeScale(0);
  Recorder::journal().clear();
  run(5);
  EXPECT_EQ(r->counter, 0);
  // run(5) is 50 frames of 0.1 s, and update is called in each of them. Game time stands still, so
  // there are no fixed steps, and neither the call nor the routine's wait comes any nearer.
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r:update"), 50);
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r:fixed"), 0);
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r:2"), 0);
  rt.time().setTimeScale(1);
  run(1.0f);
  EXPECT_EQ(r->counter, 1);
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r:2"), 1);
}

TEST_F(Scheduling, RoutineRunsSynchronouslyToItsFirstWait) {
  r->startRoutine("Countdown");
  // No frame has run yet: the first entry was written inside startRoutine itself.
  EXPECT_EQ(Recorder::journal(), (Journal{"r:3"}));
  run(1.0f);
  EXPECT_EQ(Recorder::journal(), (Journal{"r:3", "r:2"}));
  run(3.0f);
  EXPECT_EQ(Recorder::journal(), (Journal{"r:3", "r:2", "r:1", "r:Go..", "r:done"}));
  EXPECT_EQ(r->runningRoutines("Countdown"), 0);
}

TEST_F(Scheduling, WaitZeroResumesNextFrame) {
  r->startRoutine("Ticker");
  EXPECT_EQ(r->counter, 1);
  rt.time().setTimeScale(0);  // a zero wait is a frame, not game time
  rt.frame(dt);
  rt.frame(dt);
  // One from the start, which runs up to the first wait, and one for each of the two frames.
  EXPECT_EQ(r->counter, 3);
}

TEST_F(Scheduling, SeveralInstancesOfOneRoutineRunAtOnce) {
  r->startRoutine("Steps", nlohmann::json(2));
  run(0.2f);
  r->startRoutine("Steps", nlohmann::json(2));
  EXPECT_EQ(r->runningRoutines("Steps"), 2);
  run(1.5f);
  // The steps interleave, so the second start neither replaced the first instance nor waited for
  // it; one after the other they would read step0, step1, step0, step1.
  EXPECT_EQ(Recorder::journal(), (Journal{"r:step0", "r:step0", "r:step1", "r:step1"}));
  EXPECT_EQ(r->runningRoutines("Steps"), 0);
}

TEST_F(Scheduling, DisablingStopsRoutinesAndCancelsCalls) {
  r->startRoutine("Countdown");
  r->invoke("Bump", 0.5f);
  r->setEnabled(false);
  EXPECT_EQ(r->runningRoutines(""), 0);
  EXPECT_FALSE(r->isInvoking());
  // Enabling again does not bring back what disabling stopped. The journal below gets no further
  // countdown entry in the 5 s that follow, and the counter stays at 0.
  r->setEnabled(true);
  run(5);
  EXPECT_EQ(r->counter, 0);
  EXPECT_EQ(Recorder::journal(), (Journal{"r:3", "r:disable", "r:enable"}));
}

TEST_F(Scheduling, DestroyingTheObjectStopsEverything) {
  r->startRoutine("Ticker");
  r->invoke("Bump", 0.5f);
  rt.destroy(*object);
  // Destruction waits for the end of a frame, so the scheduler's counts are read only after some
  // frames have run.
  run(1);
  EXPECT_EQ(rt.scheduler().liveRoutines(), 0u);
  EXPECT_EQ(rt.scheduler().pendingCalls(), 0u);
}

TEST_F(Scheduling, UnknownNamesAreReportedNotFatal) {
  EXPECT_FALSE(r->startRoutine("NoSuchRoutine"));
  r->invoke("NoSuchOperation", 0);
  run(0.2f);
  ASSERT_FALSE(rt.log().lines().empty());
  EXPECT_NE(rt.log().lines().back().find("NoSuchOperation"), std::string::npos);
}

TEST(Time, FixedStepsFollowScaledTime) {
  Time t;
  int steps = 0;
  // A frame of 1/60 s, about 0.0167 s, is shorter than a 0.02 s step, so the first frame yields
  // none. The total comes out right only because the unused time is carried over to the next
  // frame.
  for (int i = 0; i < 60; ++i) {
    t.beginFrame(1.0f / 60);
    while (t.takeFixedStep()) ++steps;
  }
  EXPECT_EQ(steps, 50);  // 1 s of 0.02 s steps
  t.setTimeScale(0.5f);
  steps = 0;
  for (int i = 0; i < 60; ++i) {
    t.beginFrame(1.0f / 60);
    while (t.takeFixedStep()) ++steps;
  }
  // At half speed the same 60 frames are 0.5 s of game time: 0.5 / 0.02 = 25 steps.
  EXPECT_EQ(steps, 25);
  t.beginFrame(5.0f);  // a stall is clamped
  EXPECT_FLOAT_EQ(t.unscaledDelta(), t.maxDelta());
}

}  // namespace
}  // namespace rp
