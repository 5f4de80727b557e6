// Where the game's content is: named by RIVERPADDLE_CONTENT, next to an installed executable
// (bin/riverpaddle finds ../share/riverpaddle/content), or the source tree's content/ that the
// build was made from, so a build-folder run needs no install.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/commands.h"

namespace rp {
namespace {

// The folder an installed executable's content sits in, relative to the executable's own folder.
constexpr const char* kInstalledContent = "../share/riverpaddle/content";

std::filesystem::path executableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::string defaultContentDir() {
  if (const char* dir = std::getenv("RIVERPADDLE_CONTENT"); dir && *dir) return dir;
  std::filesystem::path dir = executableDir();
  if (!dir.empty()) {
    std::filesystem::path installed = (dir / kInstalledContent).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed / "build.json", ec)) return installed.string();
  }
  return RP_CONTENT_DIR;
}

}  // namespace rp
