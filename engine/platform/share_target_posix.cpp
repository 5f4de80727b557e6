/*
 * Copies the text through SDL's clipboard, which needs the video subsystem running first; both
 * failures put their reason in `why`, while success leaves `why` untouched.
 */
#include <SDL.h>

#include "engine/platform/share_target.h"

namespace rp {

ShareOutcome sendShare(const std::string& text, std::string& why) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    why = "no window, so nothing was copied";
    return ShareOutcome::Failed;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    why = std::string("could not copy to the clipboard: ") + SDL_GetError();
    return ShareOutcome::Failed;
  }
  return ShareOutcome::Copied;
}

}  // namespace rp
