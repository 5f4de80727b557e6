#pragma once
// Names of content files as scenes give them ("models/bridge.obj", "sounds/splash.wav",
// "templates/boat_0.json") are relative to the content folder and stay inside it: a name that
// starts at the file system's root, climbs out with "..", or hides a NUL byte is refused, so a
// scene can never make the game read a file that is not part of its content.
#include <string>
#include <string_view>

namespace rp {

// False with `error` saying why `name` is no path inside the content folder.
bool checkContentPath(std::string_view name, std::string& error);
// Whether a text names a model, picture or sound file by its ending (.obj, .png, .wav).
bool looksLikeContentFile(std::string_view name);

}  // namespace rp
