#pragma once
// A fingerprint of what a frame shows, so a screen where nothing changed (a paused race, a menu
// at rest) need not be drawn again: the display keeps the last picture, and the cores rest.
// Names, counts and the HUD's quads must match exactly; positions, colours and the like may
// differ by rounding (a game that turns an object by zero degrees each frame while paused
// leaves its matrix a few bits off), since that changes no pixel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rp {

struct SceneItems;
struct ViewParams;

class FrameSignature {
 public:
  void clear();
  // Matched exactly.
  void add(const void* bytes, size_t size);
  template <typename T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  void add(const std::string& text) { add(text.data(), text.size()), add(text.size()); }
  // Matched within rounding.
  void addValues(const float* values, size_t count);
  template <typename T>
  void addValues(const T& value) {
    static_assert(sizeof(T) % sizeof(float) == 0);
    addValues(reinterpret_cast<const float*>(&value), sizeof(T) / sizeof(float));
  }

  // The same picture as `other` would show.
  bool matches(const FrameSignature& other) const;

 private:
  uint64_t hash_ = kFnvStart;
  std::vector<float> values_;
  static constexpr uint64_t kFnvStart = 14695981039346656037ull;
};

// Everything the 3-D pass draws from but the view: the light, and each mesh, particle and map.
void addScene(FrameSignature& signature, const SceneItems& items, Vec2 window);
// Where the view stands and looks.
void addView(FrameSignature& signature, const ViewParams& view);

}  // namespace rp
