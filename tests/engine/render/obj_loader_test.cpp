/*
 * Feeds short OBJ texts to parseObj and checks the mesh it builds, or the message it gives while
 * leaving the mesh empty. Broken inputs run as one parameterized test, a text and a piece of its
 * expected message each. The last test turns to buildNamedMesh, which reports failure but still
 * fills in a mesh that can be drawn.
 */
#include "engine/render/obj_loader.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_library.h"

namespace rp {
namespace {

TEST(ObjLoader, ReadsAQuadWithUvsAndNormalsIntoTheGamesAxes) {
  MeshData m;
  std::string error;
  // Corner -1/-1/-1 counts back from the newest entries, so here it means 4/4/1. The quad shares
  // its four corners between two triangles, hence four vertices and six indices.
  ASSERT_TRUE(
      parseObj("# a quad facing +z in the file's axes\n"
               "v 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
               "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
               "vn 0 0 1\n"
               "g side\nusemtl paint\ns off\n"
               "f 1/1/1 2/2/1 3/3/1 -1/-1/-1\n",
               m, error))
      << error;
  ASSERT_EQ(m.vertices.size(), 4u);
  ASSERT_EQ(m.indices.size(), 6u);
  EXPECT_EQ(m.vertices[0].position, Vec3(0, 0, -1)) << "z is mirrored";
  EXPECT_EQ(m.vertices[0].normal, Vec3(0, 0, -1));
  EXPECT_EQ(m.vertices[2].uv, Vec2(1, 0)) << "v runs down the image";
  // The winding still agrees with the (mirrored) normal.
  Vec3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
       c = m.vertices[m.indices[2]].position;
  // Mirroring z alone would leave the file's corner order facing +z while the normal now points to
  // -z, so the corners have to be taken in reverse as well.
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), Vec3(0, 0, -1)), 0);
}

TEST(ObjLoader, ComputesNormalsWhenTheFileHasNone) {
  MeshData m;
  std::string error;
  ASSERT_TRUE(parseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n", m, error)) << error;
  // The triangle lies in the plane y = 0, so its normal runs along y; the sign is left open.
  EXPECT_NEAR(std::abs(m.vertices[0].normal.y), 1, 1e-5);
}

struct BrokenObj {
  const char* text;
  const char* message;
};

class ObjLoaderRejects : public ::testing::TestWithParam<BrokenObj> {};

TEST_P(ObjLoaderRejects, WithTheLineAndTheReason) {
  MeshData m;
  std::string error;
  EXPECT_FALSE(parseObj(GetParam().text, m, error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_TRUE(m.empty());
}

// Corners count from 1, so 0 names nothing and 4 is one past three positions. In 1/9 the position
// exists but no vt line does. The faceless text is a fault of the whole file, so no line number is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjLoaderRejects,
    ::testing::Values(BrokenObj{"v 0 0\n", "line 1: a position needs three numbers"},
                      BrokenObj{"v 0 0 x\n", "line 1"},
                      BrokenObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n",
                                "line 4: bad face corner \"4\""},
                      BrokenObj{"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three"},
                      BrokenObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "bad face corner \"0\""},
                      BrokenObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/9 2 3\n", "bad face corner"},
                      BrokenObj{"v 0 0 0\n", "no faces"}));

TEST(MeshLibrary, AMissingFileOrUnknownNameIsExplainedAndDrawnAsABox) {
  MeshData m;
  std::string error;
  EXPECT_FALSE(buildNamedMesh("models/none.obj", "/nonexistent", m, error));
  EXPECT_NE(error.find("/nonexistent/models/none.obj"), std::string::npos) << error;
  // A box has 24 vertices, four for each of six faces. The same mesh is passed in again below and
  // must still hold 24, so a build replaces what was there rather than adding to it.
  EXPECT_EQ(m.vertices.size(), 24u);
  EXPECT_FALSE(buildNamedMesh("kanoe", "/nonexistent", m, error));
  EXPECT_NE(error.find("\"kanoe\""), std::string::npos);
  EXPECT_NE(error.find("boat"), std::string::npos) << "the message lists the names there are";
  EXPECT_EQ(m.vertices.size(), 24u);
}

}  // namespace
}  // namespace rp
