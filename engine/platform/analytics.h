#pragma once
// The analytics event service: an event by name, with or without integer parameters. Events are
// kept for the `analytics` probe and appended as JSON lines to a file in the player's state
// folder; writing happens at the end of the frame, batched, so sending never waits on the disk.
// The player's choice about usage data is the store key kUsageDataKey: 0 (declined, or switched
// off in the settings) drops every event before it is recorded; 1 or no answer yet records them.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"

namespace rp {

class Runtime;

struct AnalyticsEvent {
  std::string name;
  std::map<std::string, int> params;
};

class Analytics : public Service {
 public:
  explicit Analytics(Runtime& rt) : rt_(rt) {}
  ~Analytics() override;
  static Analytics& of(Runtime& rt);
  static constexpr std::string_view kUsageDataKey = "usagedata";

  void logEvent(const std::string& name, std::map<std::string, int> params = {});
  const std::vector<AnalyticsEvent>& sent() const { return sent_; }

  // Where events are appended; empty keeps them in memory only (headless runs).
  void setLogFile(std::string path);
  static std::string defaultLogFile();

  void endFrame() override { flush(); }
  bool probe(std::string_view name, nlohmann::json& out) const override;

 private:
  void flush();

  Runtime& rt_;
  std::vector<AnalyticsEvent> sent_;
  size_t written_ = 0;  // how many of sent_ reached the file
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace rp
