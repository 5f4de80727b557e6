#pragma once
// Reflection: each component type declares its surface once, and scene files, buttons, delayed
// calls, routines and scenarios all go through that one declaration.
//
//   class boat : public Component {
//     RP_COMPONENT(boat)
//    public:
//     float v = 0;
//     void moveplayertrue();
//   };
//
//   // boat.cpp
//   RP_REGISTER(boat)
//   void boat::reflect(Reflect<boat>& r) {
//     r.field("v", &boat::v).op("moveplayertrue", &boat::moveplayertrue);
//   }
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/call_arg.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace rp {

struct FieldInfo {
  std::string name;
  const char* kind = "";
  std::function<bool(Component&, const json&, RefContext&, std::string&)> read;
  std::function<json(const Component&)> write;
  // Only for reference fields (and lists of them): what the value points at.
  std::function<std::optional<RefTarget>(const Component&, std::optional<size_t>)> follow;
  // Only for fields of plain numbers (a number, a list of 2 to 4 numbers): where the numbers
  // are, for an animator that sets them every frame without going through JSON.
  std::function<float*(Component&)> numbers;
};

struct OperationInfo {
  std::string name;
  const char* argKind = "";  // "" when it takes no argument
  std::function<bool(Component&, const CallArg&, std::string&)> invoke;
};

struct RoutineInfo {
  std::string name;
  const char* argKind = "";
  std::function<Routine(Component&, const CallArg&, std::string&)> start;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<RoutineInfo> routines;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
  const RoutineInfo* routine(std::string_view n) const;
};

// Every registered component type, by name. Filled during static initialisation and read-only
// afterwards.
class TypeRegistry {
 public:
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
  template <class T>
  static const TypeInfo& define(const char* name);

 private:
  static void add(TypeInfo* info);
};

// Converts a call's argument to an operation's parameter type.
template <class A, class = void>
struct ArgCodec;

template <class A>
struct ArgCodec<A, std::enable_if_t<std::is_arithmetic_v<A> || std::is_same_v<A, std::string>>> {
  static constexpr const char* kind = FieldCodec<A>::kind;
  static bool read(const CallArg& arg, A& out, std::string& error);
};

template <>
struct ArgCodec<GameObject*> {
  static constexpr const char* kind = "object";
  static bool read(const CallArg& arg, GameObject*& out, std::string& error) {
    if (!arg.object && !arg.value.is_null()) return error = "expected an object", false;
    return out = arg.object, true;
  }
};

namespace detail {
// Values for operations: scenarios and buttons hand them over as JSON.
class NoRefs : public RefContext {
 public:
  GameObject* resolve(const json&, std::string& error) override {
    error = "references are not allowed here";
    return nullptr;
  }
};
}  // namespace detail

template <class A>
bool ArgCodec<A, std::enable_if_t<std::is_arithmetic_v<A> || std::is_same_v<A, std::string>>>::read(
    const CallArg& arg, A& out, std::string& error) {
  detail::NoRefs none;
  if (arg.value.is_null()) {
    // Appended piece by piece: g++ 12 warns wrongly about the bounds of a chained operator+.
    error = "expected a ";
    error += kind;
    error += " argument";
    return false;
  }
  return FieldCodec<A>::read(arg.value, out, none, error);
}

template <class T>
class Reflect {
 public:
  explicit Reflect(TypeInfo& info) : info_(info) {}

  template <class M, class B>
  Reflect& field(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "field of another type");
    using Codec = FieldCodec<M>;
    FieldInfo f;
    f.name = name;
    f.kind = Codec::kind;
    f.read = [member](Component& c, const json& j, RefContext& ctx, std::string& e) {
      return Codec::read(j, static_cast<T&>(c).*member, ctx, e);
    };
    f.write = [member](const Component& c) { return Codec::write(static_cast<const T&>(c).*member); };
    f.follow = follower(member);
    if constexpr (std::is_same_v<M, float>) {
      f.numbers = [member](Component& c) { return &(static_cast<T&>(c).*member); };
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> ||
                         std::is_same_v<M, Vec4>) {
      f.numbers = [member](Component& c) { return &(static_cast<T&>(c).*member).x; };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class B>
  Reflect& op(const char* name, R (B::*fn)()) {
    static_assert(std::is_base_of_v<B, T>, "operation of another type");
    info_.operations.push_back({name, "", [fn](Component& c, const CallArg&, std::string&) {
                                  (static_cast<T&>(c).*fn)();
                                  return true;
                                }});
    return *this;
  }

  template <class R, class B, class A>
  Reflect& op(const char* name, R (B::*fn)(A)) {
    static_assert(std::is_base_of_v<B, T>, "operation of another type");
    using Arg = std::remove_cvref_t<A>;
    info_.operations.push_back(
        {name, ArgCodec<Arg>::kind, [fn](Component& c, const CallArg& a, std::string& e) {
           Arg value{};
           if (!ArgCodec<Arg>::read(a, value, e)) return false;
           (static_cast<T&>(c).*fn)(value);
           return true;
         }});
    return *this;
  }

  template <class B>
  Reflect& routine(const char* name, Routine (B::*fn)()) {
    static_assert(std::is_base_of_v<B, T>, "routine of another type");
    info_.routines.push_back({name, "", [fn](Component& c, const CallArg&, std::string&) {
                                return (static_cast<T&>(c).*fn)();
                              }});
    return *this;
  }

  template <class B, class A>
  Reflect& routine(const char* name, Routine (B::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.routines.push_back(
        {name, ArgCodec<Arg>::kind, [fn](Component& c, const CallArg& a, std::string& e) {
           Arg value{};
           if (!ArgCodec<Arg>::read(a, value, e)) return Routine{};
           return (static_cast<T&>(c).*fn)(value);
         }});
    return *this;
  }

 private:
  template <class M, class B>
  static auto follower(M B::*member)
      -> std::function<std::optional<RefTarget>(const Component&, std::optional<size_t>)> {
    if constexpr (IsReference<M>::value) {
      return [member](const Component& c, std::optional<size_t>) -> std::optional<RefTarget> {
        return FieldCodec<M>::target(static_cast<const T&>(c).*member);
      };
    } else if constexpr (requires { typename M::value_type; } &&
                         !std::is_same_v<M, std::string>) {
      using E = typename M::value_type;
      if constexpr (IsReference<E>::value) {
        return [member](const Component& c, std::optional<size_t> i) -> std::optional<RefTarget> {
          const M& list = static_cast<const T&>(c).*member;
          if (!i || *i >= list.size()) return std::nullopt;
          return FieldCodec<E>::target(list[*i]);
        };
      }
    }
    return {};
  }

  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeRegistry::define(const char* name) {
  static TypeInfo info;  // one per component type
  info.name = name;
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  Reflect<T> r(info);
  T::reflect(r);
  add(&info);
  return info;
}

template <class T>
json FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::write(const T* v) {
  return v ? codec::writeObject(&v->gameObject()) : json();
}
template <class T>
RefTarget FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::target(T* v) {
  return v ? RefTarget{&v->gameObject(), v} : RefTarget{};
}

}  // namespace rp

// Declares a component type's reflected surface; goes first in the class body.
#define RP_COMPONENT(T)                                                       \
 public:                                                                      \
  static const ::rp::TypeInfo& staticType();                                  \
  const ::rp::TypeInfo& type() const override { return staticType(); }        \
  static void reflect(::rp::Reflect<T>& r);                                   \
                                                                              \
 private:

// Registers a component type under its class name; one line in its source file.
#define RP_REGISTER(T)                                                        \
  const ::rp::TypeInfo& T::staticType() {                                     \
    static const ::rp::TypeInfo& info = ::rp::TypeRegistry::define<T>(#T);    \
    return info;                                                              \
  }                                                                           \
  [[maybe_unused]] static const bool rp_registered_##T = (T::staticType(), true);
