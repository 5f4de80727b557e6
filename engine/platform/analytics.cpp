/*
 * Records events in memory and appends the new ones to a log file, one JSON object per line.
 * logEvent only adds to sent_; flush, called at the end of a frame and from the destructor, writes
 * whatever lies beyond written_. With no path set, nothing is written and sent_ is the whole
 * record.
 */
#include "engine/platform/analytics.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/platform/settings_store.h"

namespace rp {

Analytics& Analytics::of(Runtime& rt) {
  if (auto* a = rt.service<Analytics>()) return *a;
  return rt.addService(std::make_unique<Analytics>(rt));
}

Analytics::~Analytics() {
  flush();
  if (file_) std::fclose(file_);
}

void Analytics::logEvent(const std::string& name, std::map<std::string, int> params) {
  if (rt_.store().getInt(kUsageDataKey, 1) == 0) return;
  sent_.push_back({name, std::move(params)});
}

std::string Analytics::defaultLogFile() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_STATE_HOME counts as unset. With HOME=/home/p the log is then
  // /home/p/.local/state/riverpaddle/analytics.jsonl; with HOME missing too, it is relative to the
  // working directory.
  std::string base = state && *state ? state : std::string(home ? home : ".") + "/.local/state";
  return base + "/riverpaddle/analytics.jsonl";
}

void Analytics::setLogFile(std::string path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  failed_ = false;
  path_ = std::move(path);
  written_ = sent_.size();  // the file gets what is sent from now on
}

void Analytics::flush() {
  // With 5 events sent and 3 written, only entries 3 and 4 go out. failed_ prevents a new attempt
  // and warning every frame until setLogFile clears it.
  if (path_.empty() || written_ == sent_.size() || failed_) return;
  if (!file_) {
    std::error_code ec;
    // Passing ec keeps a failure from throwing; if the folder is missing, the fopen below fails
    // and reports it.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
      // Analytics are never worth interrupting play for: say so once and keep them in memory.
      failed_ = true;
      rt_.log().warn("analytics: cannot write " + path_ + "; events are kept in memory only");
      return;
    }
  }
  for (; written_ < sent_.size(); ++written_) {
    const AnalyticsEvent& e = sent_[written_];
    nlohmann::json line{{"name", e.name}, {"params", e.params}};
    std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
  }
  std::fflush(file_);
}

bool Analytics::probe(std::string_view name, nlohmann::json& out) const {
  if (name != "analytics") return false;
  out = nlohmann::json::array();
  for (const AnalyticsEvent& e : sent_) {
    out.push_back({{"name", e.name}, {"params", e.params.empty() ? nlohmann::json::object() : nlohmann::json(e.params)}});
  }
  return true;
}

}  // namespace rp
