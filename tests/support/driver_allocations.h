#pragma once
// Mesa keeps a few allocations for the life of the process and unloads the code that made them,
// so the leak checker cannot tell them from ours; it looks away while GL is in use.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rp::test {

inline void driverAllocationsBegin() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}

inline void driverAllocationsEnd() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// For a test that opens a window for a moment.
struct DriverAllocations {
  DriverAllocations() { driverAllocationsBegin(); }
  ~DriverAllocations() { driverAllocationsEnd(); }
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace rp::test
