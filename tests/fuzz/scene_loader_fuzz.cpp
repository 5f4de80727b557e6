// A scene file from the fuzzer: it loads and runs, or it is refused with a message; the runtime
// never crashes.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto rt = rp::fuzz::runtimeWith("scenes/fuzz.json", data, size);
  if (!rt) return 0;
  if (rt->loadSceneNow("fuzz")) {
    rp::fuzz::runFrames(*rt, 3);
  } else if (rt->log().errorCount() == 0) {
    std::fprintf(stderr, "a refused scene logged no reason\n");
    std::abort();
  }
  return 0;
}
