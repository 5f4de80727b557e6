#include "engine/platform/share_sheet.h"

#include "engine/core/runtime.h"
#include "engine/platform/share_target.h"

namespace rp {

ShareSheet& ShareSheet::of(Runtime& rt) {
  if (auto* s = rt.service<ShareSheet>()) return *s;
  return rt.addService(std::make_unique<ShareSheet>(rt));
}

void ShareSheet::share(const std::string& text) {
  shared_.push_back(text);
  std::string why;
  switch (sendShare(text, why)) {
    case ShareOutcome::Sheet:
      notice_ = kSheetNotice;
      break;
    case ShareOutcome::Copied:
      notice_ = kCopiedNotice;
      break;
    case ShareOutcome::Failed:
      rt_.log().info("share: " + why);
      notice_ = kNotCopiedNotice;
      break;
  }
  noticeLeft_ = kNoticeSeconds;
}

void ShareSheet::beginFrame() {
  if (noticeLeft_ <= 0) return;
  noticeLeft_ -= rt_.time().unscaledDelta();
  if (noticeLeft_ <= 0) {
    noticeLeft_ = 0;
    notice_.clear();
  }
}

bool ShareSheet::probe(std::string_view name, nlohmann::json& out) const {
  if (name == "shareNotice") {
    out = noticeShowing() ? notice_ : "";
    return true;
  }
  if (name != "share") return false;
  out = shared_;
  return true;
}

}  // namespace rp
