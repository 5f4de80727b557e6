#pragma once
// Field codecs for enums that scene files write by name ("MiddleCenter", "LeftToRight"); a plain
// integer in range is accepted too. Probes report the name.
#include <array>
#include <string>

#include "engine/core/field_codec.h"

namespace rp {

template <class E, size_t N>
struct NamedEnumCodec {
  static constexpr const char* kind = "name";
  static bool read(const json& j, E& v, const std::array<const char*, N>& names, std::string& e) {
    if (j.is_string()) {
      for (size_t i = 0; i < N; ++i)
        if (j.get<std::string>() == names[i]) return v = E(i), true;
    } else if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < int64_t(N)) {
      return v = E(j.get<int64_t>()), true;
    }
    e = "expected one of";
    for (size_t i = 0; i < N; ++i) e += std::string(i ? ", \"" : " \"") + names[i] + "\"";
    return false;
  }
  static json write(E v, const std::array<const char*, N>& names) {
    size_t i = size_t(v);
    return i < N ? json(names[i]) : json(int64_t(v));
  }
};

// Declares FieldCodec<E> from a list of names in the enum's order.
#define RP_NAMED_ENUM_CODEC(E, ...)                                      \
  template <>                                                            \
  struct FieldCodec<E> {                                                 \
    static constexpr std::array kNames{__VA_ARGS__};                     \
    using Base = NamedEnumCodec<E, kNames.size()>;                       \
    static constexpr const char* kind = Base::kind;                      \
    static bool read(const json& j, E& v, RefContext&, std::string& e) { \
      return Base::read(j, v, kNames, e);                                \
    }                                                                    \
    static json write(E v) { return Base::write(v, kNames); }            \
  };

}  // namespace rp
