#include "engine/render/ui_shader_sources.h"

namespace rp::shaders {

#define RP_UI_GLSL_HEADER "#version 300 es\nprecision highp float;\n"

const char* const kUiVertex = RP_UI_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Large plain panels are much of the HUD's fill: no texture read at all.
const char* const kUiFlatFragment = RP_UI_GLSL_HEADER R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

const char* const kUiSpriteFragment = RP_UI_GLSL_HEADER R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

const char* const kUiGlyphsFragment = RP_UI_GLSL_HEADER R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

// Round timers: of the sprite only the clockwise sweep from the top that covers the fraction
// uSweep.
const char* const kUiSweepFragment = RP_UI_GLSL_HEADER R"(
uniform sampler2D uTexture;
uniform float uSweep;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec2 d = vUv - 0.5;
  float turn = fract(atan(d.x, -d.y) / 6.2831853 + 1.0);
  if (turn > uSweep) discard;
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

const char* const kUiRingVertex = RP_UI_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec2 aReach;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec2 vReach;
void main() {
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vReach = aReach;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// What eight copies of the glyph, each moved by vReach to a side or a corner and blended one over
// another in the ring's colour, would leave: the share of what lies below that still shows is the
// product of what each copy lets through. A copy covers only its own glyph's rectangle of the
// atlas, as its quad did; beyond that lie the neighbouring glyphs.
const char* const kUiRingFragment = RP_UI_GLSL_HEADER R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vReach;
out vec4 fragColor;
float through(vec2 move) {
  vec2 at = vUv - move * vReach;
  vec2 inside = step(vClip.xy, at) * step(at, vClip.zw);
  return 1.0 - vColor.a * inside.x * inside.y * texture(uTexture, at).r;
}
void main() {
  float shows = through(vec2(-1.0, 0.0)) * through(vec2(1.0, 0.0)) * through(vec2(0.0, -1.0)) *
                through(vec2(0.0, 1.0)) * through(vec2(-1.0, -1.0)) * through(vec2(1.0, -1.0)) *
                through(vec2(-1.0, 1.0)) * through(vec2(1.0, 1.0));
  fragColor = vec4(vColor.rgb, 1.0 - shows);
}
)";

const char* const kHudLayerVertex = RP_UI_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uSize;
out vec2 vUv;
void main() {
  vUv = aPosition / uSize;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The HUD's texels lie exactly on the window's pixels (read nearest, at their centres); the 3-D
// pass's picture is read linearly, as a blit stretching it would. Coordinates come from the
// vertices rather than the pixel's position: on a software rasteriser that is the cheaper read.
const char* const kHudComposeFragment = RP_UI_GLSL_HEADER R"(
uniform sampler2D uScene;
uniform sampler2D uHud;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 hud = texture(uHud, vUv);
  fragColor = texture(uScene, vUv) * (1.0 - hud.a) + hud;
}
)";

const char* const kHudStretchFragment = RP_UI_GLSL_HEADER R"(
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = texture(uScene, vUv);
}
)";

#undef RP_UI_GLSL_HEADER

}  // namespace rp::shaders
