#pragma once
// What the fuzz targets share: the game's content with the fuzz scenes laid over it, parsed once
// and lent to a fresh runtime for every input, so that each input starts from the same state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"

namespace rp::fuzz {

// A runtime with the services a scenario has, reading scenes from the shared content with the
// fuzz input put in as the file `relativePath`. Null when the input is not JSON at all.
std::unique_ptr<Runtime> runtimeWith(const std::string& relativePath, const uint8_t* data,
                                     size_t size);

// A runtime with those services over the shared content as it is.
std::unique_ptr<Runtime> runtime();

// A few frames of whatever loaded, as a player would see them.
void runFrames(Runtime& rt, int frames);

}  // namespace rp::fuzz
