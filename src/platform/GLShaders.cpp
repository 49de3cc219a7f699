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

// Texture × diffuse, alpha unused, then linear fog by eye depth. The terrain's ground may blend
// painted layers over its texture (layer 0): each cell of the grid names the few layers drawn in
// it (unit 2, slice 0) and their weights at its corners (slices 1..4), blended across the cell;
// layer k's picture (unit 1) repeats tilings[k - 1] times, and layer 0 takes what they leave.
// With face materials each triangle (gl_PrimitiveID) shows the one layer unit 3 gives it.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vColor;
in vec2 vTexCoord;
in float vEyeDepth;
uniform sampler2D diffuseMap;
uniform bool textured;
uniform sampler2DArray layerPictures;
uniform sampler2DArray layerCells;
uniform sampler2D layerOfFace;
uniform int groundLayers;
uniform float tilings[15];
uniform float groundGrid;
uniform bool faceMaterials;
uniform bool fogEnabled;
uniform float fogStart;
uniform float fogEnd;
uniform vec3 fogColor;
out vec4 fragColor;
// Sampled only where a layer has weight; the gradients come from outside that branch.
vec3 LayerPicture(int k, vec2 dx, vec2 dy) {
  float t = tilings[k - 1];
  return textureGrad(layerPictures, vec3(vTexCoord * t, float(k - 1)), dx * t, dy * t).rgb;
}
// Layer 0: the terrain's texture, white without one.
vec3 Own(vec2 dx, vec2 dy) { return textured ? textureGrad(diffuseMap, vTexCoord, dx, dy).rgb : vec3(1.0); }
vec3 Ground() {
  vec2 dx = dFdx(vTexCoord), dy = dFdy(vTexCoord);
  if (faceMaterials) {
    int k = int(round(255.0 * texelFetch(layerOfFace, ivec2(gl_PrimitiveID % 4096, gl_PrimitiveID / 4096), 0).r));
    return k > 0 ? LayerPicture(k, dx, dy) : Own(dx, dy);
  }
  // x runs along the grid's columns, y along its rows.
  vec2 at = vTexCoord * groundGrid;
  ivec2 cell = clamp(ivec2(floor(at)), ivec2(0), textureSize(layerCells, 0).xy - 1);
  vec2 f = clamp(at - vec2(cell), 0.0, 1.0);
  ivec4 layers = ivec4(round(255.0 * texelFetch(layerCells, ivec3(cell, 0), 0)));
  vec4 w = mix(mix(texelFetch(layerCells, ivec3(cell, 1), 0), texelFetch(layerCells, ivec3(cell, 2), 0), f.x),
               mix(texelFetch(layerCells, ivec3(cell, 3), 0), texelFetch(layerCells, ivec3(cell, 4), 0), f.x),
               f.y);
  vec3 sum = vec3(0.0);
  for (int slot = 0; slot < 4; ++slot) {
    if (layers[slot] > 0 && w[slot] > 0.0) sum += w[slot] * LayerPicture(layers[slot], dx, dy);
  }
  float rest = 1.0 - (w.x + w.y + w.z + w.w);
  // Layers that sum to the whole leave rounding dust, not a visible share.
  return rest > 0.5 / 255.0 ? sum + rest * Own(dx, dy) : sum;
}
void main() {
  vec3 c = vColor;
  if (groundLayers > 0) {
    c *= Ground();
  } else if (textured) {
    c *= texture(diffuseMap, vTexCoord).rgb;
  }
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
