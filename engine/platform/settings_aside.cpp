#include <ctime>

#include "engine/platform/settings_file.h"

namespace rp::detail {

std::string asideName(const std::string& path,
                      const std::function<bool(const std::string&)>& taken) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace rp::detail
