#pragma once
// Runs this executable again with other arguments and collects what it prints: a render run
// that needs its own GL context and thread count, or a cold start timed from outside.
#include <string>
#include <vector>

namespace rp::bench {

struct ChildRun {
  int status = -1;  // exit status, -1 when it could not run or died
  std::string out;  // its standard output
  double seconds = 0;  // from start to exit
};

// `env` entries ("NAME=value") are added to this process's environment; `cpus`, when not
// empty, is the set of cores the child may run on.
ChildRun runSelf(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::vector<int>& cpus);

// Pins the calling thread to one core while it lives: `cpu`, or with -1 the first core the
// thread may use. Gives the thread its cores back when it goes.
class CorePin {
 public:
  explicit CorePin(int cpu);
  ~CorePin();
  CorePin(const CorePin&) = delete;
  CorePin& operator=(const CorePin&) = delete;
  int cpu() const { return cpu_; }  // -1 when pinning failed

 private:
  int cpu_ = -1;
  std::vector<int> allowed_;
};

}  // namespace rp::bench
