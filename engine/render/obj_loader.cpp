/*
 * Reads OBJ text line by line into an indexed mesh. Positions, texture coordinates and normals
 * collect in lists as they appear, and face corners look them up by index, so data must precede
 * the faces that use it. Along the way z is mirrored, with the winding turned to match. Line kinds
 * other than v, vt, vn and f are skipped, while a malformed line of those four ends the parse with
 * an empty mesh and the line's number.
 */
#include "engine/render/obj_loader.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace rp {

namespace {

struct ObjLists {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<Vec3> normals;
};

// The whole word must be the number. (strtof, not from_chars: the browser build's standard
// library parses only integers with from_chars.)
bool parseFloat(const std::string& word, float& out) {
  // strtof would accept a leading plus, and an empty word would pass the end check below with
  // nothing parsed.
  if (word.empty() || word.front() == '+') return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

// Values beyond those present keep what the caller set: "vt 0.5" leaves the second at 0. Words
// past `allowed` are not read.
bool readFloats(std::istringstream& in, float* out, int needed, int allowed) {
  int n = 0;
  std::string word;
  while (n < allowed && in >> word) {
    if (!parseFloat(word, out[n])) return false;
    ++n;
  }
  return n >= needed;
}

// Resolves a 1-based or negative (counted from the end) index.
bool resolve(const std::string& text, size_t count, int& out) {
  // An omitted index succeeds as -1, which is how "p//n" passes without a texture coordinate.
  if (text.empty()) return out = -1, true;
  int v = 0;
  const char* end = text.data() + text.size();
  // Trailing characters are refused, and so is a number too large for int, since it leaves v at 0.
  if (std::from_chars(text.data(), end, v).ptr != end || v == 0) return false;
  // With 8 entries read so far, 3 becomes 2, -1 becomes 7, and -9 becomes -1 and is refused.
  long index = v > 0 ? v - 1 : long(count) + v;
  if (index < 0 || size_t(index) >= count) return false;
  return out = int(index), true;
}

// "p", "p/t", "p//n" or "p/t/n" into one vertex of the mesh, shared with earlier corners that
// name the same triple.
bool corner(const std::string& word, const ObjLists& lists, MeshData& mesh,
            std::map<std::tuple<int, int, int>, uint32_t>& seen, uint32_t& out) {
  std::string parts[3];
  size_t k = 0;
  for (char ch : word) {
    if (ch == '/') {
      if (++k > 2) return false;
    } else {
      parts[k] += ch;
    }
  }
  int p = -1, t = -1, n = -1;
  if (parts[0].empty() || !resolve(parts[0], lists.positions.size(), p)) return false;
  if (!resolve(parts[1], lists.uvs.size(), t) || !resolve(parts[2], lists.normals.size(), n))
    return false;
  // The key holds resolved indices, so with eight positions "1" and "-8" share a vertex.
  auto key = std::make_tuple(p, t, n);
  if (auto it = seen.find(key); it != seen.end()) return out = it->second, true;
  Vertex v;
  Vec3 pos = lists.positions[size_t(p)];
  v.position = {pos.x, pos.y, -pos.z};
  // Flips the vertical texture coordinate: 0.25 becomes 0.75.
  if (t >= 0) v.uv = {lists.uvs[size_t(t)].x, 1 - lists.uvs[size_t(t)].y};
  if (n >= 0) {
    Vec3 nn = lists.normals[size_t(n)];
    v.normal = {nn.x, nn.y, -nn.z};
  }
  out = seen[key] = mesh.add(v);
  return true;
}

}  // namespace

bool parseObj(std::string_view text, MeshData& out, std::string& error) {
  out = {};
  ObjLists lists;
  std::map<std::tuple<int, int, int>, uint32_t> seen;
  bool hasNormals = true;
  std::istringstream all{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(all, line); ++number) {
    // Splitting on whitespace also drops the carriage return that a binary read leaves at a line's
    // end.
    std::istringstream in(line);
    std::string kind;
    if (!(in >> kind) || kind[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      out = {};
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    float f[3] = {0, 0, 0};
    if (kind == "v") {
      if (!readFloats(in, f, 3, 3)) return fail("a position needs three numbers");
      lists.positions.emplace_back(f[0], f[1], f[2]);
    } else if (kind == "vt") {
      if (!readFloats(in, f, 1, 3)) return fail("a texture coordinate needs numbers");
      lists.uvs.emplace_back(f[0], f[1]);
    } else if (kind == "vn") {
      if (!readFloats(in, f, 3, 3)) return fail("a normal needs three numbers");
      lists.normals.emplace_back(f[0], f[1], f[2]);
    } else if (kind == "f") {
      std::vector<uint32_t> face;
      std::string word;
      while (in >> word) {
        uint32_t id = 0;
        if (!corner(word, lists, out, seen, id)) return fail("bad face corner \"" + word + "\"");
        // One corner with fewer than two slashes clears this for the whole mesh.
        hasNormals = hasNormals && word.find('/') != std::string::npos &&
                     word.find('/', word.find('/') + 1) != std::string::npos;
        face.push_back(id);
      }
      // Larger faces become a fan around the first corner: 0 1 2 3 gives (0, 2, 1) and (0, 3, 2).
      if (face.size() < 3) return fail("a face needs at least three corners");
      // Mirroring z turns the faces inside out unless the winding turns too.
      for (size_t i = 1; i + 1 < face.size(); ++i) out.triangle(face[0], face[i + 1], face[i]);
    }
  }
  if (out.empty()) {
    out = {};
    return error = "no faces", false;
  }
  // Replaces all normals, including those the file gave. Corners that differ in texture coordinate
  // are separate vertices, so smoothing stops at such seams.
  if (!hasNormals) out.computeNormals();
  return true;
}

bool loadObjFile(const std::string& path, MeshData& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = path + ": cannot be read", false;
  std::stringstream text;
  text << file.rdbuf();
  if (!parseObj(text.str(), out, error)) return error = path + ": " + error, false;
  return true;
}

}  // namespace rp
