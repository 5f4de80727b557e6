#pragma once
// What the machine says about its memory. One file per platform back end: /proc on desktop
// systems (system_memory_posix.cpp), the browser's rough figure in the page
// (system_memory_web.cpp).

namespace rp {

// The machine's memory in MB; 0 when it does not say.
int systemMemoryMB();

}  // namespace rp
