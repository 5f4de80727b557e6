#pragma once
// Draws a mesh on its object with this object's own material: every renderer holds its own copy
// of the material values, so scrolling one river's texture never moves another's.
//   mesh               a procedural mesh name or an .obj path under the content folder
//   color              multiplies the texture and the mesh's own part colours; alpha < 1 or
//                      `transparent` blends it over what is behind
//   mainTexture        a procedural texture name or a .png path; empty is plain white
//   mainTextureOffset  added to the texture coordinates (what scrolling water moves)
//   mainTextureScale   how often the texture repeats across the mesh
//   shader             "lit" (default), "water", or "unlit"
#include <string>

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

class MeshRenderer : public Component {
  RP_COMPONENT(MeshRenderer)

 public:
  std::string mesh = "box";
  Color color{1, 1, 1, 1};
  std::string mainTexture;
  Vec2 mainTextureOffset{0};
  Vec2 mainTextureScale{1};
  bool transparent = false;
  std::string shader = "lit";

  bool blends() const { return transparent || color.a < 0.999f; }
};

}  // namespace rp
