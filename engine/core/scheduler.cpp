/*
 * Runs delayed calls and coroutine resumes out of one heap. A routine runs in start or resume
 * until a Wait pushes an entry carrying its id; runDue later pops that entry and resumes the
 * routine by id. Cancelling only flags entries, which runDue drops when they reach the top. The
 * routine table owns the coroutine frames, and finishIfDone frees a finished or stopped one after
 * its resume.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace rp {
namespace {
// std::push_heap builds a max-heap; "greater" puts the earliest entry on top.
bool later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

Scheduler::~Scheduler() {
  for (auto& [id, r] : routines_) r.handle.destroy();
}

void Scheduler::push(Entry e) {
  e.seq = nextSeq_++;
  // runDue compares this stamp with the current frame to hold back what was scheduled in the same
  // frame.
  e.frame = time_.frame();
  queue_.push_back(std::move(e));
  std::push_heap(queue_.begin(), queue_.end(), later<Entry, Entry>);
}

void Scheduler::invoke(Component& target, std::string op, float delay, float interval) {
  push({time_.clock() + std::max(0.0f, delay), 0, 0, 0, &target, std::move(op), interval, false});
}

bool Scheduler::isInvoking(const Component& target, std::string_view op) const {
  return std::any_of(queue_.begin(), queue_.end(), [&](const Entry& e) {
    return !e.cancelled && e.routine == 0 && e.target == &target && (op.empty() || e.op == op);
  });
}

void Scheduler::cancelInvoke(const Component& target, std::string_view op) {
  // Flagged rather than erased, since taking entries out of the middle would break the heap order.
  for (auto& e : queue_)
    if (e.routine == 0 && e.target == &target && (op.empty() || e.op == op)) e.cancelled = true;
}

size_t Scheduler::pendingCalls() const {
  return size_t(std::count_if(queue_.begin(), queue_.end(),
                              [](const Entry& e) { return !e.cancelled && e.routine == 0; }));
}

std::vector<Scheduler::PendingCall> Scheduler::pendingList() const {
  std::vector<const Entry*> calls;
  for (const Entry& e : queue_)
    if (!e.cancelled && e.routine == 0) calls.push_back(&e);
  // Swapped arguments turn later into an earliest-first order.
  std::sort(calls.begin(), calls.end(), [](const Entry* a, const Entry* b) { return later(*b, *a); });
  std::vector<PendingCall> out;
  for (const Entry* e : calls) out.push_back({e->target, e->op, e->due, e->interval});
  return out;
}

std::vector<Scheduler::LiveRoutine> Scheduler::routineList() const {
  std::vector<uint64_t> ids;
  for (auto& [id, r] : routines_) ids.push_back(id);
  // Ids grow with each start, so sorting them restores the start order that the hash map doesn't
  // keep.
  std::sort(ids.begin(), ids.end());
  std::vector<LiveRoutine> out;
  for (uint64_t id : ids) out.push_back({routines_.at(id).owner, routines_.at(id).name});
  return out;
}

void Scheduler::start(Component& owner, std::string name, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  uint64_t id = nextRoutine_++;
  h.promise().scheduler = this;
  h.promise().id = id;
  // Stored before the first resume, because resume finds the handle by id and the routine's first
  // Wait reads scheduler and id from the promise.
  routines_.emplace(id, RoutineState{h, &owner, std::move(name)});
  resume(id);  // synchronous up to the first wait
}

void Scheduler::resumeAfter(uint64_t routine, float seconds) {
  push({time_.clock() + std::max(0.0f, seconds), 0, 0, routine, nullptr, {}, -1, false});
}

void Wait::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->resumeAfter(h.promise().id, seconds);
}

void Scheduler::resume(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  // Resumes nest when a routine starts another: with routine 1 starting 2, resuming_ goes 1, 2 and
  // back to 1.
  uint64_t outer = resuming_;
  resuming_ = id;
  it->second.handle.resume();
  resuming_ = outer;
  finishIfDone(id);
}

void Scheduler::finishIfDone(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  RoutineState& r = it->second;
  if (r.handle.done() && r.handle.promise().failure) {
    log_.error("routine \"" + r.name + "\" stopped by an error");
  }
  if (r.handle.done() || r.stopRequested) destroyRoutine(id);
}

void Scheduler::destroyRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  Routine::Handle h = it->second.handle;
  // Erased before the frame is destroyed, so that code run by the destructors of its locals no
  // longer finds this routine.
  routines_.erase(it);
  for (auto& e : queue_)
    if (e.routine == id) e.cancelled = true;
  h.destroy();
}

void Scheduler::stop(const Component& owner, std::string_view name) {
  // Collected first, since destroyRoutine erases from the map being walked.
  std::vector<uint64_t> ids;
  for (auto& [id, r] : routines_)
    if (r.owner == &owner && (name.empty() || r.name == name)) ids.push_back(id);
  for (uint64_t id : ids) {
    if (id == resuming_) {
      routines_.at(id).stopRequested = true;  // destroyed once it suspends
      for (auto& e : queue_)
        if (e.routine == id) e.cancelled = true;
    } else {
      destroyRoutine(id);
    }
  }
}

int Scheduler::running(const Component& owner, std::string_view name) const {
  return int(std::count_if(routines_.begin(), routines_.end(), [&](const auto& kv) {
    return kv.second.owner == &owner && !kv.second.stopRequested &&
           (name.empty() || kv.second.name == name);
  }));
}

void Scheduler::runDue() {
  const uint64_t frame = time_.frame();
  std::vector<Entry> scheduledNow;  // set during this frame: they wait for the next one
  while (!queue_.empty() && queue_.front().due <= time_.clock()) {
    std::pop_heap(queue_.begin(), queue_.end(), later<Entry, Entry>);
    Entry e = std::move(queue_.back());
    queue_.pop_back();
    if (e.cancelled) continue;
    // Without this, a repeat with interval 0 would stay due and keep the loop from ending.
    if (e.frame == frame) {
      scheduledNow.push_back(std::move(e));
      continue;
    }
    if (e.routine != 0) {
      resume(e.routine);
      continue;
    }
    // The next time counts from the due time, not the clock, so lateness doesn't add up: due at
    // 1.0 with interval 0.5 and run at 1.02, the next falls at 1.5.
    if (e.interval >= 0) {
      // Reschedule first, so that the call may cancel its own repetition.
      push({e.due + e.interval, 0, 0, 0, e.target, e.op, e.interval, false});
    }
    if (!e.target->call(e.op)) {
      log_.warn("delayed call \"" + e.op + "\" has no such operation on " +
                e.target->type().name);
    }
  }
  // Put back without push, which would give them a new seq and a new place among equal due times.
  for (auto& e : scheduledNow) {
    queue_.push_back(std::move(e));
    std::push_heap(queue_.begin(), queue_.end(), later<Entry, Entry>);
  }
}

}  // namespace rp
