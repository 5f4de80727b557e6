#pragma once
// The browser's kept runs: one entry of the page's local storage per run, under
// "riverpaddle/runs/NAME", holding the run file's bytes as base64.
#include <memory>

#include "app/replay/run_shelf.h"

namespace rp {

std::unique_ptr<RunShelf> browserShelf();

}  // namespace rp
