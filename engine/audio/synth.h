#pragma once
// The game's sounds, made from code when they are first asked for, so the game ships no sound
// files:
//   "splash_left", "splash_right"  a paddle dipping on that side: a noise burst, panned
//   "hit"                          the hull striking something: a low thud
//   "checkpoint"                   passing a ring: a two-note chime
//   "beep", "beep_go"              the countdown's "3", "2", "1" and its "Go.."
//   "menu_tune"                    the main menu's music (loops without a seam)
//   "race_loop"                    water ambience under a race (loops without a seam)
// Each is the same on every run: the noise comes from a fixed seed per sound.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rp {

// The sound of that name at `rate` frames per second; null for a name that is not one of them.
std::shared_ptr<AudioClip> synthesizeClip(std::string_view name, int rate = kMixRate);
const std::vector<std::string_view>& synthesizedClipNames();
// Whether a clip of that name is meant to be played looping.
bool synthesizedClipLoops(std::string_view name);

}  // namespace rp
