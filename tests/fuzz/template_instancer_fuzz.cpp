// A template file from the fuzzer, placed by a scene and instantiated while the game runs.
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rp;
  auto rt = fuzz::runtimeWith("templates/fuzz.json", data, size);
  if (!rt) return 0;
  rt->loadSceneNow("fuzz_host");
  GameObject* parent = rt->find("/Host");
  rt->instantiate("templates/fuzz.json", Vec3(1, 0, 2), Quat(1, 0, 0, 0), parent);
  rt->instantiate("templates/fuzz.json", Vec3(0), quatFromEulerDegrees(Vec3(0, 90, 0)));
  fuzz::runFrames(*rt, 2);
  return 0;
}
