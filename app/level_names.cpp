/*
 * Checks level and scene names against the build list of a content folder. Both checks read the
 * folder afresh through SceneFiles and report the first problem in `error`.
 */
#include "app/level_names.h"

#include <algorithm>

#include "engine/scene_io/scene_files.h"

namespace rp {
bool checkLevelNames(const std::string& contentDir, const std::vector<std::string>& names,
                     std::string& error, const std::vector<std::string>& extra) {
  SceneFiles files(contentDir, error);
  if (!error.empty()) return false;
  const std::vector<std::string>& build = files.buildList();
  for (const std::string& name : names) {
    // Names in `extra` pass without being looked up, so they need not be in the build list.
    if (std::find(extra.begin(), extra.end(), name) != extra.end()) continue;
    auto at = std::find(build.begin(), build.end(), name);
    if (at == build.end()) return error = "no level \"" + name + "\" in " + contentDir + "/build.json", false;
    // Position decides what counts as a level: a scene listed before kFirstLevelIndex exists but
    // is refused. The comma sets the message, then yields false.
    if (at - build.begin() < kFirstLevelIndex)
      return error = "\"" + name + "\" is not a level scene (build index " +
                     std::to_string(at - build.begin()) + ")", false;
  }
  return true;
}

bool checkSceneName(const std::string& contentDir, const std::string& name, std::string& error) {
  SceneFiles files(contentDir, error);
  if (!error.empty()) return false;
  const std::vector<std::string>& build = files.buildList();
  if (std::find(build.begin(), build.end(), name) != build.end()) return true;
  return error = "no scene \"" + name + "\" in " + contentDir + "/build.json", false;
}

}  // namespace rp
