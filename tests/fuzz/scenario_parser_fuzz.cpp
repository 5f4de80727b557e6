// A scenario file from the fuzzer: parsing accepts it or names what is wrong, and never crashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scenario/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rp::Scenario scenario;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!rp::parseScenarioText(text, "fuzz.json", scenario, error) && error.empty()) {
    std::fprintf(stderr, "a refused scenario gave no reason\n");
    std::abort();
  }
  return 0;
}
