/*
 * Hands a text to the platform's share call and turns the outcome into a timed notice, which
 * beginFrame() counts down.
 */
#include "engine/platform/share_sheet.h"

#include "engine/core/runtime.h"
#include "engine/platform/share_target.h"

namespace rp {

// The first call creates the service and later calls find it, so all callers share one history and
// notice.
ShareSheet& ShareSheet::of(Runtime& rt) {
  if (auto* s = rt.service<ShareSheet>()) return *s;
  return rt.addService(std::make_unique<ShareSheet>(rt));
}

void ShareSheet::share(const std::string& text) {
  // Recorded before sending, so failed shares are listed too.
  shared_.push_back(text);
  std::string why;
  const char* notice = kNotCopiedNotice;
  switch (sendShare(text, why)) {
    case ShareOutcome::Sheet:
      notice = kSheetNotice;
      break;
    case ShareOutcome::Copied:
      notice = kCopiedNotice;
      break;
    case ShareOutcome::Failed:
      rt_.log().info("share: " + why);
      break;
  }
  notice_.show(notice, kNoticeSeconds);
}

void ShareSheet::beginFrame() { notice_.tick(rt_.time().unscaledDelta()); }

// An unknown name returns false and leaves `out` untouched.
bool ShareSheet::probe(std::string_view name, nlohmann::json& out) const {
  if (name == "shareNotice") {
    out = notice_.text();
    return true;
  }
  if (name != "share") return false;
  out = shared_;
  return true;
}

}  // namespace rp
