/*
 * Builds the procedural meshes and textures by name and checks their geometry and texels directly,
 * without a window or GL. Two tests walk the full lists of names, so a newly listed mesh or
 * texture is checked for winding or seams with no change here. The others pin the sizes of the
 * unit shapes and the refusal of unknown names.
 */
#include "engine/render/procedural_meshes.h"

#include <gtest/gtest.h>

#include "engine/render/texture_images.h"

namespace rp {
namespace {

// Every procedural mesh is drawn with back faces culled, so each triangle's winding must agree
// with its vertices' normals, or the mesh shows inside out.
TEST(ProceduralMeshes, EveryNameBuildsAMeshWhoseWindingAgreesWithItsNormals) {
  for (const std::string& name : proceduralMeshNames()) {
    MeshData m;
    ASSERT_TRUE(buildProceduralMesh(name, m)) << name;
    ASSERT_FALSE(m.empty()) << name;
    int agree = 0, disagree = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                   &c = m.vertices[m.indices[i + 2]];
      // The cross product points to the side from which the corners run counter-clockwise, and its
      // length is twice the triangle's area. A triangle with no area has no direction to compare,
      // so it is passed over.
      Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-7f) continue;  // the poles of revolved shapes
      (glm::dot(face, a.normal + b.normal + c.normal) > 0 ? agree : disagree)++;
    }
    EXPECT_EQ(disagree, 0) << name << " has " << disagree << " of " << agree + disagree
                           << " triangles inside out";
    for (uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size()) << name;
  }
}

struct SizeCase {
  const char* name;
  Vec3 extent;  // full size along each axis
};

TEST(ProceduralMeshes, UnitShapesHaveTheirDocumentedSizes) {
  // The capsule is twice as tall as it is wide, and the plane is flat, so its y extent is 0.
  const SizeCase cases[] = {{"box", {1, 1, 1}},     {"sphere", {1, 1, 1}},  {"cylinder", {1, 1, 1}},
                            {"capsule", {1, 2, 1}}, {"plane", {10, 0, 10}}, {"cone", {1, 1, 1}}};
  for (const SizeCase& c : cases) {
    MeshData m;
    ASSERT_TRUE(buildProceduralMesh(c.name, m));
    // The bounds start inside out, so the first vertex sets both of them.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k] - lo[k], c.extent[k], 1e-3) << c.name << " " << k;
  }
  MeshData boat;
  buildProceduralMesh("boat", boat);
  Bounds b = boat.bounds();
  EXPECT_GT(b.radius, 1.4f) << "a boat is longer than it is wide";
}

TEST(ProceduralMeshes, UnknownNamesAreRefused) {
  MeshData m;
  // Names are matched with their case: "boat" builds a mesh, "Boat" does not.
  EXPECT_FALSE(buildProceduralMesh("Boat", m));
  TextureImage t;
  EXPECT_FALSE(buildProceduralTexture("lava", t));
}

// Scrolled water must not show a seam where the texture repeats.
TEST(ProceduralTextures, TileWithoutSeams) {
  for (const std::string& name : proceduralTextureNames()) {
    TextureImage t;
    ASSERT_TRUE(buildProceduralTexture(name, t)) << name;
    ASSERT_EQ(t.rgba.size(), size_t(t.width * t.height * 4));
    if (name == "checker" || name == "white") continue;
    // Gives channel k as an int, so that the differences below can be negative before std::abs.
    auto px = [&](int x, int y, int k) { return int(t.rgba[size_t((y * t.width + x) * 4 + k)]); };
    // across sums the steps from the last column to the first, which meet when the texture
    // repeats; inside sums the steps between two neighbouring columns in the middle, as a measure
    // of the texture's ordinary roughness.
    long across = 0, inside = 0;
    for (int y = 0; y < t.height; ++y)
      for (int k = 0; k < 3; ++k) {
        across += std::abs(px(t.width - 1, y, k) - px(0, y, k));
        inside += std::abs(px(t.width / 2, y, k) - px(t.width / 2 - 1, y, k));
      }
    // The added term allows one level per channel in each row, so a texture that is smooth in the
    // middle is not failed for rounding at its edge. At a height of 64 that is 192 levels.
    EXPECT_LT(across, inside * 3 + t.height * 3) << name;
  }
}

}  // namespace
}  // namespace rp
