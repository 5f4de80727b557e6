#pragma once
// Level and scene names given on the command line, checked against the content's build list before any
// work starts, so a typing slip is a wrong argument rather than a failed run.
#include <string>
#include <vector>

namespace rp {

// Levels start after the boot scene and the menu in the build list.
constexpr long kFirstLevelIndex = 2;

// False with `error` naming the first name that is not a level scene of `contentDir`'s build
// list (the boot scene and the menu are not levels). `extra` names are accepted as they are.
bool checkLevelNames(const std::string& contentDir, const std::vector<std::string>& names,
                     std::string& error, const std::vector<std::string>& extra = {});

// False with `error` when `name` is not a scene of `contentDir`'s build list at all.
bool checkSceneName(const std::string& contentDir, const std::string& name, std::string& error);

}  // namespace rp
