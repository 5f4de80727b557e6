#pragma once
// A template file (a boat, the HUD, an opponent) that a component may instantiate later.
// Scene files write it as {"template": "templates/boat_0.json"}.
#include <string>

namespace rp {

struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

}  // namespace rp
