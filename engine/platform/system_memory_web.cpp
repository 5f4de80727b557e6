#include <emscripten.h>

#include "engine/platform/system_memory.h"

namespace rp {

// Browsers that tell give whole gigabytes, capped at 8 (navigator.deviceMemory); others say
// nothing.
int systemMemoryMB() {
  // clang-format off
  return EM_ASM_INT({
    var gb = (typeof navigator !== "undefined" && navigator.deviceMemory) || 0;
    return Math.round(gb * 1024);
  });
  // clang-format on
}

}  // namespace rp
