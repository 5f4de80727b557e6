/*
 * Reads /proc/meminfo label by label up to MemTotal and turns its kB into MB; an unreadable file
 * gives 0.
 */
#include <fstream>
#include <string>

#include "engine/platform/system_memory.h"

namespace rp {

int systemMemoryMB() {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  long kb = 0;
  while (meminfo >> label >> kb) {
    if (label == "MemTotal:") return int(kb / 1024);
    meminfo.ignore(256, '\n');
  }
  return 0;
}

}  // namespace rp
