/*
 * Finds a free name by trying one candidate after another against the caller's check; the move
 * itself is left to the caller.
 */
#include "engine/core/progress_document.h"
#include "engine/platform/settings_file.h"

namespace rp::detail {

std::string asideName(const std::string& path,
                      const std::function<bool(const std::string&)>& taken) {
  const std::string base = path + ".corrupt-" + utcFileStamp();
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace rp::detail
