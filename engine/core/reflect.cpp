/*
 * Keeps one process-wide map from type name to TypeInfo, filled by add and read by find and all,
 * and searches a type's own member lists by name.
 */
#include "engine/core/reflect.h"

#include <algorithm>
#include <map>

namespace rp {
namespace {
// Built on first call, so it is ready even for an add made during static initialisation.
std::map<std::string, TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, TypeInfo*, std::less<>> types;
  return types;
}

template <class List>
auto* byName(const List& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.name == name; });
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const { return byName(fields, n); }
const OperationInfo* TypeInfo::operation(std::string_view n) const {
  return byName(operations, n);
}
const RoutineInfo* TypeInfo::routine(std::string_view n) const { return byName(routines, n); }

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : registry()) out.push_back(info);
  return out;
}

// Stores the pointer alone, so the TypeInfo must outlive its use; a later type of the same name
// replaces it.
void TypeRegistry::add(TypeInfo* info) { registry()[info->name] = info; }

}  // namespace rp
