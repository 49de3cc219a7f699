// The one shader pair of the OpenGL device and its attribute and uniform names.
#pragma once

#include <string>

class QOpenGLFunctions_3_3_Core;

namespace glshaders {

// Attribute locations of LitVertex's fields.
constexpr unsigned kPosition = 0;
constexpr unsigned kColor = 1;
constexpr unsigned kTexCoord = 2;

// Compiles and links the program; 0 with the compiler's or linker's log in `error` on failure.
unsigned BuildProgram(QOpenGLFunctions_3_3_Core& gl, std::string& error);

}  // namespace glshaders
