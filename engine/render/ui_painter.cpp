/*
 * Records a pass of 2-D pieces as triangles in CPU arrays, then uploads and draws them with OpenGL
 * in the order they came. quad(), glyphRing() and disc() each open or extend a batch through
 * startBatch(), append vertices, raise the batch's count and close with addPiece(), in that order.
 * Batches and spans hold indices into the vertex arrays, so the arrays are filled and cleared
 * together. Once recorded, a pass can be fingerprinted, drawn in part, used to write depth for the
 * areas it hides, or drawn whole by end(), which also forgets it. init() has to succeed, with a GL
 * context current, before anything is drawn.
 */
#include "engine/core/math.h"
#include "engine/render/ui_painter.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "engine/render/texture_library.h"
#include "engine/render/ui_shader_sources.h"

namespace rp {

namespace {

// One float attribute of an interleaved vertex. The location has to equal the layout(location) in
// the vertex shader, and the offset is in bytes from the vertex's start.
struct UiAttribute {
  GLuint location;
  GLint floats;
  size_t offset;
};

void describeUiVertices(GLuint vao, GLuint vbo, size_t stride,
                        std::initializer_list<UiAttribute> attributes) {
  // The vertex array comes first because it stores what follows. glVertexAttribPointer captures
  // the buffer bound at that moment, so drawing later needs only the vertex array bound.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  for (const UiAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<void*>(a.offset));
  }
}

// FNV-1a over a piece's 32-bit words (its vertices are floats): enough to tell one frame's quad
// from the last one's.
constexpr uint64_t kLookStart = 14695981039346656037ull;
// Takes the hash so far, so calls chain over several values. Bytes past the last whole word are
// left out, so each input should be a multiple of four bytes long. The memcpy reads a word without
// assuming alignment.
uint64_t hashWords(uint64_t hash, const void* bytes, size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i + sizeof(uint32_t) <= size; i += sizeof(uint32_t)) {
    uint32_t word;
    std::memcpy(&word, b + i, sizeof word);
    hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

// Stops at the first program that fails to build, leaving the reason in `error`. The ring is built
// apart from the table because it has a vertex stage of its own.
bool UiPainter::init(std::string& error) {
  const struct {
    Program program;
    const char* name;
    const char* fragment;
  } programs[] = {{Program::Flat, "ui flat", shaders::kUiFlatFragment},
                  {Program::Sprite, "ui sprite", shaders::kUiSpriteFragment},
                  {Program::Glyphs, "ui glyphs", shaders::kUiGlyphsFragment},
                  {Program::Sweep, "ui sweep", shaders::kUiSweepFragment}};
  for (const auto& p : programs)
    if (!program(p.program).build(p.name, shaders::kUiVertex, p.fragment, error)) return false;
  if (!program(Program::Ring)
           .build("ui ring", shaders::kUiRingVertex, shaders::kUiRingFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenVertexArrays(1, &ringVao_);
  glGenBuffers(1, &ringVbo_);
  // Locations 0 to 2 mean the same in both layouts, as the two vertex shaders declare them. Rings
  // add the clip rectangle and the reach at 3 and 4.
  describeUiVertices(vao_, vbo_, sizeof(UiVertex),
                     {{0, 2, offsetof(UiVertex, position)},
                      {1, 2, offsetof(UiVertex, uv)},
                      {2, 4, offsetof(UiVertex, color)}});
  describeUiVertices(ringVao_, ringVbo_, sizeof(RingVertex),
                     {{0, 2, offsetof(RingVertex, position)},
                      {1, 2, offsetof(RingVertex, uv)},
                      {2, 4, offsetof(RingVertex, color)},
                      {3, 4, offsetof(RingVertex, clip)},
                      {4, 2, offsetof(RingVertex, reach)}});
  glBindVertexArray(0);
  // 2 by 2 texels of four bytes make the 16 bytes of 255. fill() passes this texture although the
  // flat program reads none; it gives plain fills one common key, so neighbouring ones share a
  // batch.
  white_ = uploadTexture({2, 2, std::vector<uint8_t>(16, 255)}, false, false);
  return true;
}

// Handles start at 0, so a painter whose init() never ran or stopped early deletes only what it
// made. The GL context must still be current here.
UiPainter::~UiPainter() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (ringVbo_) glDeleteBuffers(1, &ringVbo_);
  if (ringVao_) glDeleteVertexArrays(1, &ringVao_);
}

// Drops whatever an earlier pass left undrawn. The size goes to the shaders only when drawing, so
// one value holds for the whole pass.
void UiPainter::begin(Vec2 screen) {
  screen_ = screen;
  discard();
}

// Spans point into batches and batches into vertices, so clearing one list without the others
// would leave stale indices. The vectors keep their capacity for the next pass.
void UiPainter::discard() {
  vertices_.clear();
  ringVertices_.clear();
  batches_.clear();
  pieces_.clear();
  spans_.clear();
  cover_.clear();
}

// Expects the vertices already appended to the current batch's array, with `firstVertex` that
// array's size from before. The box comes from the vertices themselves, so a ring's includes its
// width and a disc's stops at its rectangle. pieces_ and spans_ grow together and share one index.
void UiPainter::addPiece(size_t firstVertex) {
  const Batch& b = batches_.back();
  // Starts inside out, so the first vertex sets both corners.
  Vec2 lo(1e30f), hi(-1e30f);
  auto span = [&](const auto& vertices) {
    for (size_t i = firstVertex; i < vertices.size(); ++i) {
      lo = glm::min(lo, vertices[i].position);
      hi = glm::max(hi, vertices[i].position);
    }
    return vertices.size() - firstVertex;
  };
  const size_t count = b.program == Program::Ring ? span(ringVertices_) : span(vertices_);
  pieces_.push_back({lo, hi, b.texture});
  spans_.push_back({batches_.size() - 1, firstVertex, count});
}

// `piece` is an index into pieces(). Positions are hashed too, so the same sprite moved by one
// unit has another look. The texture counts by its handle, not by its contents.
uint64_t UiPainter::look(size_t piece) const {
  const PieceSpan& s = spans_[piece];
  const Batch& b = batches_[s.batch];
  uint64_t hash = hashWords(kLookStart, &b.texture, sizeof b.texture);
  hash = hashWords(hash, &b.program, sizeof b.program);
  hash = hashWords(hash, &b.radial, sizeof b.radial);
  if (b.program == Program::Ring)
    return hashWords(hash, &ringVertices_[s.first], s.count * sizeof(RingVertex));
  return hashWords(hash, &vertices_[s.first], s.count * sizeof(UiVertex));
}

void UiPainter::quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, GLuint texture,
                     Mode mode, float radialFill) {
  if (color.a <= 0 || max.x <= min.x || max.y <= min.y) return;
  // Only a plain opaque fill is known here to hide what lies under it; a sprite or glyph may have
  // clear texels, so its caller marks cover itself.
  if (mode == Mode::Flat && color.a >= 1) cover(min, max);
  startBatch(texture, programFor(mode, radialFill), radialFill);
  // uv v runs down the image while y runs up the screen.
  UiVertex a{{min.x, min.y}, {uvMin.x, uvMax.y}, color},
      b{{max.x, min.y}, {uvMax.x, uvMax.y}, color}, c{{max.x, max.y}, {uvMax.x, uvMin.y}, color},
      d{{min.x, max.y}, {uvMin.x, uvMin.y}, color};
  // Taken before the insert, since addPiece() needs to know where this quad's vertices begin.
  const size_t first = vertices_.size();
  // Two triangles, a-b-c and a-c-d, share the diagonal from bottom left to top right.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  batches_.back().count += 6;
  addPiece(first);
}

// A radial fill of 0 or more wins over the mode, so 0 still selects the sweep. A negative value,
// such as the default -1, means no radial fill.
UiPainter::Program UiPainter::programFor(Mode mode, float radial) {
  if (radial >= 0) return Program::Sweep;
  switch (mode) {
    case Mode::Flat:
      return Program::Flat;
    case Mode::Glyphs:
      return Program::Glyphs;
    case Mode::Sprite:
      break;
  }
  return Program::Sprite;
}

// Compares with the last batch only: textures A, A, B, A give three batches, because joining the
// outer ones would change what lies on top. As just the last batch grows, its vertices stay one
// unbroken range of its array. The count starts at 0 and the caller raises it.
void UiPainter::startBatch(GLuint texture, Program program, float radial) {
  if (batches_.empty() || texture != batches_.back().texture ||
      program != batches_.back().program || radial != batches_.back().radial)
    batches_.push_back({texture, program, radial,
                        program == Program::Ring ? ringVertices_.size() : vertices_.size(), 0});
}

void UiPainter::glyphRing(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, float width, Color color,
                          GLuint atlas) {
  if (color.a <= 0 || width <= 0 || max.x <= min.x || max.y <= min.y) return;
  startBatch(atlas, Program::Ring, -1);
  // The atlas's step per window unit; v runs down the image while y runs up the screen.
  const Vec2 perUnit = Vec2(uvMax.x - uvMin.x, uvMin.y - uvMax.y) / (max - min);
  const Vec4 clip(uvMin, uvMax);
  // For a glyph 10 units wide spanning u 0.1 to 0.2, a unit is 0.01 of the atlas, so a width of 2
  // reaches 0.02. The y part is negative when v runs down, which does no harm: the shader moves
  // copies both ways.
  const Vec2 reach = width * perUnit;
  auto corner = [&](Vec2 p) {
    const Vec2 uv(uvMin.x + (p.x - min.x) * perUnit.x, uvMax.y + (p.y - min.y) * perUnit.y);
    return RingVertex{p, uv, color, clip, reach};
  };
  // The quad grows by the width on each side and its uv runs on past the glyph, to 0.08 and 0.22
  // in that example. The shader's clip keeps neighbouring glyphs out.
  const Vec2 lo = min - Vec2(width), hi = max + Vec2(width);
  const RingVertex a = corner(lo), b = corner({hi.x, lo.y}), c = corner(hi),
                   d = corner({lo.x, hi.y});
  const size_t first = ringVertices_.size();
  ringVertices_.insert(ringVertices_.end(), {a, b, c, a, c, d});
  batches_.back().count += 6;
  addPiece(first);
}

void UiPainter::disc(Vec2 min, Vec2 max, Vec2 centre, float radius, int sides, Color color,
                     GLuint texture) {
  if (color.a <= 0 || max.x <= min.x || max.y <= min.y || sides < 3) return;
  startBatch(texture, Program::Sprite, -1);
  const Vec2 size = max - min;
  auto vertex = [&](Vec2 p) {
    p = glm::clamp(p, min, max);  // the sprite ends at the rectangle
    // The uv follows from the clamped point, so a corner pulled back still shows the texel that
    // belongs at its new place.
    const Vec2 f = (p - min) / size;
    return UiVertex{p, {f.x, 1 - f.y}, color};  // uv v runs down the image
  };
  // The polygon's edges touch the circle, four of them facing the rectangle's sides; corners that
  // reach past the rectangle are pulled back onto it.
  const float reach = radius / std::cos(kPi / float(sides));
  const UiVertex middle = vertex(centre);
  const size_t first = vertices_.size();
  for (int i = 0; i < sides; ++i) {
    // The half step turns an edge, not a corner, towards each side: with 4 sides the first edge
    // runs from 45° to 135° and faces up.
    const float a0 = 2 * kPi * (float(i) + 0.5f) / float(sides);
    const float a1 = 2 * kPi * (float(i) + 1.5f) / float(sides);
    // A fan around the centre, wound clockwise, the other way from quad(), so both kinds show only
    // with face culling off.
    vertices_.insert(vertices_.end(),
                     {middle, vertex(centre + reach * Vec2(std::cos(a1), std::sin(a1))),
                      vertex(centre + reach * Vec2(std::cos(a0), std::sin(a0)))});
  }
  batches_.back().count += size_t(sides) * 3;
  addPiece(first);
}

// A batch's `first` is left out because the programs and counts before it already fix it.
void UiPainter::addTo(FrameSignature& signature) const {
  signature.add(screen_);
  for (const Batch& b : batches_) {
    signature.add(b.texture);
    signature.add(b.program);
    signature.add(b.radial);
    signature.add(b.count);
  }
  if (!vertices_.empty()) signature.add(vertices_.data(), vertices_.size() * sizeof(UiVertex));
  if (!ringVertices_.empty())
    signature.add(ringVertices_.data(), ringVertices_.size() * sizeof(RingVertex));
}

void UiPainter::cover(Vec2 min, Vec2 max) {
  if (max.x > min.x && max.y > min.y) cover_.push_back(Vec4(min, max));
}

// Has to run before end() or discard(), which empty the list of covers. It leaves the depth test
// on and blending and culling off; the depth range, depth function and colour mask are set back.
void UiPainter::drawCover(float inset) {
  coverVertices_.clear();
  for (const Vec4& r : cover_) {
    const Vec2 min = Vec2(r.x, r.y) + inset, max = Vec2(r.z, r.w) - inset;
    // The inset turns a rectangle inside out when it is too narrow: 0 to 10 with an inset of 1
    // becomes 1 to 9, but one 2 units wide vanishes.
    if (max.x <= min.x || max.y <= min.y) continue;
    const UiVertex a{min, {0, 0}, {1, 1, 1, 1}}, b{{max.x, min.y}, {0, 0}, {1, 1, 1, 1}},
        c{max, {0, 0}, {1, 1, 1, 1}}, d{{min.x, max.y}, {0, 0}, {1, 1, 1, 1}};
    coverVertices_.insert(coverVertices_.end(), {a, b, c, a, c, d});
  }
  if (coverVertices_.empty()) return;
  ShaderProgram& flat = program(Program::Flat);
  flat.use();
  flat.set("uScreen", screen_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(coverVertices_.size() * sizeof(UiVertex)),
               coverVertices_.data(), GL_STREAM_DRAW);
  // Depth only, all of it at the near plane: nothing of the scene passes a test against it.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // OpenGL writes no depth while the test is off, so it is on with a function that passes
  // everything.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  // The vertex shader puts z at 0, which the usual range would store as 0.5. An empty range at 0
  // makes it the nearest depth.
  glDepthRangef(0, 0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(coverVertices_.size()));
  glDepthRangef(0, 1);
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void UiPainter::end() {
  drawBatches(vertices_, ringVertices_, batches_);
  discard();
}

// Pieces past the end of `chosen` count as not chosen. The chosen vertices are packed into
// separate arrays, so the recorded ones stay as they were.
void UiPainter::drawChosen(const std::vector<bool>& chosen) {
  chosenVertices_.clear();
  chosenRings_.clear();
  chosenBatches_.clear();
  // No span has this index, so the first chosen piece opens a batch.
  size_t lastBatch = batches_.size();
  for (size_t i = 0; i < spans_.size() && i < chosen.size(); ++i) {
    if (!chosen[i]) continue;
    const PieceSpan& s = spans_[i];
    const Batch& from = batches_[s.batch];
    const bool ring = from.program == Program::Ring;
    // Batches index the packed arrays, not the recorded ones. With three quads in one batch and
    // the middle one left out, the copy is one batch of 12 vertices from 0.
    const size_t at = ring ? chosenRings_.size() : chosenVertices_.size();
    // Pieces left out between two of one batch change nothing drawn: they stay one batch.
    if (s.batch != lastBatch)
      chosenBatches_.push_back({from.texture, from.program, from.radial, at, 0});
    lastBatch = s.batch;
    if (ring)
      chosenRings_.insert(chosenRings_.end(), ringVertices_.begin() + std::ptrdiff_t(s.first),
                          ringVertices_.begin() + std::ptrdiff_t(s.first + s.count));
    else
      chosenVertices_.insert(chosenVertices_.end(), vertices_.begin() + std::ptrdiff_t(s.first),
                             vertices_.begin() + std::ptrdiff_t(s.first + s.count));
    chosenBatches_.back().count += s.count;
  }
  drawBatches(chosenVertices_, chosenRings_, chosenBatches_);
}

// Sets no viewport, blending, depth or culling state; the caller has to have those ready.
void UiPainter::drawBatches(const std::vector<UiVertex>& vertices,
                            const std::vector<RingVertex>& rings,
                            const std::vector<Batch>& batches) {
  if (batches.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  if (!rings.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, ringVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(rings.size() * sizeof(RingVertex)), rings.data(),
                 GL_STREAM_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // Count stands for no program yet, so the first batch binds its vertex array and program
  // whatever it is.
  Program current = Program::Count;
  for (const Batch& b : batches) {
    const Program p = b.program;
    ShaderProgram& drawing = program(p);
    if (p != current) {
      // Everything but rings shares one vertex array, so going from flat to sprite needs no new
      // binding.
      if (p == Program::Ring || current == Program::Ring || current == Program::Count)
        glBindVertexArray(p == Program::Ring ? ringVao_ : vao_);
      drawing.use();
      drawing.set("uScreen", screen_);
      if (p != Program::Flat) drawing.set("uTexture", 0);
      current = p;
    }
    // Set per batch, outside the switch above, because two sweeps in a row can differ only in
    // their fill.
    if (p == Program::Sweep) drawing.set("uSweep", b.radial);
    if (p != Program::Flat) glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
  }
}

}  // namespace rp
