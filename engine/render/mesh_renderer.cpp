/*
 * Registers the mesh component and ties its seven mesh and material fields to the names under
 * which reflection knows them, for reading and writing.
 */
#include "engine/render/mesh_renderer.h"

namespace rp {

RP_REGISTER(MeshRenderer)

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
  r.field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("mainTexture", &MeshRenderer::mainTexture)
      .field("mainTextureOffset", &MeshRenderer::mainTextureOffset)
      .field("mainTextureScale", &MeshRenderer::mainTextureScale)
      .field("transparent", &MeshRenderer::transparent)
      .field("shader", &MeshRenderer::shader);
}

}  // namespace rp
