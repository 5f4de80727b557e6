/*
 * Turns content JSON into object trees. Scene and template requests go through document(), which
 * checks the path, looks in the overlays, parses the file and caches the result under its relative
 * path; an ObjectBuilder then builds the objects and sets their fields. Overlays are searched on a
 * cache miss, so adding one does not change a document that is already cached. Failures are
 * reported through `error`, and output lists are written last, so a failed call leaves them as
 * they were.
 */
#include "engine/scene_io/scene_files.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/content_path.h"
#include "engine/core/game_object.h"
#include "engine/core/json_depth.h"
#include "engine/scene_io/object_builder.h"

namespace rp {
using json = nlohmann::json;

bool parseContent(const std::string& text, const std::string& file, json& out, std::string& error) {
  // The depth check works on the raw text and must come before the parser, so that overly nested
  // text is refused without being parsed.
  if (error = jsonTooDeep(text, file); !error.empty()) return false;
  out = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (out.is_discarded()) return error = file + ": not valid JSON", false;
  return true;
}

bool parseBuildList(const json& doc, std::vector<std::string>& out, std::string& error) {
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    error = "expected {\"scenes\": [NAME, ...]}";
    return false;
  }
  std::set<std::string> seen;
  // Names gather in a local list, so an error halfway leaves `out` untouched.
  std::vector<std::string> names;
  for (const json& n : doc["scenes"]) {
    if (!n.is_string() || n.get<std::string>().empty()) {
      error = "scene names must be non-empty texts";
      return false;
    }
    std::string name = n.get<std::string>();
    // buildScene pastes the name into "scenes/NAME.json", so a slash or ".." could lead out of
    // that folder.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      error = "scene name \"" + name + "\" must not contain a path";
      return false;
    }
    if (!seen.insert(name).second) {
      error = "scene \"" + name + "\" is listed twice";
      return false;
    }
    names.push_back(name);
  }
  out = std::move(names);
  return true;
}

SceneFiles::SceneFiles(std::string contentDir, std::string& error)
    : contentDir_(std::move(contentDir)) {
  const json* doc = document("build.json", error);
  if (doc && !parseBuildList(*doc, buildList_, error)) error = contentDir_ + "/build.json: " + error;
}

bool SceneFiles::addOverlay(const std::string& dir, std::string& error) {
  std::string file = dir + "/build.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "missing file " + file, false;
  std::stringstream text;
  text << in.rdbuf();
  json doc;
  if (!parseContent(text.str(), file, doc, error)) return false;
  std::vector<std::string> names;
  if (!parseBuildList(doc, names, error)) return error = file + ": " + error, false;
  // Every name is checked before either member changes, so a refused overlay adds neither scenes
  // nor files.
  for (const std::string& name : names) {
    if (std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end())
      return error = file + ": scene \"" + name + "\" is already in the game's build list", false;
  }
  buildList_.insert(buildList_.end(), names.begin(), names.end());
  overlays_.push_back(dir);
  return true;
}

const json* SceneFiles::document(const std::string& relativePath, std::string& error) {
  auto it = cache_.find(relativePath);
  // A cached document is returned without looking at the disk, so text given to putDocument needs
  // no file behind it.
  if (it != cache_.end()) return &it->second;
  if (!checkContentPath(relativePath, error)) return nullptr;
  std::string full = contentDir_ + "/" + relativePath;
  // The loop runs on after a match, so the overlay added last wins: with A and then B both holding
  // the file, B's is read.
  for (const std::string& overlay : overlays_) {
    if (std::ifstream(overlay + "/" + relativePath)) full = overlay + "/" + relativePath;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "missing file " + full;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc;
  if (!parseContent(text.str(), full, doc, error)) return nullptr;
  // Map entries stay in place as others are added, so the returned pointer survives later
  // document() calls. putDocument on the same path replaces the contents behind it.
  return &cache_.emplace(relativePath, std::move(doc)).first->second;
}

bool SceneFiles::putDocument(const std::string& relativePath, const std::string& text,
                             std::string& error) {
  json doc;
  if (!parseContent(text, relativePath, doc, error)) return false;
  cache_[relativePath] = std::move(doc);
  return true;
}

bool SceneFiles::buildScene(Runtime& rt, const std::string& name,
                            std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) {
  std::string file = "scenes/" + name + ".json";
  const json* doc = document(file, error);
  if (!doc) return false;
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    error = file + ": expected {\"objects\": [...]}";
    return false;
  }
  for (auto& [key, value] : doc->items()) {
    if (key != "objects" && key != "meta") {
      error = file + ": unknown key \"" + key + "\"";
      return false;
    }
  }
  ObjectBuilder builder(rt, *this);
  std::vector<std::unique_ptr<GameObject>> built;
  // A failed root does not stop the loop, so one run reports the errors of all the roots.
  for (const json& desc : (*doc)["objects"]) {
    if (auto root = builder.build(desc, file)) built.push_back(std::move(root));
  }
  std::vector<GameObject*> rootPointers;
  for (auto& r : built) rootPointers.push_back(r.get());
  // Fields wait until every root is built, because a reference may point to a later one.
  if (builder.errors().empty()) builder.applyFields(rootPointers);
  if (!builder.errors().empty()) {
    error = builder.errorText();
    return false;
  }
  roots = std::move(built);
  return true;
}

std::unique_ptr<GameObject> SceneFiles::buildTemplate(Runtime& rt, const std::string& path,
                                                      std::string& error) {
  const json* doc = document(path, error);
  if (!doc) return nullptr;
  ObjectBuilder builder(rt, *this);
  // Building a one-key instance description makes the template the root of its own relative
  // references, just as when a scene instantiates it.
  std::unique_ptr<GameObject> root = builder.build(json{{"instance", path}}, path);
  // There is no scene here, so the list of roots for "/..." references is empty.
  if (root) builder.applyFields({});
  if (!builder.errors().empty()) {
    error = builder.errorText();
    return nullptr;
  }
  return root;
}

}  // namespace rp
