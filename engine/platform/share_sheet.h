#pragma once
// The share sheet. A phone offers its own sheet of apps to share with; the desktop puts the text
// on the clipboard, and a browser uses its own share sheet where it has one (share_target.h).
// Every share shows a short notice on screen saying what happened, so a tap is never met with
// nothing. Every text is kept for the `share` probe, the notice for `shareNotice`.
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/platform/timed_notice.h"

namespace rp {

class Runtime;

class ShareSheet : public Service {
 public:
  static constexpr float kNoticeSeconds = 2.5f;
  static constexpr const char* kSheetNotice = "Choose where to share it";
  static constexpr const char* kCopiedNotice = "Copied to the clipboard - paste it to share";
  static constexpr const char* kNotCopiedNotice = "Could not copy to the clipboard";

  explicit ShareSheet(Runtime& rt) : rt_(rt) {}
  static ShareSheet& of(Runtime& rt);

  // Main thread. On the desktop it copies when a window (the video subsystem) is up; without one
  // nothing is copied and the notice says so.
  void share(const std::string& text);
  const std::vector<std::string>& shared() const { return shared_; }

  // For the renderer: the notice to draw while its time lasts (real time, so a paused game
  // still clears it).
  bool noticeShowing() const { return notice_.showing(); }
  const std::string& noticeText() const { return notice_.text(); }
  float noticeSecondsLeft() const { return notice_.secondsLeft(); }

  void beginFrame() override;
  bool probe(std::string_view name, nlohmann::json& out) const override;

 private:
  Runtime& rt_;
  std::vector<std::string> shared_;
  TimedNotice notice_;
};

}  // namespace rp
