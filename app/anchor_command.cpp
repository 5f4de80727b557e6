// `riverpaddle anchor SCENE`: fits the anchors of every UI rectangle below each UiAnchor of a
// scene, as a designer would in an editor, and writes them back into the scene file.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/level_names.h"
#include "engine/core/runtime.h"
#include "engine/core/whole_file.h"
#include "engine/scene_io/scene_files.h"
#include "engine/ui/rect_transform.h"

namespace rp {
namespace {

using nlohmann::json;

// Walks depth first and adds an object's own components before its children's, so an outer
// UiAnchor comes ahead of any nested in it. The pointers in the list are borrowed from the scene's
// objects.
void collectAnchors(GameObject& object, std::vector<Component*>& out) {
  for (const auto& c : object.components())
    if (c->type().name == "UiAnchor") out.push_back(c.get());
  for (const auto& child : object.children()) collectAnchors(*child, out);
}

// Copies the fitted rectangles of the built scene into the file's objects, matched by path.
// Objects that come from templates are not in the file and keep their template's layout.
int writeBack(Runtime& rt, json& objects, const std::string& parentPath) {
  int changed = 0;
  for (json& desc : objects) {
    // An unnamed entry has no path to look up, so it is skipped together with everything below it.
    if (!desc.is_object() || !desc.contains("name")) continue;
    // The top call passes an empty parent, so a root "Hud" becomes "/Hud" and its child "Bar"
    // becomes "/Hud/Bar".
    const std::string path = parentPath + "/" + desc["name"].get<std::string>();
    GameObject* built = rt.find(path);
    auto* r = built ? built->getComponent<RectTransform>() : nullptr;
    if (r && !desc.contains("instance") && desc.contains("components")) {
      for (json& c : desc["components"]) {
        if (c.value("type", "") != "RectTransform") continue;
        json fitted = {{"anchorMin", {r->anchorMin.x, r->anchorMin.y}},
                       {"anchorMax", {r->anchorMax.x, r->anchorMax.y}},
                       {"offsetMin", {r->offsetMin.x, r->offsetMin.y}},
                       {"offsetMax", {r->offsetMax.x, r->offsetMax.y}}};
        // A missing "fields" key is created here as null; it has to become an object because
        // value() throws on anything else.
        json& fields = c["fields"];
        if (fields.is_null()) fields = json::object();
        for (auto& [key, value] : fitted.items()) {
          // A field the file lacks reads as null, so it differs and is written. Numbers compare by
          // value, so 0 in the file equals a fitted 0.0.
          if (fields.value(key, json()) == value) continue;
          fields[key] = value;
          ++changed;
        }
      }
    }
    // Descends even when this entry was not matched or is an instance, since named children are
    // looked up by their own paths.
    if (desc.contains("children")) changed += writeBack(rt, desc["children"], path);
  }
  return changed;
}

}  // namespace

// Returns 2 for wrong usage, 1 when the scene cannot be loaded, read or written, and 0 otherwise.
// The scene is fitted in a Runtime, but the raw file is patched, so its other values are kept.
int anchorCommand(const CommandLine& cl) {
  if (cl.positional.size() != 1) {
    std::cerr << "riverpaddle anchor: give exactly one scene name (riverpaddle anchor --help)\n";
    return 2;
  }
  const std::string scene = cl.positional[0];
  const std::string content =
      cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  std::string error;
  if (!checkSceneName(content, scene, error)) {
    std::cerr << "riverpaddle anchor: " << error << " (riverpaddle anchor --help)\n";
    return 2;
  }
  Runtime rt(SettingsStore::inMemory());
  rt.log().setEcho(false);
  rt.setSceneSource(std::make_unique<SceneFiles>(content, error));
  if (!error.empty() || !rt.loadSceneNow(scene)) {
    std::cerr << "riverpaddle anchor: the scene \"" << scene << "\" cannot be loaded"
              << (rt.log().lines().empty() ? "" : ": " + rt.log().lines().back()) << "\n";
    return 1;
  }
  std::vector<Component*> anchors;
  rt.forEachRoot([&](GameObject& root) { collectAnchors(root, anchors); });
  // Has to run before writeBack, which reads the rectangles as they stand in the built scene.
  for (Component* a : anchors) a->call("fitHierarchy");

  const std::string file = content + "/scenes/" + scene + ".json";
  std::ifstream in(file);
  // With exceptions off, bad JSON and a file that did not open both give a discarded value, caught
  // below.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("objects")) {
    std::cerr << "riverpaddle anchor: " << file << " is not a scene file\n";
    return 1;
  }
  const int changed = writeBack(rt, doc["objects"], "");
  std::cout << anchors.size() << " UiAnchor(s), " << changed << " rectangle value(s) changed\n";
  // Without --write this is a dry run that only prints the counts. With nothing changed the file
  // is left alone, layout included.
  if (cl.flags.count("--write") && changed > 0) {
    std::string error;
    if (!writeWholeFile(file, doc.dump(1) + "\n", error)) {
      std::cerr << "riverpaddle anchor: " << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace rp
