#include "engine/platform/share_sheet.h"

#include <SDL.h>

#include "engine/core/runtime.h"

namespace rp {

ShareSheet& ShareSheet::of(Runtime& rt) {
  if (auto* s = rt.service<ShareSheet>()) return *s;
  return rt.addService(std::make_unique<ShareSheet>(rt));
}

bool ShareSheet::copy(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    rt_.log().info("share: no window, so nothing was copied");
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    rt_.log().warn(std::string("share: could not copy to the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

void ShareSheet::share(const std::string& text) {
  shared_.push_back(text);
  notice_ = copy(text) ? kCopiedNotice : kNotCopiedNotice;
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
  if (name != "share") return false;
  out = shared_;
  return true;
}

}  // namespace rp
