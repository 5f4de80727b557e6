#include <emscripten.h>

#include "engine/platform/share_target.h"

namespace rp {

namespace {

// 2: the share sheet opened, 1: copying started, 0: the page can do neither. Both calls finish
// later; a player who cancels the sheet has still chosen what to do.
// clang-format off
EM_JS(int, rp_web_share, (const char* text), {
  var t = UTF8ToString(text);
  if (navigator.share) {
    navigator.share({text: t}).catch(function(e) { console.log("share: " + e.name); });
    return 2;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(t).catch(function(e) {
      console.warn("share: could not copy to the clipboard: " + e.name);
    });
    return 1;
  }
  return 0;
});
// clang-format on

}  // namespace

ShareOutcome sendShare(const std::string& text, std::string& why) {
  switch (rp_web_share(text.c_str())) {
    case 2:
      return ShareOutcome::Sheet;
    case 1:
      return ShareOutcome::Copied;
    default:
      why = "this browser has neither a share sheet nor a clipboard the page may use";
      return ShareOutcome::Failed;
  }
}

}  // namespace rp
