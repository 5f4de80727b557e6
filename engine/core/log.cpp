/*
 * Builds each line before taking the lock, then counts, echoes and stores it under that lock, so
 * stderr and the kept lines share one order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace rp {

void Log::write(Level level, std::string_view text) {
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  std::string line = prefix;
  line.append(text);
  std::lock_guard<std::mutex> lock(mutex_);
  if (level == Level::Error) ++errors_;
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
}

}  // namespace rp
