/*
 * Tells PNG paths from shape names and validates sprite names as they are read from JSON.
 */
#include "engine/ui/sprite_ref.h"

#include <cctype>

#include "engine/ui/sprite_shapes.h"

namespace rp {

bool SpriteRef::isFile() const {
  // At least one character must precede the extension, so ".png" alone is no file; "a.PNG" is.
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// Null resets to the empty sprite. On an error v keeps its old value.
bool FieldCodec<SpriteRef>::read(const json& j, SpriteRef& v, RefContext&, std::string& e) {
  if (j.is_null()) return v = {}, true;
  if (!j.is_string()) return e = "expected a sprite name", false;
  SpriteRef s{j.get<std::string>()};
  if (!s.empty() && !s.isFile() && !proceduralSprite(s.name)) {
    e = "unknown sprite \"" + s.name + "\": expected a .png path or one of";
    const auto& names = proceduralSpriteNames();
    for (size_t i = 0; i < names.size(); ++i) e += std::string(i ? ", " : " ") + names[i];
    return false;
  }
  v = std::move(s);
  return true;
}

}  // namespace rp
