// The game's props built from primitives: the hull, the paddle, the paddler, trees and rocks.
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/render/procedural_meshes.h"

namespace rp::meshes {

namespace {


// Adds a copy of `part` in one colour, replacing its vertex colours. The matrix product works from
// right to left: scale along the part's own axes, then turn, then move.
void place(MeshData& into, const MeshData& part, Vec3 position, Vec3 scale, Color color,
           Vec3 eulerDegrees = Vec3(0)) {
  Mat4 t = glm::translate(Mat4(1), position) * glm::mat4_cast(quatFromEulerDegrees(eulerDegrees)) *
           glm::scale(Mat4(1), scale);
  MeshData tinted = part;
  tinted.setColor(color);
  into.append(tinted, t);
}

// A limb from `a` to `b`: a cylinder of the given thickness turned onto the segment.
void limb(MeshData& into, Vec3 a, Vec3 b, float thickness, Color color) {
  // The two ends must differ, since the direction is divided by its length. Shoulder (0.18, 0.58,
  // 0) to elbow (0.26, 0.42, 0.2) gives a length of about 0.27, which becomes the cylinder's y
  // scale.
  Vec3 d = b - a;
  float len = glm::length(d);
  Quat turn = glm::rotation(Vec3(0, 1, 0), d / len);
  Mat4 t = glm::translate(Mat4(1), (a + b) * 0.5f) * glm::mat4_cast(turn) *
           glm::scale(Mat4(1), Vec3(thickness, len, thickness));
  MeshData part = cylinder(6);
  part.setColor(color);
  into.append(part, t);
}

// Hash noise in [-1, 1] for the rock's bumps: fixed, so every rock of a level looks the same in
// every run.
float bump(Vec3 p) {
  float h = std::sin(glm::dot(p, Vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
  // Subtracting the floor leaves a fraction in [0, 1) for negative values too: -3.25 gives 0.75,
  // which maps to 0.5.
  return (h - std::floor(h)) * 2 - 1;
}

}  // namespace

// Joins three separate pieces: the curved shell, a flat deck strip and the cockpit. The deck
// repeats the rim's positions as vertices of its own, so shell and deck keep different normals and
// the edge between them stays sharp.
MeshData boatHull() {
  // Cross-sections from stern to bow, each a U from the port gunwale through the keel to the
  // starboard one; the ends pinch to a point and the sheer rises toward them.
  const int sections = 18, around = 10;
  const float length = 3.2f, beam = 0.36f, depth = 0.3f;
  MeshData hull;
  std::vector<std::array<Vec3, 2>> gunwales;
  for (int i = 0; i <= sections; ++i) {
    // Runs from -1 at the stern through 0 amidships to 1 at the bow, so the squared terms below
    // treat both ends alike.
    float t = float(i) / float(sections) * 2 - 1;
    // `beam` is half the width: 0.365 to each side amidships, 0.005 at the tips. The max keeps
    // rounding from handing pow a negative base, which would give NaN.
    float width = beam * std::pow(std::max(1 - t * t, 0.0f), 0.55f) + 0.005f;
    float deck = 0.22f + 0.1f * t * t;
    // The bottom lies at deck minus keel: 0.22 - 0.3 = -0.08 amidships and 0.32 - 0.15 = 0.17 at
    // the tips.
    float keel = depth * (1 - 0.5f * t * t);
    for (int j = 0; j <= around; ++j) {
      // Half a turn: 0 is the port rim at -width, a quarter turn the keel, and pi the starboard
      // rim.
      float s = kPi * float(j) / float(around);
      Vertex v;
      v.position = {-width * std::cos(s), deck - keel * std::sin(s), t * length * 0.5f};
      v.uv = {float(j) / float(around), float(i) / float(sections)};
      hull.add(v);
    }
    gunwales.push_back(
        {Vec3(-width, deck, t * length * 0.5f), Vec3(width, deck, t * length * 0.5f)});
  }
  // Each section holds 11 vertices, so at(2, 3) is 25.
  auto at = [](int i, int j) { return uint32_t(i * (around + 1) + j); };
  for (int i = 0; i < sections; ++i)
    for (int j = 0; j < around; ++j)
      hull.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  // Has to run before the deck is appended, or it would replace the deck's straight-up normals as
  // well.
  hull.computeNormals();
  MeshData deck;
  for (const auto& g : gunwales) {
    deck.add({g[0], Vec3(0, 1, 0), Vec2(0, 0), toBytes({0.75f, 0.75f, 0.72f, 1})});
    deck.add({g[1], Vec3(0, 1, 0), Vec2(1, 0), toBytes({0.75f, 0.75f, 0.72f, 1})});
  }
  // Section i owns vertices 2i (port) and 2i + 1 (starboard). Going forward along port and back
  // along starboard makes the strip face up.
  for (uint32_t i = 0; i < uint32_t(sections); ++i)
    deck.quad(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
  hull.append(deck, Mat4(1));
  MeshData cockpit;
  // Centred at 0.23 and 0.04 high, it rises to 0.25, just clear of the deck's 0.22 amidships.
  place(cockpit, cylinder(16), Vec3(0, 0.23f, 0), Vec3(0.5f, 0.04f, 0.8f),
        {0.12f, 0.12f, 0.14f, 1});
  hull.append(cockpit, Mat4(1));
  return hull;
}

MeshData paddle() {
  MeshData m;
  // The quarter turn about z lays the upright cylinder along x, from -1 to 1, where the blades are
  // centred.
  place(m, cylinder(10), Vec3(0), Vec3(0.05f, 2.0f, 0.05f), {0.35f, 0.26f, 0.18f, 1}, {0, 0, 90});
  for (float side : {-1.0f, 1.0f})
    place(m, box(), Vec3(side * 1.0f, 0, 0), Vec3(0.42f, 0.16f, 0.025f), {0.95f, 0.55f, 0.12f, 1});
  return m;
}

MeshData rower() {
  MeshData m;
  const Color vest{0.95f, 0.45f, 0.1f, 1}, skin{0.93f, 0.74f, 0.6f, 1}, shirt{0.2f, 0.3f, 0.6f, 1};
  place(m, capsule(9), Vec3(0, 0.38f, 0), Vec3(0.34f, 0.28f, 0.24f), vest);
  place(m, sphere(10, 7), Vec3(0, 0.86f, 0.02f), Vec3(0.22f), skin);
  place(m, sphere(10, 5), Vec3(0, 0.92f, 0.0f), Vec3(0.235f, 0.14f, 0.235f),
        {0.9f, 0.15f, 0.1f, 1});
  // `side` mirrors x, so one set of points serves both halves. The upper arm and forearm share the
  // elbow point, which keeps them joined.
  for (float side : {-1.0f, 1.0f}) {
    Vec3 shoulder(side * 0.18f, 0.58f, 0), elbow(side * 0.26f, 0.42f, 0.2f),
        hand(side * 0.25f, 0.45f, 0.38f);
    limb(m, shoulder, elbow, 0.08f, shirt);
    limb(m, elbow, hand, 0.07f, skin);
    limb(m, Vec3(side * 0.1f, 0.05f, 0), Vec3(side * 0.12f, 0.1f, 0.65f), 0.12f, shirt);
  }
  return m;
}

MeshData tree() {
  MeshData m;
  // Half the height as the centre puts the trunk's foot at y = 0.
  place(m, cylinder(7), Vec3(0, 0.8f, 0), Vec3(0.28f, 1.6f, 0.28f), {0.4f, 0.27f, 0.15f, 1});
  place(m, cone(9), Vec3(0, 1.2f, 0), Vec3(2.3f, 2.4f, 2.3f), {0.16f, 0.42f, 0.18f, 1});
  place(m, cone(9), Vec3(0, 2.5f, 0), Vec3(1.7f, 2.5f, 1.7f), {0.2f, 0.5f, 0.2f, 1});
  return m;
}

MeshData rock() {
  // A sphere pushed in and out by fixed noise, flat-shaded so the facets read as stone.
  MeshData smooth = sphere(9, 6);
  for (Vertex& v : smooth.vertices) {
    Vec3 dir = glm::length(v.position) > 0 ? glm::normalize(v.position) : Vec3(0, 1, 0);
    // The push depends only on the rounded direction, so vertices at the same spot move together
    // and the surface does not crack. It scales the distance by 0.78 to 1.22.
    v.position = v.position * (1 + 0.22f * bump(glm::round(dir * 8.0f)));
    v.position.y *= 0.65f;
  }
  MeshData m;
  for (size_t i = 0; i + 2 < smooth.indices.size(); i += 3) {
    Vec3 a = smooth.vertices[smooth.indices[i]].position,
         b = smooth.vertices[smooth.indices[i + 1]].position,
         c = smooth.vertices[smooth.indices[i + 2]].position;
    Vec3 n = glm::cross(b - a, c - a);
    // Triangles without area have no direction to normalize and would not show, so they are
    // dropped.
    if (glm::length(n) < 1e-9f) continue;
    n = glm::normalize(n);
    auto color = toBytes({0.5f, 0.49f, 0.46f, 1});
    // Every facet gets three vertices of its own to carry its flat normal; the next two adds
    // return k + 1 and k + 2.
    uint32_t k = m.add({a, n, Vec2(a.x, a.z), color});
    m.add({b, n, Vec2(b.x, b.z), color});
    m.add({c, n, Vec2(c.x, c.z), color});
    m.triangle(k, k + 1, k + 2);
  }
  return m;
}

}  // namespace rp::meshes

namespace rp {

// buildNamedMesh lists these names in its error text, so they must match the builder table below.
const std::vector<std::string>& proceduralMeshNames() {
  static const std::vector<std::string> names = {"box",     "sphere", "cylinder", "cone",
                                                 "capsule", "torus",  "plane",    "boat",
                                                 "paddle",  "rower",  "tree",     "rock"};
  return names;
}

bool buildProceduralMesh(std::string_view name, MeshData& out) {
  using Builder = MeshData (*)();
  // The lambdas give primitives that take optional arguments the same plain function pointer type
  // as the props.
  static const std::pair<const char*, Builder> builders[] = {
      {"box", [] { return meshes::box(); }},
      {"sphere", [] { return meshes::sphere(); }},
      {"cylinder", [] { return meshes::cylinder(); }},
      {"cone", [] { return meshes::cone(); }},
      {"capsule", [] { return meshes::capsule(); }},
      {"torus", [] { return meshes::torus(); }},
      {"plane", [] { return meshes::planeGrid(); }},
      {"boat", meshes::boatHull},
      {"paddle", meshes::paddle},
      {"rower", meshes::rower},
      {"tree", meshes::tree},
      {"rock", meshes::rock}};
  for (const auto& [n, build] : builders)
    if (name == n) {
      out = build();
      return true;
    }
  // An unknown name leaves `out` untouched; the caller supplies the replacement.
  return false;
}

}  // namespace rp
