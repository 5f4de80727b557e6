#pragma once
// Delayed calls by operation name and routine resumes, in game time. Both wait in one queue
// ordered by due time and then by the order they were scheduled, so equal times run first come,
// first served. Nothing scheduled during a frame's dispatch runs before the next frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/call_arg.h"
#include "engine/core/routine.h"

namespace rp {

class Component;
class Log;
class Time;

class Scheduler {
 public:
  Scheduler(Time& time, Log& log) : time_(time), log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Delayed calls. An interval below 0 means a single call.
  void invoke(Component& target, std::string op, float delay, float interval = -1);
  bool isInvoking(const Component& target, std::string_view op) const;  // "" = any
  void cancelInvoke(const Component& target, std::string_view op);      // "" = all

  // Routines: takes a fresh routine and runs it up to its first wait.
  void start(Component& owner, std::string name, Routine routine);
  void stop(const Component& owner, std::string_view name);  // "" = all of the owner's
  int running(const Component& owner, std::string_view name) const;

  // Runs every delayed call and routine resume that is due (frame step 4).
  void runDue();

  size_t pendingCalls() const;
  size_t liveRoutines() const { return routines_.size(); }

  // What waits, for tools that show it: delayed calls in the order they will run, and live
  // routines in the order they were started.
  struct PendingCall {
    const Component* target;
    std::string op;
    double due;
    float interval;  // below 0: a single call
  };
  std::vector<PendingCall> pendingList() const;
  struct LiveRoutine {
    const Component* owner;
    std::string name;
  };
  std::vector<LiveRoutine> routineList() const;

 private:
  friend struct Wait;
  struct Entry {
    double due;
    uint64_t seq;
    uint64_t frame;       // the frame it was scheduled in
    uint64_t routine;     // 0 for a delayed call
    Component* target;    // delayed calls only
    std::string op;
    float interval;
    bool cancelled;
  };
  struct RoutineState {
    Routine::Handle handle;
    Component* owner;
    std::string name;
    bool stopRequested = false;
  };

  void push(Entry e);
  void resumeAfter(uint64_t routine, float seconds);
  void resume(uint64_t id);
  void finishIfDone(uint64_t id);
  void destroyRoutine(uint64_t id);

  Time& time_;
  Log& log_;
  std::vector<Entry> queue_;  // a binary heap on (due, seq)
  std::unordered_map<uint64_t, RoutineState> routines_;
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutine_ = 1;
  uint64_t resuming_ = 0;  // the routine running right now, which must not be destroyed under it
};

}  // namespace rp
