// Unit primitives, mostly surfaces of revolution about the y axis.
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/procedural_meshes.h"

namespace rp::meshes {

namespace {


// One point of the outline that revolve() turns into a ring. The normal may have any length but
// zero, as revolve() normalises it.
struct ProfilePoint {
  float r, y;    // distance from the axis, height
  float nr, ny;  // normal in the profile plane
};

// Revolves a profile, listed from bottom to top; repeating a point with another normal makes a
// hard edge.
MeshData revolve(const std::vector<ProfilePoint>& profile, int slices) {
  // The uv divisions need at least two profile points and one slice.
  MeshData m;
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    // The last column repeats the first one's position with u at 1 instead of 0; sharing vertices
    // there would squeeze the whole texture backwards into the last slice.
    for (int j = 0; j <= slices; ++j) {
      float a = 2 * kPi * float(j) / float(slices);
      Vertex v;
      v.position = {p.r * std::cos(a), p.y, p.r * std::sin(a)};
      v.normal = glm::normalize(Vec3(p.nr * std::cos(a), p.ny, p.nr * std::sin(a)));
      v.uv = {float(j) / float(slices), float(i) / float(profile.size() - 1)};
      m.add(v);
    }
  }
  // Rows hold slices + 1 vertices: with 20 slices, ring 2 and column 3 give index 45.
  auto at = [slices](size_t i, int j) { return uint32_t(i * size_t(slices + 1) + size_t(j)); };
  // Going up the profile and then round the axis makes the faces point outward, which is why the
  // profile must run from bottom to top. A repeated point only adds quads of no area.
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < slices; ++j) m.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return m;
}

}  // namespace

// Each face gets four vertices of its own, since corners shared between faces could not keep flat
// normals.
MeshData box() {
  MeshData m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // For the top and bottom faces the cross product with the y axis would be zero and could not
    // be normalised, so x is used there.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
    Vec3 v = glm::cross(n, u);  // so that cross(u, v) = n
    Vec3 c = n * 0.5f;
    uint32_t first = 0;
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
      Vertex vert;
      vert.position = c + (u * corners[k].x + v * corners[k].y) * 0.5f;
      vert.normal = n;
      vert.uv = corners[k] * 0.5f + 0.5f;
      uint32_t id = m.add(vert);
      if (k == 0) first = id;
    }
    m.quad(first, first + 1, first + 2, first + 3);
  }
  return m;
}

// The profile runs from the bottom pole to the top one. On a unit circle a point is its own
// normal, so the same pair serves for both and only the position is halved.
MeshData sphere(int slices, int stacks) {
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= stacks; ++i) {
    float phi = kPi * float(i) / float(stacks);
    float r = std::sin(phi), y = -std::cos(phi);
    p.push_back({0.5f * r, 0.5f * y, r, y});
  }
  return revolve(p, slices);
}

// Both rim points appear twice, once with the cap's normal and once with the wall's, which keeps
// the edges hard.
MeshData cylinder(int slices) {
  return revolve({{0, -0.5f, 0, -1},
                  {0.5f, -0.5f, 0, -1},
                  {0.5f, -0.5f, 1, 0},
                  {0.5f, 0.5f, 1, 0},
                  {0.5f, 0.5f, 0, 1},
                  {0, 0.5f, 0, 1}},
                 slices);
}

MeshData cone(int slices) {
  // The side moves 0.5 inward for each 1 upward, and (1, 0.5) is perpendicular to that; normalised
  // it is about (0.89, 0.45).
  Vec2 side = glm::normalize(Vec2(1.0f, 0.5f));  // slant of radius 0.5 over height 1
  return revolve(
      {{0, 0, 0, -1}, {0.5f, 0, 0, -1}, {0.5f, 0, side.x, side.y}, {0, 1, side.x, side.y}}, slices);
}

MeshData capsule(int slices) {
  std::vector<ProfilePoint> p;
  const int quarter = 6;
  for (int i = 0; i <= quarter; ++i) {  // lower cap, pole to equator
    float phi = 0.5f * kPi * float(i) / float(quarter);
    p.push_back(
        {0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi), std::sin(phi), -std::cos(phi)});
  }
  // The equator is listed by both caps, at y -0.5 and 0.5, with the same outward normal. The strip
  // between those two rings is the straight wall, and it joins the caps without a visible edge.
  for (int i = 0; i <= quarter; ++i) {  // upper cap, equator to pole
    float phi = 0.5f * kPi + 0.5f * kPi * float(i) / float(quarter);
    p.push_back({0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi), std::sin(phi), -std::cos(phi)});
  }
  return revolve(p, slices);
}

MeshData torus(int rings, int sides) {
  MeshData m;
  // The two radii add up to 0.5, which gives the outer diameter of 1.
  const float major = 0.42f, minor = 0.08f;
  for (int i = 0; i <= rings; ++i) {
    float u = 2 * kPi * float(i) / float(rings);
    Vec3 radial(std::cos(u), std::sin(u), 0);
    for (int j = 0; j <= sides; ++j) {
      float w = 2 * kPi * float(j) / float(sides);
      Vertex v;
      v.normal = radial * std::cos(w) + Vec3(0, 0, 1) * std::sin(w);
      v.position = radial * major + v.normal * minor;
      v.uv = {float(i) / float(rings), float(j) / float(sides)};
      m.add(v);
    }
  }
  auto at = [sides](int i, int j) { return uint32_t(i * (sides + 1) + j); };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sides; ++j) m.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  orientOutward(m);
  return m;
}

// A grid of 10 cells has 11 x 11 = 121 vertices. Normals are not set here, so they stay at the
// default of Vertex.
MeshData planeGrid(int cells) {
  MeshData m;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      Vertex v;
      float fx = float(j) / float(cells), fz = float(i) / float(cells);
      v.position = {(fx - 0.5f) * 10, 0, (fz - 0.5f) * 10};
      v.uv = {fx, fz};
      m.add(v);
    }
  auto at = [cells](int i, int j) { return uint32_t(i * (cells + 1) + j); };
  // Rows step along +z and columns along +x: this order faces up.
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) m.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return m;
}

// Each triple product is six times the signed volume of the tetrahedron between a triangle and the
// origin. Over a closed surface the sum does not depend on where the origin lies, so its sign
// tells which way the triangles face; an open surface gives no such guarantee.
void orientOutward(MeshData& m) {
  double volume = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    volume += glm::dot(a, glm::cross(b, c));
  }
  if (volume >= 0) return;
  // Swapping two corners reverses a triangle while positions and normals stay as they are.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    std::swap(m.indices[i + 1], m.indices[i + 2]);
}

}  // namespace rp::meshes
