#pragma once
// Scenes and templates read from the content folder:
//   content/build.json       {"scenes": ["boot", "menu", "river_01", ...]}  (build order)
//   content/scenes/NAME.json {"objects": [OBJECT, ...]}
//   content/templates/*.json one OBJECT
// An OBJECT is {"name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
// "components": [{"type", "enabled", "fields": {...}}], "children": [OBJECT, ...]} or a template
// instance {"instance": "templates/x.json", ...the same keys, which override the template's...,
// "overrides": [{"path": "child/path", "component": "Type", "fields": {...}, "active": bool}]}.
// References are {"ref": "/Root/child"} (from the scene's roots) or {"ref": "child/path"}
// (from the root of the file that holds it: the template instance, or the scene), optionally
// with "component": "Type".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_source.h"

namespace rp {

class SceneFiles : public SceneSource {
 public:
  // Reads the build list; on failure `error` says why and the source has no scenes.
  SceneFiles(std::string contentDir, std::string& error);
  // Lays another content folder over this one: its files are found first, and the scenes of its
  // own build.json join the end of the build list. Benchmarks keep their scenes apart from the
  // game's this way while using the game's templates. False with `error` set when its build list
  // is unusable or names a scene the game already has.
  bool addOverlay(const std::string& dir, std::string& error);

  const std::vector<std::string>& buildList() const override { return buildList_; }
  bool buildScene(Runtime& rt, const std::string& name,
                  std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) override;
  std::unique_ptr<GameObject> buildTemplate(Runtime& rt, const std::string& path,
                                            std::string& error) override;

  const std::string& contentDir() const { return contentDir_; }
  // Parses and caches a content file; null with `error` set when it is missing or not JSON.
  const nlohmann::json* document(const std::string& relativePath, std::string& error);
  // A content file given as text instead of read from the folder (tools, fuzzing); it replaces
  // whatever was cached under that path. False with `error` set when it is not JSON.
  bool putDocument(const std::string& relativePath, const std::string& text, std::string& error);

 private:
  std::string contentDir_;
  std::vector<std::string> overlays_;
  std::vector<std::string> buildList_;
  std::map<std::string, nlohmann::json> cache_;
};

// Parses a content file's text; false with `error` naming `file` when it is not JSON or nests
// deeper than any content needs.
bool parseContent(const std::string& text, const std::string& file, nlohmann::json& out,
                  std::string& error);
// Reads a build list document; duplicate or empty names are errors.
bool parseBuildList(const nlohmann::json& doc, std::vector<std::string>& out, std::string& error);

}  // namespace rp
