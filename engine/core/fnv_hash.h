#pragma once
// FNV-1a over 64 bits: a quick fingerprint of bytes, for checksums and content hashes that only
// need to tell files apart, never to resist tampering.
#include <cstddef>
#include <cstdint>

namespace rp {

inline constexpr uint64_t kFnvOffset = 14695981039346656037ull;
inline constexpr uint64_t kFnvPrime = 1099511628211ull;

inline uint64_t fnvAdd(uint64_t hash, const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) hash = (hash ^ uint8_t(bytes[i])) * kFnvPrime;
  return hash;
}

}  // namespace rp
