#pragma once
// Holds back what is written to the standard error stream while it lives: sound drivers that
// find no card print pages of complaints there themselves. What was held back is dropped, unless
// `release` hands it on (the attempt worked, so whatever it said may matter). The browser build
// has no such drivers and holds nothing back.
#include <cstdio>
#include <string>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace rp {

class QuietStderr {
 public:
  QuietStderr() {
#ifndef __EMSCRIPTEN__
    std::fflush(stderr);
    held_ = std::tmpfile();
    saved_ = held_ ? dup(2) : -1;
    if (saved_ >= 0) dup2(fileno(held_), 2);
#endif
  }
  ~QuietStderr() {
    restore();
    if (held_) std::fclose(held_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // Writes what was held back to the restored stream.
  void release() {
    restore();
    if (!held_) return;
    std::rewind(held_);
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;)
      std::fwrite(buffer, 1, n, stderr);
  }

 private:
  void restore() {
#ifndef __EMSCRIPTEN__
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
    }
#endif
  }

  std::FILE* held_ = nullptr;
  [[maybe_unused]] int saved_ = -1;  // the browser build has no stream to save
};

}  // namespace rp
