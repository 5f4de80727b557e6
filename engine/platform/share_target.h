#pragma once
// Where a shared text goes. One file per platform back end: the clipboard through SDL on desktop
// systems (share_target_posix.cpp); in the page, the browser's own share sheet where it has one,
// else its clipboard (share_target_web.cpp).
#include <string>

namespace rp {

enum class ShareOutcome {
  Sheet,   // the system's share sheet took it; it shows its own screen
  Copied,  // it is on the clipboard
  Failed,  // nowhere; `why` says so
};

ShareOutcome sendShare(const std::string& text, std::string& why);

}  // namespace rp
