#pragma once
// Draws the 3-D part of a view: the opaque meshes, grouped into one instanced draw per mesh and
// look, smallest first, then the sky gradient where they left the background, then the blended meshes from far
// to near. Meshes outside the view are skipped before any GL call.
#include <string>
#include <vector>

#include "engine/render/mesh_library.h"
#include "engine/render/scene_view.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_library.h"

namespace rp {

struct RenderStats {
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int particles = 0;
  int widgets = 0;
};

class SceneRenderer {
 public:
  SceneRenderer(MeshLibrary& meshes, TextureLibrary& textures)
      : meshes_(meshes), textures_(textures) {}
  ~SceneRenderer();

  bool init(std::string& error);
  void drawMeshes(const ViewParams& view, const SceneItems& items, RenderStats& stats);

 private:
  struct Item {
    const GpuMesh* mesh;
    GpuMesh::Instance instance;
    float distance;  // from the eye, for the blended pass
    int program;     // 0 lit, 1 water, 2 unlit
    GLuint texture;
    bool mirrored;
    float radius;  // of the bounding sphere in the world
  };
  // Items [first, end) of the opaque list, drawn as one instanced call.
  struct Run {
    size_t first, end;
    float radius;  // the largest of its items'
  };
  static bool sameRun(const Item& a, const Item& b) {
    return a.mesh == b.mesh && a.program == b.program && a.texture == b.texture &&
           a.mirrored == b.mirrored;
  }
  void drawSky(const ViewParams& view, const Lighting& lighting);
  void collect(const ViewParams& view, const SceneItems& items, RenderStats& stats);
  void orderRunsSmallestFirst();
  void setFrameUniforms(ShaderProgram& p, const ViewParams& view, const Lighting& l, int kind);
  void drawItems(const std::vector<Item>& list, const ViewParams& view, const Lighting& l);

  MeshLibrary& meshes_;
  TextureLibrary& textures_;
  ShaderProgram lit_, water_, sky_;
  GLuint skyVao_ = 0, instanceBuffer_ = 0, rippleSampler_ = 0;
  std::vector<GpuMesh::Instance> instances_;
  std::vector<Item> opaque_, blended_, ordered_;
  std::vector<Run> runs_;
};

}  // namespace rp
