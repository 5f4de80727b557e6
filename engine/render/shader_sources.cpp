#include "engine/render/shader_sources.h"

namespace rp::shaders {

#define RP_GLSL_HEADER "#version 300 es\nprecision highp float;\n"

// Per-instance values arrive as attributes, so every tree of a level is one draw call.
const char* const kMeshVertex = RP_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iUvTransform;  // scale in xy, offset in zw
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  vColor = aColor * iColor;
  gl_Position = uViewProj * world;
}
)";

#define RP_LIGHTING_UNIFORMS                                                               \
  "uniform sampler2D uTexture;\n"                                                          \
  "uniform vec3 uLightDirection;\n"                                                        \
  "uniform vec3 uLightColor;\n"                                                            \
  "uniform vec3 uAmbient;\n"                                                               \
  "uniform vec3 uCameraPosition;\n"                                                        \
  "uniform vec3 uFogColor;\n"                                                              \
  "uniform vec2 uFogRange;\n"                                                              \
  "in vec3 vWorld;\nin vec3 vNormal;\nin vec2 vUv;\nin vec4 vColor;\n"                     \
  "out vec4 fragColor;\n"                                                                  \
  "float fogAmount() {\n"                                                                  \
  "  float d = length(vWorld - uCameraPosition);\n"                                        \
  "  return clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);\n" \
  "}\n"

const char* const kLitFragment = RP_GLSL_HEADER RP_LIGHTING_UNIFORMS R"(
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  fragColor = vec4(mix(lit, uFogColor, fogAmount()), base.a);
}
)";

// The material's texture offset drives both ripple layers, so whatever scrolls the offset
// scrolls the river. Both layers come from one read of a texture that holds them together
// (ripple_layers.h: the second at half scale and a slant, so the tiling never shows), which spans
// 2 tiles across and 8 along. Water covers much of the screen, so each pixel is kept cheap: one
// read, the powers as multiplications, square roots as inverse ones, and the fresnel and
// highlight share the one view direction.
const char* const kWaterFragment = RP_GLSL_HEADER RP_LIGHTING_UNIFORMS R"(
uniform vec3 uSkyColor;
void main() {
  vec3 ripple = texture(uTexture, vUv * vec2(0.5, 0.125)).rgb;
  vec3 slope = vec3((ripple.r - 0.5) * 0.6, 1.0, (ripple.g - 0.5) * 0.6);
  vec3 n = slope * inversesqrt(dot(slope, slope));
  vec3 toEye = uCameraPosition - vWorld;
  float inverseDistance = inversesqrt(dot(toEye, toEye));
  float distance = dot(toEye, toEye) * inverseDistance;
  toEye *= inverseDistance;
  float facing = 1.0 - max(dot(n, toEye), 0.0);
  float fresnel = facing * facing * facing;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 colour = ripple * vColor.rgb * (uAmbient + uLightColor * diffuse);
  colour = mix(colour, uSkyColor, fresnel * 0.5);
  // The highlight's power of 80 as 5 * 16: five multiplications in place of pow.
  vec3 halfway = toEye - uLightDirection;
  float h = max(dot(n, halfway), 0.0) * inversesqrt(dot(halfway, halfway));
  float h5 = h * h;
  h5 = h5 * h5 * h;
  h5 *= h5;
  h5 *= h5;
  h5 *= h5;
  h5 *= h5;
  colour += uLightColor * (h5 * 0.6);
  float fog = clamp((distance - uFogRange.x) * (1.0 / max(uFogRange.y - uFogRange.x, 0.001)),
                    0.0, 1.0);
  fragColor = vec4(mix(colour, uFogColor, fog), vColor.a);
}
)";

// Drawn after the opaque meshes at the far plane, so only uncovered pixels pay for it; the view
// ray is found per corner and interpolated, which is exact for rays.
const char* const kSkyVertex = RP_GLSL_HEADER R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearP = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInverseViewProj * vec4(p, 1.0, 1.0);
  vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient's rise from the horizon, height to the power 0.6, from two square roots in place
// of pow's logarithm and exponential: 0.4045 h^0.5 + 0.8041 h^0.75 - 0.2086 h is within 0.0013
// of it over the whole sky, a third of a colour level.
const char* const kSkyFragment = RP_GLSL_HEADER R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
in vec3 vRay;
out vec4 fragColor;
void main() {
  float up = vRay.y * inversesqrt(dot(vRay, vRay));
  float above = max(up, 0.0);
  float root = sqrt(above);
  float rise = root * (0.4045 + 0.8041 * sqrt(root)) - 0.2086 * above;
  vec3 colour = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, rise)
                          : mix(uSkyHorizon, uGround, min(-up * 4.0, 1.0));
  fragColor = vec4(colour, 1.0);
}
)";

const char* const kParticleVertex = RP_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = RP_GLSL_HEADER R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (alpha <= 0.004) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace rp::shaders
