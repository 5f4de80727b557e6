/*
 * Replaces a regular file's whole content or leaves the old one in place: the bytes go to a
 * temporary sibling, which is renamed over the path once fully written. An existing path of
 * another kind, such as a device or pipe, is written directly, and a folder is refused.
 */
#include "engine/core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rp {
namespace {

// The reason of the last failed call, for the message.
std::string reason() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    // Repeated writes of nothing would loop forever, so this counts as a full disk.
    if (wrote == 0) return errno = ENOSPC, false;
    bytes.remove_prefix(size_t(wrote));
  }
  return true;
}

// Writes and closes `fd`; an empty text, or why it failed.
std::string writeAndClose(int fd, std::string_view bytes, bool flush) {
  std::string why;
  // The reason is read before close, which may overwrite errno.
  if (!writeAll(fd, bytes) || (flush && ::fsync(fd) != 0)) why = reason();
  if (::close(fd) != 0 && why.empty()) why = reason();
  return why;
}

bool failed(const std::string& path, const std::string& why, std::string& error) {
  error = path + ": cannot be written (" + why + ")";
  return false;
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (path.empty()) return error = "no file name to write to", false;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    if (S_ISDIR(existing.st_mode)) return failed(path, "it is a folder", error);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed(path, reason(), error);
    const std::string why = writeAndClose(fd, bytes, /*flush=*/false);
    return why.empty() || failed(path, why, error);
  }
  // In the same folder, so rename needn't cross file systems; the process id keeps two processes'
  // parts apart.
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(path, reason(), error);
  // Flushed before the rename, so that the new name doesn't reach the disk ahead of its bytes.
  std::string why = writeAndClose(fd, bytes, /*flush=*/true);
  if (why.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) why = reason();
  if (why.empty()) return true;
  ::unlink(temporary.c_str());
  return failed(path, why, error);
}

}  // namespace rp
