#pragma once
// The runtime's diagnostic log: lines for engineers, never shown to the player. Scenarios read
// them back through the `log` probe, so every line is kept for the run. Writing is safe from
// any thread (an SDK callback may report); reading the lines is for the main thread.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

class Log {
 public:
  enum class Level { Info, Warning, Error };

  void info(std::string_view text) { write(Level::Info, text); }
  void warn(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  const std::vector<std::string>& lines() const { return lines_; }
  int errorCount() const { return errors_; }
  // Echo every line to stderr as it is written (the default); tests switch it off.
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  int errors_ = 0;
  bool echo_ = true;
};

}  // namespace rp
