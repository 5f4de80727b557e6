/*
 * Builds a tree of GameObjects from a JSON description in two passes. make and its helpers create
 * objects, components and template instances and apply names, transforms and the like at once, but
 * only queue component fields in pending_. applyFields, to be called once the tree stands, reads
 * that queue in order, resolving references to objects that may have been built after the field
 * was met. Problems gather in errors_ while building goes on where it can, so one load can report
 * several.
 */
#include "engine/scene_io/object_builder.h"

#include "engine/core/content_path.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"

namespace rp {
namespace {
using json = nlohmann::json;

// A text naming a content file (a model, a picture, a sound) must stay inside the content folder.
bool assetPathInside(const json& value, std::string& error) {
  // Values other than text, and texts that do not look like a content file, go on to the field's
  // own reader.
  if (!value.is_string()) return true;
  const std::string& name = value.get_ref<const std::string&>();
  return !looksLikeContentFile(name) || checkContentPath(name, error);
}

bool onlyKeys(const json& j, std::initializer_list<const char*> allowed, std::string& bad) {
  for (auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) return bad = key, false;
  }
  return true;
}

// Resolves references while fields are set.
class BuildRefs : public RefContext {
 public:
  // Keeps references only, so the runtime, the files and the list of roots must outlive this
  // object.
  BuildRefs(Runtime& rt, SceneFiles& files, const std::vector<GameObject*>& roots)
      : rt_(rt), files_(files), roots_(roots) {}
  // Where relative paths start. Fields come from different files, so applyFields sets it anew for
  // each one.
  GameObject* base = nullptr;

  GameObject* resolve(const json& ref, std::string& error) override {
    // A null reference is a deliberate "no object": it returns null with `error` untouched, while
    // each failure below sets a message.
    if (ref.is_null()) return nullptr;
    std::string bad;
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string() ||
        !onlyKeys(ref, {"ref", "component"}, bad)) {
      error = "expected a reference {\"ref\": \"/path\"}";
      return nullptr;
    }
    std::string path = ref["ref"].get<std::string>();
    GameObject* found = path.starts_with("/") ? absolute(path) : relative(path);
    if (!found) error = "reference \"" + path + "\" names no object";
    return found;
  }

  bool templateExists(const std::string& path, std::string& error) override {
    return files_.document(path, error) != nullptr;
  }

 private:
  GameObject* absolute(const std::string& path) {
    // "/Car/Wheel/Hub" becomes "Car/Wheel/Hub"; the root name is "Car", and "Wheel/Hub" is then
    // sought beneath it. For "/Car" there is no second slash, so the whole rest is the root name.
    std::string_view rest(path);
    rest.remove_prefix(1);
    size_t slash = rest.find('/');
    std::string_view rootName = rest.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name() != rootName) continue;
      // The first root of that name settles the matter: if the rest is not found beneath it, the
      // runtime is not asked.
      return slash == std::string_view::npos ? r : r->find(rest.substr(slash + 1));
    }
    return rt_.find(path);  // surviving objects, or the live scene for a runtime instance
  }
  GameObject* relative(const std::string& path) {
    if (!base) return nullptr;
    if (path.empty() || path == ".") return base;
    return base->find(path);
  }

  Runtime& rt_;
  SceneFiles& files_;
  const std::vector<GameObject*>& roots_;
};
}  // namespace

// Returns false so that a caller can record a problem and return, or clear its `ok`, in one
// expression.
bool ObjectBuilder::fail(const std::string& message) {
  errors_.push_back(message);
  return false;
}

std::string ObjectBuilder::errorText() const {
  std::string out;
  for (auto& e : errors_) out += (out.empty() ? "" : "\n") + e;
  return out;
}

// The pointer make returns is no sign of success, as an object may stand with errors recorded
// against it; errors_ decides. It is not emptied here, so errors from an earlier call also make
// the result null, and the tree built is then dropped.
std::unique_ptr<GameObject> ObjectBuilder::build(const json& desc, const std::string& file) {
  std::unique_ptr<GameObject> root;
  make(desc, file, nullptr, nullptr, &root);
  return errors_.empty() ? std::move(root) : nullptr;
}

std::string ObjectBuilder::where(const std::string& file, const GameObject& object) {
  return file + ": " + object.path();
}

// The new object belongs to `parent`, or to *own when there is no parent, so `own` may be null
// only if `parent` is given. The returned pointer does not own. A null fileRoot means that desc is
// the root of its file, and the new object then becomes the base for relative references in that
// file.
GameObject* ObjectBuilder::make(const json& desc, const std::string& file, GameObject* fileRoot,
                                GameObject* parent, std::unique_ptr<GameObject>* own) {
  // Each level of children is a level of this recursion; real content nests a handful deep.
  if (depth_ >= kMostNesting) {
    const std::string tooDeep = file + ": objects nest more than " + std::to_string(kMostNesting) + " levels deep";
    if (errors_.empty() || errors_.back() != tooDeep) fail(tooDeep);  // once, not once a branch
    return nullptr;
  }
  // Lowers the count on every way out. Templates count against the same limit because makeInstance
  // calls make again, so an instance takes two levels, one for itself and one for its template's
  // root.
  struct Level {
    int& depth;
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(depth_);
  if (!desc.is_object()) {
    fail(file + ": " + (parent ? parent->path() : std::string("/")) + ": expected an object");
    return nullptr;
  }
  if (desc.contains("instance")) return makeInstance(desc, file, fileRoot, parent, own);
  // A missing name, or one that is not a text, gives "Object" for now, so that the object exists
  // and can be named in messages; readHeader reports the wrong type.
  const json& name = desc.contains("name") && desc["name"].is_string() ? desc["name"] : json("Object");
  auto object = std::make_unique<GameObject>(rt_, name.get<std::string>());
  GameObject* raw = object.get();
  // Attach first, so that messages name the object's whole path.
  if (parent) {
    parent->addChild(std::move(object));
  } else {
    *own = std::move(object);
  }
  buildInto(*raw, desc, file, fileRoot ? fileRoot : raw);
  return raw;
}

// Messages name the object's whole path, which is built only when something is wrong: building
// it for every object would make loading a deep tree quadratic in its depth.
bool ObjectBuilder::buildInto(GameObject& object, const json& desc, const std::string& file,
                              GameObject* fileRoot) {
  std::string bad;
  if (!onlyKeys(desc, {"name", "tag", "layer", "active", "transform", "components", "children"},
                bad)) {
    // Nothing else of this object is read then, neither its header nor its components or children.
    return fail(where(file, object) + ": unknown key \"" + bad + "\"");
  }
  bool ok = readHeader(object, desc, file);
  // The call stands before `&& ok`, so components are still read and their errors gathered after a
  // bad header.
  if (desc.contains("components")) ok = addComponents(object, desc["components"], file, fileRoot) && ok;
  if (desc.contains("children")) {
    if (!desc["children"].is_array()) return fail(where(file, object) + ": \"children\" must be a list");
    // The count of errors is compared because make may return an object whose description had
    // faults.
    size_t before = errors_.size();
    for (const json& child : desc["children"]) make(child, file, fileRoot, &object, nullptr);
    ok = ok && errors_.size() == before;
  }
  return ok;
}

// Writes only the keys that are given, which lets makeInstance use it to lay an instance's values
// over its template's. The name is set first, so later messages show it. The first bad value ends
// the reading, with the earlier ones already applied.
bool ObjectBuilder::readHeader(GameObject& object, const json& desc, const std::string& file) {
  // Hides the member of the same name in order to add the object's path, which is worked out only
  // when a message is needed.
  auto fail = [&](const std::string& what) { return this->fail(where(file, object) + what); };
  if (desc.contains("name")) {
    if (!desc["name"].is_string()) return fail(": \"name\" must be a text");
    object.setName(desc["name"].get<std::string>());
  }
  if (desc.contains("tag")) {
    if (!desc["tag"].is_string()) return fail(": \"tag\" must be a text");
    object.setTag(desc["tag"].get<std::string>());
  }
  if (desc.contains("layer")) {
    const json& l = desc["layer"];
    // Checked as written, before it is narrowed: 4294967296 is no layer 0.
    const bool inRange = l.is_number_unsigned() ? l.get<uint64_t>() <= 31
                                                : l.is_number_integer() && l.get<int64_t>() >= 0 &&
                                                      l.get<int64_t>() <= 31;
    if (!inRange)
      return fail(": \"layer\" must be an integer from 0 to 31");
    object.setLayer(int(l.get<int64_t>()));
  }
  if (desc.contains("active")) {
    if (!desc["active"].is_boolean()) return fail(": \"active\" must be true or false");
    object.setActive(desc["active"].get<bool>());
  }
  if (desc.contains("transform")) return readTransform(object, desc["transform"], where(file, object));
  return true;
}

// Parts that are absent keep the object's present values, so an instance can move its template and
// leave the rotation alone. Each part is applied as soon as it is read: a bad "scale" leaves the
// new position and rotation in place.
bool ObjectBuilder::readTransform(GameObject& object, const json& t, const std::string& where) {
  std::string bad;
  if (!t.is_object()) return fail(where + ": \"transform\" must be an object");
  if (!onlyKeys(t, {"position", "rotation", "scale"}, bad))
    return fail(where + ": transform: unknown key \"" + bad + "\"");
  Vec3 v;
  std::string e;
  Transform& tr = object.transform();
  if (t.contains("position")) {
    if (!codec::readFloats(t["position"], &v[0], 3, e)) return fail(where + ": transform.position: " + e);
    tr.setLocalPosition(v);
  }
  if (t.contains("rotation")) {
    if (!codec::readFloats(t["rotation"], &v[0], 3, e)) return fail(where + ": transform.rotation: " + e);
    tr.setLocalEulerAngles(v);
  }
  if (t.contains("scale")) {
    if (!codec::readFloats(t["scale"], &v[0], 3, e)) return fail(where + ": transform.scale: " + e);
    tr.setLocalScale(v);
  }
  return true;
}

// A faulty entry is reported and passed over, and the rest of the list is still read. An
// instance's own list comes through here too and brings further components; fields of a component
// the template already has are changed through applyOverride.
bool ObjectBuilder::addComponents(GameObject& object, const json& list, const std::string& file,
                                  GameObject* fileRoot) {
  auto fail = [&](const std::string& what) { return this->fail(where(file, object) + what); };
  if (!list.is_array()) return fail(": \"components\" must be a list");
  bool ok = true;
  for (const json& c : list) {
    std::string bad;
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ok = fail(": a component needs a \"type\"");
      continue;
    }
    std::string type = c["type"].get<std::string>();
    if (!onlyKeys(c, {"type", "enabled", "fields"}, bad)) {
      ok = fail(": " + type + ": unknown key \"" + bad + "\"");
      continue;
    }
    const TypeInfo* info = TypeRegistry::find(type);
    if (!info) {
      ok = fail(": unknown component type \"" + type + "\"");
      continue;
    }
    Component* component = object.addComponent(*info);
    // A bad "enabled" is reported but does not keep the fields below from being recorded.
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) {
        ok = fail(": " + type + ".enabled must be true or false");
      } else {
        component->setEnabled(c["enabled"].get<bool>());
      }
    }
    if (c.contains("fields")) ok = recordFields(*component, c["fields"], file, fileRoot) && ok;
  }
  return ok;
}

// Checks the field names now and leaves the values for applyFields. A value may refer to an object
// that does not exist yet, as when a first child points to its later sibling.
bool ObjectBuilder::recordFields(Component& c, const json& fields, const std::string& file,
                                 GameObject* base) {
  const TypeInfo& type = c.type();
  const GameObject& object = c.gameObject();
  if (!fields.is_object())
    return fail(where(file, object) + ": " + type.name + ": \"fields\" must be an object");
  bool ok = true;
  for (auto& [name, value] : fields.items()) {
    const FieldInfo* f = type.field(name);
    if (!f) {
      ok = fail(where(file, object) + ": " + type.name + " has no field \"" + name + "\"");
      continue;
    }
    // The entry keeps pointers to the component, the field and the base object, so the tree must
    // stay alive until applyFields has emptied the queue.
    pending_.push_back({&c, f, value, base, file});
  }
  return ok;
}

GameObject* ObjectBuilder::makeInstance(const json& desc, const std::string& file,
                                        GameObject* fileRoot, GameObject* parent,
                                        std::unique_ptr<GameObject>* own) {
  // Put together by hand, since there is no object yet to ask for its path. Under a parent at
  // /Yard, the name "Lamp" gives /Yard/Lamp, and a missing name gives /Yard/(instance).
  std::string where = file + ": " + (parent ? parent->path() : std::string()) + "/" +
                      (desc.contains("name") && desc["name"].is_string()
                           ? desc["name"].get<std::string>()
                           : std::string("(instance)"));
  if (!desc["instance"].is_string()) {
    fail(where + ": \"instance\" must be a template path");
    return nullptr;
  }
  std::string path = desc["instance"].get<std::string>();
  // The stack holds the templates being built at this moment, so A using B using A is caught. Two
  // siblings may use the same template, because it is popped when the first is done. Paths are
  // compared as written.
  for (auto& open : instanceStack_) {
    if (open == path) {
      fail(where + ": template \"" + path + "\" contains itself");
      return nullptr;
    }
  }
  std::string error;
  const json* doc = files_.document(path, error);
  if (!doc) {
    fail(where + ": " + error);
    return nullptr;
  }
  if (doc->contains("instance")) {
    fail(path + ": a template's root must be an object, not another instance");
    return nullptr;
  }
  // The template's own values first, relative references from the template's root.
  instanceStack_.push_back(path);
  size_t errorsBefore = errors_.size();
  // The null fileRoot makes the template's root the base for its own references, and `path` in
  // place of `file` makes messages name the template.
  GameObject* instance = make(*doc, path, nullptr, parent, own);
  instanceStack_.pop_back();
  // A template with errors of its own still returns its object if there is one, but the instance's
  // values are not laid over it.
  if (!instance || errors_.size() != errorsBefore) return instance;
  // An instance at the root of its file is itself the base for references written in that file.
  // This is set only now because the object did not exist before.
  if (!fileRoot) fileRoot = instance;
  // Then what the instance says, with references relative to the file that instances it.
  std::string bad;
  if (!onlyKeys(desc, {"instance", "name", "tag", "layer", "active", "transform", "components",
                       "children", "overrides"}, bad)) {
    fail(where + ": unknown key \"" + bad + "\"");
    return instance;
  }
  // readHeader is given just these keys, and only where present, so the template's name, tag and
  // the rest stay where the instance says nothing.
  json header = json::object();
  for (const char* key : {"name", "tag", "layer", "active", "transform"})
    if (desc.contains(key)) header[key] = desc[key];
  readHeader(*instance, header, file);
  if (desc.contains("components")) addComponents(*instance, desc["components"], file, fileRoot);
  if (desc.contains("children")) {
    if (desc["children"].is_array()) {
      for (const json& child : desc["children"]) make(child, file, fileRoot, instance, nullptr);
    } else {
      fail(where + ": \"children\" must be a list");
    }
  }
  // Comes after the components and children, so a path can also name a child the instance has just
  // added, and a component it brought can be given fields.
  if (desc.contains("overrides")) {
    if (!desc["overrides"].is_array()) {
      fail(where + ": \"overrides\" must be a list");
    } else {
      for (const json& o : desc["overrides"]) applyOverride(*instance, o, file, fileRoot);
    }
  }
  return instance;
}

bool ObjectBuilder::applyOverride(GameObject& instance, const json& o, const std::string& file,
                                  GameObject* fileRoot) {
  std::string where = file + ": " + instance.path() + ": override";
  std::string bad;
  if (!o.is_object() || !onlyKeys(o, {"path", "component", "fields", "active"}, bad)) {
    // onlyKeys writes `bad` only when it finds an unknown key, so an empty `bad` means that the
    // entry was no object.
    return fail(where + (bad.empty() ? ": expected an object" : ": unknown key \"" + bad + "\""));
  }
  if (o.contains("path") && !o["path"].is_string())
    return fail(where + ": \"path\" must be a text naming an object of the template");
  std::string path = o.value("path", std::string());
  // Without a path, or with an empty one, the override is for the instance's root.
  GameObject* target = path.empty() ? &instance : instance.find(path);
  if (!target) return fail(where + ": no object \"" + path + "\" in the template");
  if (o.contains("active")) {
    if (!o["active"].is_boolean()) return fail(where + ": \"active\" must be true or false");
    // Takes effect at once, even if the "fields" below turn out to be faulty.
    target->setActive(o["active"].get<bool>());
  }
  if (!o.contains("fields")) return true;
  if (!o.contains("component") || !o["component"].is_string())
    return fail(where + ": \"fields\" needs a \"component\"");
  std::string type = o["component"].get<std::string>();
  Component* c = target->getComponent(type);
  if (!c) return fail(where + ": " + target->path() + " has no " + type);
  // Joins the queue behind the template's own fields. If the template gives a field 1 and the
  // override gives 5, both entries are read in that order and the 5 comes last.
  return recordFields(*c, o["fields"], file, fileRoot);
}

// Second pass over what recordFields queued. Absolute references are sought among `roots` first
// and in the runtime after that. A field that fails is reported and the rest are still read.
bool ObjectBuilder::applyFields(const std::vector<GameObject*>& roots) {
  BuildRefs refs(rt_, files_, roots);
  bool ok = true;
  for (PendingField& p : pending_) {
    refs.base = p.base;
    std::string error;
    // The path test comes first, so a text that leads out of the content folder never reaches the
    // field's reader.
    const bool read = assetPathInside(p.value, error) && p.field->read(*p.component, p.value, refs, error);
    if (!read) {
      ok = fail(where(p.file, p.component->gameObject()) + ": " + p.component->type().name + "." +
                p.field->name + ": " + error);
    }
  }
  // Emptied after failures too, so a later call neither reads these fields again nor follows their
  // pointers.
  pending_.clear();
  return ok;
}

}  // namespace rp
