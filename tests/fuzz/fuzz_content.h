#pragma once
// What the fuzz targets share: the game's content with the fuzz scenes laid over it, parsed once
// and lent to a fresh runtime for every input, so that each input starts from the same state.
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"

namespace rp::fuzz {

// The shared content; the fuzz input is put into it as `relativePath` before every run.
SceneFiles& content();

// A runtime with the services a scenario has, reading scenes from content().
std::unique_ptr<Runtime> freshRuntime();

// A few frames of whatever loaded, as a player would see them.
void runFrames(Runtime& rt, int frames);

}  // namespace rp::fuzz
