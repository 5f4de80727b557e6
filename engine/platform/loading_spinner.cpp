/*
 * Finds the runtime's spinner service, creating it on first use.
 */
#include "engine/platform/loading_spinner.h"

#include "engine/core/runtime.h"

namespace rp {

LoadingSpinner& LoadingSpinner::of(Runtime& rt) {
  if (auto* s = rt.service<LoadingSpinner>()) return *s;
  return rt.addService(std::make_unique<LoadingSpinner>());
}

}  // namespace rp
