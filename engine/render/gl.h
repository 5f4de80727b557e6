#pragma once
// The one OpenGL ES 3.0 header the renderer includes; the browser build maps it onto WebGL2.
#include <GLES3/gl3.h>
