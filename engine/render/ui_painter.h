#pragma once
// Batches 2-D quads in window coordinates (origin bottom left) and draws them in order, each kind
// with a program of its own: sprites, glyph runs, plain fills and radially filled sprites. A
// change of texture, mode or radial fill starts a new batch, so later quads always land on top
// of earlier ones. A pass is recorded
// first and drawn by end() in one upload, so the renderer can tell from its fingerprint whether
// the pass shows anything new before drawing it.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gl.h"
#include "engine/render/shader_program.h"

namespace rp {

class UiPainter {
 public:
  // Flat: the quad's colour alone, with no texture read (plain fills, the insides of panels).
  enum class Mode { Sprite = 0, Glyphs = 1, Flat = 2 };

  // Builds the programs and buffers; false with the reason.
  bool init(std::string& error);
  ~UiPainter();

  // Starts a pass over a screen of `screen` window units drawn into the current viewport.
  void begin(Vec2 screen);
  void quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, GLuint texture,
            Mode mode = Mode::Sprite, float radialFill = -1);
  void fill(Vec2 min, Vec2 max, Color color) {
    quad(min, max, {0, 0}, {1, 1}, color, white_, Mode::Flat);
  }
  // The outline of a glyph quad (as quad() lays it in Mode::Glyphs): what eight copies of the glyph
  // in `color`, moved by `width` to each side and corner, would draw, in one quad reaching
  // `width` past the glyph. A text's rings all go before its glyphs, so no ring lies over a letter.
  void glyphRing(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, float width, Color color,
                 GLuint atlas);
  // A sprite laid over [min, max] as quad() lays it, but drawn only inside a regular polygon of
  // `sides` (a multiple of 4) around `centre` whose edges touch a circle of `radius`, within the
  // rectangle: the corners it leaves out are transparent in a round sprite and cost their pixels
  // for nothing.
  void disc(Vec2 min, Vec2 max, Vec2 centre, float radius, int sides, Color color,
            GLuint texture);
  // Marks [min, max] as hidden by the pass: something opaque is drawn over all of it. Opaque
  // flat fills mark themselves.
  void cover(Vec2 min, Vec2 max);
  // Writes the nearest depth where the recorded pass hides the 3-D view, each rectangle shrunk
  // by `inset` window units, so the 3-D pass shades no pixel there; colour is left as it is.
  // The current viewport is the window's whole area in the 3-D pass's pixels.
  void drawCover(float inset);
  // Draws what the pass recorded into the current framebuffer.
  void end();
  // One quad, disc or glyph ring of the recorded pass, in drawing order: where it reaches in
  // window units, and what it reads.
  struct Piece {
    Vec2 min, max;
    GLuint texture;
  };
  const std::vector<Piece>& pieces() const { return pieces_; }
  // A hash of everything that decides a piece's pixels (program, texture, fill and vertices): two
  // pieces with the same look draw the same pixels while their textures hold what they held.
  uint64_t look(size_t piece) const;
  // Draws, in order, the recorded pieces whose entry in `chosen` is set (one per piece) into the
  // current framebuffer; the pass stays recorded.
  void drawChosen(const std::vector<bool>& chosen);
  // Forgets the recorded pass without drawing it.
  void discard();
  void addTo(FrameSignature& signature) const;

  GLuint whiteTexture() const { return white_; }
  // The window units of the pass being recorded.
  Vec2 screen() const { return screen_; }

 private:
  struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
  };
  // A ring's corner: where its glyph lies in the atlas, and how far one copy's move reaches there.
  struct RingVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    Vec4 clip;  // the glyph's atlas rectangle: min in xy, max in zw
    Vec2 reach;
  };
  // What draws a batch: a mode's own program, or the sweep for a radial fill.
  enum class Program { Flat, Sprite, Glyphs, Sweep, Ring, Count };
  static Program programFor(Mode mode, float radial);
  ShaderProgram& program(Program p) { return programs_[int(p)]; }
  void startBatch(GLuint texture, Program program, float radial);
  struct Batch {
    GLuint texture;
    Program program;
    float radial;
    size_t first, count;  // vertices, of ringVertices_ for rings
  };
  // Where a piece's vertices lie: in batches_[batch], from `first` on (in that batch's array).
  struct PieceSpan {
    size_t batch, first, count;
  };
  void addPiece(size_t firstVertex);
  void drawBatches(const std::vector<UiVertex>& vertices, const std::vector<RingVertex>& rings,
                   const std::vector<Batch>& batches);

  ShaderProgram programs_[int(Program::Count)];
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint ringVao_ = 0, ringVbo_ = 0;
  Vec2 screen_{1};
  std::vector<UiVertex> vertices_;
  std::vector<RingVertex> ringVertices_;
  std::vector<Batch> batches_;
  std::vector<Piece> pieces_;
  std::vector<PieceSpan> spans_;
  std::vector<UiVertex> chosenVertices_;  // drawChosen's copies of the chosen pieces
  std::vector<RingVertex> chosenRings_;
  std::vector<Batch> chosenBatches_;
  std::vector<Vec4> cover_;  // min in xy, max in zw
  std::vector<UiVertex> coverVertices_;
};

}  // namespace rp
