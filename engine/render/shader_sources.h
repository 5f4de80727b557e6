#pragma once
// The GLSL ES 3.00 sources of the 3-D programs (the HUD's are in ui_shader_sources.h): one code
// path for desktop GLES and WebGL2.
namespace rp::shaders {

extern const char* const kMeshVertex;      // lit and water surfaces
extern const char* const kLitFragment;     // textured, sun and ambient light, distance fog
extern const char* const kWaterFragment;   // two ripple layers in one read, glints, sky
extern const char* const kSkyVertex;       // one triangle over the whole screen
extern const char* const kSkyFragment;     // horizon-to-zenith gradient
extern const char* const kParticleVertex;  // camera-facing quads built on the CPU
extern const char* const kParticleFragment;

}  // namespace rp::shaders
