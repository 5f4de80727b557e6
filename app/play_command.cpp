#include <iostream>

#include "app/commands.h"

namespace rp {

int playCommand(const CommandLine&) {
  std::cerr << "riverpaddle play: this build has no window yet; run a scenario headless with "
               "`riverpaddle run SCENARIO.json`\n";
  return 1;
}

}  // namespace rp
