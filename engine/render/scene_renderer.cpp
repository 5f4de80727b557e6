#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_sources.h"

namespace rp {

SceneRenderer::~SceneRenderer() {
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (rippleSampler_) glDeleteSamplers(1, &rippleSampler_);
}

bool SceneRenderer::init(std::string& error) {
  if (!lit_.build("lit", shaders::kMeshVertex, shaders::kLitFragment, error)) return false;
  if (!water_.build("water", shaders::kMeshVertex, shaders::kWaterFragment, error)) return false;
  if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &instanceBuffer_);
  // The water reads its ripples over much of the screen; from the nearer mip level alone a read
  // costs half of a blend of two, and the moving, twice-layered ripples hide the step between
  // levels.
  glGenSamplers(1, &rippleSampler_);
  glSamplerParameteri(rippleSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(rippleSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(rippleSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(rippleSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}

void SceneRenderer::drawSky(const ViewParams& view, const Lighting& l) {
  // Only where no mesh has drawn: the sky sits exactly on the far plane.
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  sky_.use();
  sky_.set("uInverseViewProj", glm::inverse(view.viewProjection));
  sky_.set("uSkyTop", l.skyTop);
  sky_.set("uSkyHorizon", l.skyHorizon);
  sky_.set("uGround", l.fogColor * 0.8f);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::collect(const ViewParams& view, const SceneItems& items, RenderStats& stats) {
  opaque_.clear();
  blended_.clear();
  Frustum frustum(view.viewProjection);
  for (MeshRenderer* r : items.meshes) {
    const GpuMesh& mesh = meshes_.get(r->mesh);
    const Transform& t = r->transform();
    Mat4 model = t.localToWorld();
    Vec3 scale = glm::abs(t.lossyScale());
    Vec3 center = Vec3(model * Vec4(mesh.bounds().center, 1));
    float radius = mesh.bounds().radius * std::max({scale.x, scale.y, scale.z});
    // Past the end of the fog a mesh is the fog's colour all over: not worth its vertices.
    float far = items.lighting.fogRange.y + radius;
    if (!frustum.sees(center, radius) ||
        glm::dot(center - view.eye, center - view.eye) > far * far) {
      ++stats.meshesCulled;
      continue;
    }
    int program = r->shader == "water" ? 1 : r->shader == "unlit" ? 2 : 0;
    GLuint texture = program == 1 ? textures_.rippleLayers(r->mainTexture.empty() ? "water"
                                                                                : r->mainTexture)
                     : textures_.get(r->mainTexture.empty() ? "white" : r->mainTexture);
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    GpuMesh::Instance instance{model,
                               {Vec4(normal[0], 0), Vec4(normal[1], 0), Vec4(normal[2], 0)},
                               Vec4(r->color.r, r->color.g, r->color.b, r->color.a),
                               Vec4(r->mainTextureScale, r->mainTextureOffset)};
    Item item{&mesh,   instance, glm::length(center - view.eye),
              program, texture,  glm::determinant(glm::mat3(model)) < 0,
              radius};
    (r->blends() ? blended_ : opaque_).push_back(item);
  }
  // Runs of one mesh with one look become single instanced draws.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.program != b.program) return a.program < b.program;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.mirrored < b.mirrored;
  });
  orderRunsSmallestFirst();
  std::sort(blended_.begin(), blended_.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  stats.meshesDrawn += int(opaque_.size() + blended_.size());
}

// A pixel that a mesh drawn earlier already covers nearer is not shaded again, so the opaque runs
// go from the smallest mesh to the largest: boats, trees and banks first, then the water, then the
// ground under it all. Drawn the other way the ground was shaded under the whole river and the
// water under the banks: a sixth of a race frame on a software rasteriser.
void SceneRenderer::orderRunsSmallestFirst() {
  runs_.clear();
  for (size_t first = 0; first < opaque_.size();) {
    Run run{first, first + 1, opaque_[first].radius};
    while (run.end < opaque_.size() && sameRun(opaque_[first], opaque_[run.end]))
      run.radius = std::max(run.radius, opaque_[run.end++].radius);
    runs_.push_back(run);
    first = run.end;
  }
  std::stable_sort(runs_.begin(), runs_.end(),
                   [](const Run& a, const Run& b) { return a.radius < b.radius; });
  ordered_.clear();
  for (const Run& run : runs_)
    ordered_.insert(ordered_.end(), opaque_.begin() + std::ptrdiff_t(run.first),
                    opaque_.begin() + std::ptrdiff_t(run.end));
  opaque_.swap(ordered_);
}

void SceneRenderer::setFrameUniforms(ShaderProgram& p, const ViewParams& view, const Lighting& l,
                                     int kind) {
  p.use();
  p.set("uViewProj", view.viewProjection);
  p.set("uCameraPosition", view.eye);
  p.set("uLightDirection", glm::normalize(l.lightDirection));
  // Unlit surfaces take their colour as it is: full ambient, no sun.
  p.set("uLightColor", kind == 2 ? Vec3(0) : l.lightColor);
  p.set("uAmbient", kind == 2 ? Vec3(1) : l.ambient);
  p.set("uFogColor", l.fogColor);
  p.set("uFogRange", l.fogRange);
  p.set("uTexture", 0);
  if (kind == 1) p.set("uSkyColor", l.skyHorizon);
}

void SceneRenderer::drawItems(const std::vector<Item>& list, const ViewParams& view,
                              const Lighting& l) {
  if (list.empty()) return;
  instances_.clear();
  for (const Item& it : list) instances_.push_back(it.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(GpuMesh::Instance)),
               instances_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  int current = -1;
  for (size_t first = 0; first < list.size();) {
    size_t end = first + 1;
    while (end < list.size() && sameRun(list[first], list[end])) ++end;
    const Item& it = list[first];
    if (it.program != current)
      setFrameUniforms(it.program == 1 ? water_ : lit_, view, l, current = it.program);
    glBindTexture(GL_TEXTURE_2D, it.texture);
    glBindSampler(0, it.program == 1 ? rippleSampler_ : 0);
    // A mirrored object winds the other way round.
    glFrontFace(it.mirrored ? GL_CCW : GL_CW);
    it.mesh->drawInstances(instanceBuffer_, first, GLsizei(end - first));
    first = end;
  }
  glFrontFace(GL_CW);
  glBindSampler(0, 0);
}

void SceneRenderer::drawMeshes(const ViewParams& view, const SceneItems& items,
                               RenderStats& stats) {
  collect(view, items, stats);
  // The game's axes turn GL's view space into a mirror image, so outward faces wind clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  drawItems(opaque_, view, items.lighting);
  glDisable(GL_CULL_FACE);
  if (view.sky) drawSky(view, items.lighting);
  glEnable(GL_CULL_FACE);
  if (!blended_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(blended_, view, items.lighting);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
}

}  // namespace rp
