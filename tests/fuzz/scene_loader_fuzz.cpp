// A scene file from the fuzzer: it loads and runs, or it is refused with a message; the runtime
// never crashes and the scene that was running stays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rp;
  std::string error;
  if (!fuzz::content().putDocument("scenes/fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error))
    return 0;
  auto rt = fuzz::freshRuntime();
  if (rt->loadSceneNow("fuzz")) {
    fuzz::runFrames(*rt, 3);
  } else if (rt->log().errorCount() == 0) {
    std::fprintf(stderr, "a refused scene logged no reason\n");
    std::abort();
  }
  return 0;
}
