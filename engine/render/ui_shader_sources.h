#pragma once
// The HUD's GLSL ES 3.00 programs: a pixel stage for each kind of quad (over one vertex stage,
// but for outlines, which carry more), so a plain fill or a sprite runs no branch, texture read
// or discard it has no use for. On a software rasteriser each of those is paid for every pixel
// of every panel.
namespace rp::shaders {

extern const char* const kUiVertex;          // quads in window coordinates
extern const char* const kUiFlatFragment;    // the quad's colour alone
extern const char* const kUiSpriteFragment;  // an RGBA sprite tinted by the quad's colour
extern const char* const kUiGlyphsFragment;  // glyph coverage in the atlas's red channel
extern const char* const kUiSweepFragment;   // a sprite kept only within a clockwise sweep
extern const char* const kUiRingVertex;      // a glyph's outline: its atlas rectangle and reach
extern const char* const kUiRingFragment;    // eight moved copies of the glyph, in one colour
// The HUD's own picture (premultiplied alpha, window-sized) put on the window.
extern const char* const kHudLayerVertex;         // rectangles in window pixels
extern const char* const kHudComposeFragment;     // the 3-D pass stretched, the HUD over it
extern const char* const kHudStretchFragment;     // the 3-D pass stretched, where no HUD lies

}  // namespace rp::shaders
