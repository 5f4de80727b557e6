// A template file from the fuzzer, placed by a scene and instantiated while the game runs.
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rp;
  std::string error;
  if (!fuzz::content().putDocument("templates/fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error))
    return 0;
  auto rt = fuzz::freshRuntime();
  rt->loadSceneNow("fuzz_host");
  GameObject* parent = rt->find("/Host");
  rt->instantiate("templates/fuzz.json", Vec3(1, 0, 2), Quat(1, 0, 0, 0), parent);
  rt->instantiate("templates/fuzz.json", Vec3(0), quatFromEulerDegrees(Vec3(0, 90, 0)));
  fuzz::runFrames(*rt, 2);
  return 0;
}
