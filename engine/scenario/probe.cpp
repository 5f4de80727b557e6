/*
 * Reads and writes values of a running scene by textual path, with JSON as the value. Both entry
 * points try names that belong to the runtime, the store and the services first, then let locate()
 * find a starting object or component and splitMembers() cut the rest into segments. readMember()
 * takes one segment at a time, following references from target to target; writing walks the same
 * way up to the last segment and then sets it. A failure returns false with a message in `error`,
 * mostly through a comma expression that assigns the text and yields false.
 */
#include "engine/scenario/probe.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/layout_report.h"

namespace rp {
namespace {
using json = nlohmann::json;

// One name of a member chain; `index` is empty when it had no brackets, which differs from [0].
struct Segment {
  std::string name;
  std::optional<size_t> index;
};

// "a.b[2].c" -> a, b[2], c
bool splitMembers(std::string_view text, std::vector<Segment>& out, std::string& error) {
  // Success yields at least one segment, which writeProbe() relies on when it takes the last.
  size_t at = 0;
  // The bound includes the end of the text, so an empty chain or a trailing dot, as in "a.", still
  // gives an empty part and is refused below instead of passing unnoticed.
  while (at <= text.size()) {
    size_t dot = text.find('.', at);
    std::string_view part = text.substr(at, dot == std::string_view::npos ? dot : dot - at);
    Segment seg;
    size_t bracket = part.find('[');
    if (bracket != std::string_view::npos) {
      if (part.back() != ']') return error = "unclosed [ in \"" + std::string(part) + "\"", false;
      // Drops the name, the opening bracket and the closing one: for "b[2]" the bracket is at 1
      // and the size is 4, leaving one character, "2".
      std::string_view digits = part.substr(bracket + 1, part.size() - bracket - 2);
      size_t index = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The number has to fill the brackets: "2x" and "-1" fail, and so does "a[1][2]", whose
      // inside reads "1][2". A name therefore takes one index at most. Digits too many for size_t
      // pass this check and get their own message next.
      if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument)
        return error = "bad index in \"" + std::string(part) + "\"", false;
      if (ec == std::errc::result_out_of_range)
        return error = "index too large in \"" + std::string(part) + "\"", false;
      seg.index = index;
      part = part.substr(0, bracket);
    }
    // Checked after the brackets are cut off, so "[2]" alone is refused too.
    if (part.empty()) return error = "empty name in probe", false;
    seg.name = std::string(part);
    out.push_back(std::move(seg));
    if (dot == std::string_view::npos) break;
    at = dot + 1;
  }
  return true;
}

// Where the walk stands. With no component it is the object itself that answers; with neither,
// there is nothing left to read from.
struct Target {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

// Turns references inside a written value into live objects, for the field's own reader. A path
// may come as plain text or as {"ref": path}.
class LiveRefs : public RefContext {
 public:
  explicit LiveRefs(Runtime& rt) : rt_(rt) {}
  GameObject* resolve(const json& ref, std::string& error) override {
    // Null is a valid, empty reference: it returns nullptr and leaves `error` alone, while a path
    // that finds nothing returns nullptr with a message.
    if (ref.is_null()) return nullptr;
    std::string path = ref.is_string()                                     ? ref.get<std::string>()
                       : ref.is_object() && ref.contains("ref") && ref["ref"].is_string()
                           ? ref["ref"].get<std::string>()
                           : std::string();
    GameObject* o = path.empty() ? nullptr : rt_.find(path);
    if (!o) error = "no object \"" + path + "\"";
    return o;
  }

 private:
  Runtime& rt_;
};

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Answers for what objects have without any component. False means the name is not one of these,
// and `out` is then untouched.
bool objectBuiltin(GameObject& o, const std::string& name, json& out) {
  if (name == "active") return out = o.activeInHierarchy(), true;
  if (name == "activeSelf") return out = o.activeSelf(), true;
  if (name == "position") return out = vec(o.transform().position()), true;
  if (name == "localPosition") return out = vec(o.transform().localPosition()), true;
  if (name == "rotation") return out = vec(o.transform().eulerAngles()), true;
  if (name == "localRotation") return out = vec(o.transform().localEulerAngles()), true;
  if (name == "scale") return out = vec(o.transform().localScale()), true;
  if (name == "name") return out = o.name(), true;
  if (name == "tag") return out = o.tag(), true;
  if (name == "layer") return out = o.layer(), true;
  if (name == "childCount") return out = o.childCount(), true;
  if (name == "siblingIndex") return out = o.siblingIndex(), true;
  return false;
}

const FieldInfo* fieldOf(Component& c, const std::string& name) { return c.type().field(name); }

// The component of an object that answers `name`: the one with such a field, else one that
// answers it as an extra probe.
Component* componentAnswering(GameObject& o, const std::string& name) {
  // Two passes, so a field on a later component wins over an extra probe on an earlier one. Within
  // a pass the first component that is not destroyed wins.
  for (auto& c : o.components())
    if (!c->destroyed() && fieldOf(*c, name)) return c.get();
  // probeExtra() needs somewhere to put its answer; here only whether it answers matters, and
  // readMember() asks again for the value.
  json scratch;
  for (auto& c : o.components())
    if (!c->destroyed() && c->probeExtra(name, scratch)) return c.get();
  return nullptr;
}

// Narrows a value read for `seg` to its element when the segment has an index.
bool element(json& value, const Segment& seg, const std::string& type, std::string& error) {
  if (!seg.index) return true;
  if (!value.is_array() || *seg.index >= value.size())
    return error = type + "." + seg.name + ": index out of range", false;
  // Copies the element out first, since it lives inside the array being replaced.
  value = json(value[*seg.index]);
  return true;
}

// Reads one member; when more segments follow, `next` is where a reference leads.
bool readMember(Target t, const Segment& seg, bool last, json& out, Target& next,
                std::string& error) {
  // An object tries its built-ins and then its components; a component tries `enabled`, its
  // fields, its extra probes and last its object's built-ins. The first that answers hides the
  // rest.
  Component* c = t.component;
  if (!c && t.object) {
    json builtin;
    // A built-in answers only without an index; with one, the name is looked for among the
    // components.
    if (objectBuiltin(*t.object, seg.name, builtin) && !seg.index) return out = builtin, true;
    c = componentAnswering(*t.object, seg.name);
    if (!c) return error = t.object->path() + " has nothing called \"" + seg.name + "\"", false;
  }
  // A plain value such as a built-in leaves `next` empty, so "/Boat.active.x" stops here at "x".
  if (!c) return error = "reference is empty before \"" + seg.name + "\"", false;
  // A type with a field of its own called "enabled" keeps it; otherwise the name means the
  // component's switch.
  if (seg.name == "enabled" && !fieldOf(*c, "enabled")) return out = c->enabled(), true;
  const FieldInfo* f = fieldOf(*c, seg.name);
  if (!f) {
    if (c->probeExtra(seg.name, out)) return element(out, seg, c->type().name, error);
    // A component reference also stands for its object: GameManager.panel.active.
    if (objectBuiltin(c->gameObject(), seg.name, out)) return true;
    return error = c->type().name + " has no field \"" + seg.name + "\"", false;
  }
  // A reference is followed only when more segments come after it. As the last segment it is
  // written out as a value like any other field.
  if (!last && f->follow) {
    std::optional<RefTarget> r = f->follow(*c, seg.index);
    if (!r) return error = c->type().name + "." + seg.name + ": index out of range", false;
    // The component may be null here, for a reference to a bare object; a missing object is what
    // counts as an empty reference.
    next = {r->object, r->component};
    if (!next.object) return error = c->type().name + "." + seg.name + " is empty", false;
    return true;
  }
  out = f->write(*c);
  if (!element(out, seg, c->type().name, error)) return false;
  // Reached with segments left only when the field cannot be followed.
  if (!last) return error = c->type().name + "." + seg.name + " is not a reference", false;
  return true;
}

// The named component of an object; "Collider" names whichever collider it has, whatever its
// shape.
Component* componentOfType(GameObject& o, const std::string& type) {
  // An exact type name comes first; the cast below then finds a collider of whatever derived type.
  if (Component* c = o.getComponent(type)) return c;
  if (type != "Collider") return nullptr;
  for (auto& c : o.components())
    if (!c->destroyed() && dynamic_cast<Collider*>(c.get())) return c.get();
  return nullptr;
}

// Splits a probe into where it starts and the member chain after it.
bool locate(Runtime& rt, const std::string& probe, Target& start, std::string& members,
            std::string& error) {
  // Three forms: "/Sea/Boat.position" by path, "tag:Player.active" by tag, and a bare type name,
  // as in "GameManager.score", for a component running anywhere in the scene. After a path or tag,
  // a colon picks a component, as in "/Sea/Boat:Hull.speed".
  if (probe.starts_with("/") || probe.starts_with("tag:")) {
    bool byTag = probe.starts_with("tag:");
    size_t from = byTag ? 4 : probe.rfind('/');
    // The search starts at the last slash, so dots and colons in parents' names do not cut the
    // path, and for a tag it starts past the prefix's own colon. In "/Sea/Boat:Hull.speed" the cut
    // is at 9: the object is "/Sea/Boat" and "Hull.speed" remains.
    size_t cut = probe.find_first_of(".:", from);
    std::string where = probe.substr(byTag ? 4 : 0, cut == std::string::npos ? cut : cut - (byTag ? 4 : 0));
    start.object = byTag ? rt.findWithTag(where) : rt.find(where);
    if (!start.object) return error = byTag ? "no active object tagged \"" + where + "\"" : "no object \"" + where + "\"", false;
    if (cut == std::string::npos) return error = "\"" + probe + "\" names an object, not a value", false;
    members = probe.substr(cut + 1);
    if (probe[cut] == ':') {
      // What remains splits once more: "Hull" becomes the component and "speed" the members.
      size_t dot = members.find('.');
      std::string type = members.substr(0, dot);
      start.component = componentOfType(*start.object, type);
      if (!start.component) return error = where + " has no " + type, false;
      if (dot == std::string::npos) return error = "\"" + probe + "\" names a component, not a value", false;
      members = members.substr(dot + 1);
    }
    return true;
  }
  size_t dot = probe.find('.');
  if (dot == std::string::npos) return error = "unknown probe \"" + probe + "\"", false;
  std::string type = probe.substr(0, dot);
  // Tells a name that is no registered type from a known type that has no component in the scene
  // now; the two get different messages.
  if (!TypeRegistry::find(type)) return error = "unknown probe \"" + probe + "\"", false;
  start.component = rt.findComponent(type);
  if (!start.component) return error = "no running " + type + " in the scene", false;
  start.object = &start.component->gameObject();
  members = probe.substr(dot + 1);
  return true;
}

// What waits in the scheduler: delayed calls by name and due time, routines by name and owner.
json pendingCalls(Runtime& rt) {
  json out = json::array();
  for (const Scheduler::PendingCall& c : rt.scheduler().pendingList()) {
    json call{{"name", c.op}, {"type", c.target->type().name}, {"on", c.target->gameObject().path()},
              {"due", c.due}};
    // A negative interval adds no "every", so its presence marks a call that repeats.
    if (c.interval >= 0) call["every"] = c.interval;
    out.push_back(std::move(call));
  }
  return out;
}

json liveRoutines(Runtime& rt) {
  json out = json::array();
  for (const Scheduler::LiveRoutine& r : rt.scheduler().routineList())
    out.push_back({{"name", r.name}, {"type", r.owner->type().name}, {"on", r.owner->gameObject().path()}});
  return out;
}

// The collision matrix as the pairs of layers that do not collide, [a, b] with a <= b, in order.
json ignoredLayerPairs(Runtime& rt) {
  json out = json::array();
  const PhysicsWorld* world = rt.service<PhysicsWorld>();
  if (!world) return out;  // no world yet: every layer still collides with every other
  // Starting b at a visits each pair once and includes a layer against itself: 528 pairs for 32
  // layers.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b)
      if (world->GetIgnoreLayerCollision(a, b)) out.push_back({a, b});
  return out;
}

// Fixed names come before the services, so a service cannot take one over. `handled` goes false
// only when nobody answered, which lets readProbe() go on to objects and components.
bool readRuntimeProbe(Runtime& rt, const std::string& probe, json& out, bool& handled) {
  handled = true;
  if (probe == "time.scale") return out = rt.time().timeScale(), true;
  if (probe == "time.clock") return out = rt.time().clock(), true;
  if (probe == "time.frame") return out = rt.time().frame(), true;
  if (probe == "scene.name") return out = rt.activeScene().name(), true;
  if (probe == "scene.index") return out = rt.activeScene().buildIndex(), true;
  if (probe == "log") return out = rt.log().lines(), true;
  if (probe == "layout") return out = layoutProbe(rt), true;
  if (probe == "scheduler.pending") return out = pendingCalls(rt), true;
  if (probe == "scheduler.routines") return out = liveRoutines(rt), true;
  if (probe == "physics.layers") return out = ignoredLayerPairs(rt), true;
  if (probe.starts_with("store.")) {
    std::string key = probe.substr(6);
    // Text wins over a number under the same key, and a key with neither reads as 0, not as an
    // error.
    if (auto text = rt.store().getText(key)) return out = *text, true;
    return out = rt.store().getInt(key, 0), true;
  }
  for (auto& s : rt.services())
    if (s->probe(probe, out)) return true;
  handled = false;
  return false;
}
}  // namespace

// For "GameManager.panel.active", locate() starts at the component, the first step follows `panel`
// and the second reads `active` there. On failure `out` may hold a value from a step on the way.
bool readProbe(Runtime& rt, const std::string& probe, json& out, std::string& error) {
  bool handled = false;
  if (readRuntimeProbe(rt, probe, out, handled) || handled) return true;
  Target t;
  std::string members;
  if (!locate(rt, probe, t, members, error)) return false;
  std::vector<Segment> segs;
  if (!splitMembers(members, segs, error)) return false;
  for (size_t i = 0; i < segs.size(); ++i) {
    Target next;
    if (!readMember(t, segs[i], i + 1 == segs.size(), out, next, error)) return false;
    t = next;
  }
  return true;
}

namespace {
// `handled` separates two kinds of false: not a built-in, so the caller looks further, and a
// built-in given a bad value, with the message in `error`.
bool writeObjectBuiltin(GameObject& o, const std::string& name, const json& value,
                        std::string& error, bool& handled) {
  handled = true;
  Vec3 v;
  // Both names go to setActive() when written, though reading them gives two different answers.
  if (name == "active" || name == "activeSelf") {
    if (!value.is_boolean()) return error = name + " takes true or false", false;
    o.setActive(value.get<bool>());
    return true;
  }
  if (name == "tag") {
    if (!value.is_string() || value.get<std::string>().empty()) return error = "tag takes a tag name", false;
    o.setTag(value.get<std::string>());
    return true;
  }
  if (name == "position" || name == "localPosition" || name == "rotation") {
    // Reads all three numbers before the transform is touched, so a bad value moves nothing.
    if (!codec::readFloats(value, &v[0], 3, error)) return false;
    if (name == "position") o.transform().setPosition(v);
    if (name == "localPosition") o.transform().setLocalPosition(v);
    if (name == "rotation") o.transform().setEulerAngles(v);
    return true;
  }
  // Names that can be read but not set here, such as "scale" or "layer", end up here too and are
  // then looked for among the components.
  handled = false;
  return false;
}
}  // namespace

// Hand in an empty `error`: some branches tell success from refusal by whether it is still empty.
bool writeProbe(Runtime& rt, const std::string& probe, const json& value, std::string& error) {
  if (probe == "time.scale") {
    if (!value.is_number()) return error = "time.scale takes a number", false;
    rt.time().setTimeScale(value.get<float>());
    return true;
  }
  if (probe == "time.clock") {
    // The negated comparison also refuses NaN, which fails every comparison; infinity needs the
    // separate check.
    if (!value.is_number() || !(value.get<double>() >= 0) || !std::isfinite(value.get<double>()))
      return error = "time.clock takes seconds, 0 or more", false;
    rt.time().setClock(value.get<double>());
    return true;
  }
  for (auto& service : rt.services()) {
    // True means the service owns the name, not that it took the value; a refusal shows in the
    // message.
    if (service->setProbe(probe, value, error)) return error.empty();
  }
  if (probe.starts_with("store.")) {
    std::string key = probe.substr(6);
    if (value.is_string()) return rt.store().setText(key, value.get<std::string>()), true;
    int64_t n;
    // The range is checked on 64 bits before the cast, so 3000000000 is refused instead of
    // wrapping to a negative number.
    if (!codec::readInteger(value, n, error) || n < INT32_MIN || n > INT32_MAX)
      return error = "store values are 32-bit integers or texts", false;
    rt.store().setInt(key, int32_t(n));
    return true;
  }
  Target t;
  std::string members;
  if (!locate(rt, probe, t, members, error)) return false;
  std::vector<Segment> segs;
  if (!splitMembers(members, segs, error)) return false;
  // Follow references up to the last member.
  for (size_t i = 0; i + 1 < segs.size(); ++i) {
    json ignored;
    Target next;
    // Passing false for `last` makes a reference field be followed, not read as a value; what it
    // reads on the way is dropped.
    if (!readMember(t, segs[i], false, ignored, next, error)) return false;
    t = next;
  }
  const Segment& last = segs.back();
  Component* c = t.component;
  if (!c) {
    bool handled = false;
    // A built-in that refuses its value ends the write here, so a component's field of the same
    // name does not receive it instead.
    if (!last.index && (writeObjectBuiltin(*t.object, last.name, value, error, handled) || handled))
      return error.empty();
    c = componentAnswering(*t.object, last.name);
    if (!c) return error = t.object->path() + " has nothing called \"" + last.name + "\"", false;
  }
  if (last.name == "enabled" && !fieldOf(*c, "enabled")) {
    if (!value.is_boolean()) return error = "enabled takes true or false", false;
    c->setEnabled(value.get<bool>());
    return true;
  }
  const FieldInfo* f = fieldOf(*c, last.name);
  if (!f) {
    // Only a name with no field reaches this, the same precedence as in reading.
    if (c->setExtra(last.name, value)) return true;
    return error = c->type().name + " has no field \"" + last.name + "\"", false;
  }
  json whole = value;
  // Fields are written whole, so one element is set by reading the array, replacing it and writing
  // all back: [1, 2, 3] with index 1 and value 9 becomes [1, 9, 3]. An index equal to the size is
  // refused, so this cannot lengthen an array.
  if (last.index) {
    whole = f->write(*c);
    if (!whole.is_array() || *last.index >= whole.size())
      return error = c->type().name + "." + last.name + ": index out of range", false;
    whole[*last.index] = value;
  }
  LiveRefs refs(rt);
  if (!f->read(*c, whole, refs, error)) {
    // The reader's message does not have to say which field it was about; the prefix adds the type
    // and the name.
    error = c->type().name + "." + last.name + ": " + error;
    return false;
  }
  return true;
}

}  // namespace rp
