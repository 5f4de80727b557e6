#pragma once
// Watches a level attempt from its load to its outcome and says how it ended. The recorder and
// the replay both use it, so a recorded outcome and a replayed one are measured the same way.
#include "app/replay/run_file.h"

namespace rp {

class Runtime;

class AttemptWatch {
 public:
  explicit AttemptWatch(Runtime& rt);
  // After every frame of the attempt: notes the hits the boat started with and the outcome.
  void observe();
  bool over() const { return over_; }
  // How it stands now ("not done" before an outcome).
  RunOutcome outcome() const;

 private:
  Runtime& rt_;
  double startClock_ = 0;
  int hitsAtStart_ = -1;
  bool over_ = false;
};

}  // namespace rp
