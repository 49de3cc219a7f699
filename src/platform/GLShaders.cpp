#include "platform/GLShaders.h"

#include <QOpenGLFunctions_3_3_Core>
#include <vector>

namespace glshaders {
namespace {

// Matrices arrive as the engine keeps them (row vectors, m[row][col]) and are uploaded without
// transposing, so GLSL sees their transpose: `m * v` on a column vector is `v * M`.
// The projection maps depth to 0..1 the way the engine's perspective matrix does; GL wants -1..1.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;
uniform mat4 view;
uniform mat4 projection;
out vec3 vColor;
out vec2 vTexCoord;
out float vEyeDepth;
void main() {
  vec4 eye = view * vec4(position, 1.0);
  vec4 clip = projection * eye;
  clip.z = 2.0 * clip.z - clip.w;
  gl_Position = clip;
  vColor = color.rgb;
  vTexCoord = texCoord;
  vEyeDepth = eye.z;
}
)";

// Texture × diffuse, alpha unused, then linear fog by eye depth.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vColor;
in vec2 vTexCoord;
in float vEyeDepth;
uniform sampler2D diffuseMap;
uniform bool textured;
uniform bool fogEnabled;
uniform float fogStart;
uniform float fogEnd;
uniform vec3 fogColor;
out vec4 fragColor;
void main() {
  vec3 c = vColor;
  if (textured) c *= texture(diffuseMap, vTexCoord).rgb;
  if (fogEnabled) {
    float f = vEyeDepth <= fogStart ? 1.0
            : vEyeDepth >= fogEnd   ? 0.0
                                    : (fogEnd - vEyeDepth) / (fogEnd - fogStart);
    c = mix(fogColor, c, f);
  }
  fragColor = vec4(c, 1.0);
}
)";

std::string InfoLog(QOpenGLFunctions_3_3_Core& gl, GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    gl.glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    gl.glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram) {
    gl.glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    gl.glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log.data();
}

GLuint Compile(QOpenGLFunctions_3_3_Core& gl, GLenum type, const char* source, std::string& error) {
  GLuint shader = gl.glCreateShader(type);
  gl.glShaderSource(shader, 1, &source, nullptr);
  gl.glCompileShader(shader);
  GLint ok = GL_FALSE;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + InfoLog(gl, shader, false);
  gl.glDeleteShader(shader);
  return 0;
}

}  // namespace

unsigned BuildProgram(QOpenGLFunctions_3_3_Core& gl, std::string& error) {
  GLuint vertex = Compile(gl, GL_VERTEX_SHADER, kVertexSource, error);
  if (!vertex) return 0;
  GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, kFragmentSource, error);
  if (!fragment) {
    gl.glDeleteShader(vertex);
    return 0;
  }
  GLuint program = gl.glCreateProgram();
  gl.glAttachShader(program, vertex);
  gl.glAttachShader(program, fragment);
  gl.glLinkProgram(program);
  gl.glDeleteShader(vertex);
  gl.glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  error = "shaders do not link: " + InfoLog(gl, program, true);
  gl.glDeleteProgram(program);
  return 0;
}

}  // namespace glshaders
