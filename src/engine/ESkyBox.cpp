/*
 * Builds a sky box of ten triangles, fills one vertex buffer with it and draws it textured. Update
 * moves every vertex on the CPU by the camera's step since its last call and uploads the whole
 * array again. Init must come first; RequireInit enforces this through buffer_.
 */
#include "engine/ESkyBox.h"

#include <stdexcept>

#include "engine/VectorMath.h"

namespace {
constexpr uint32_t SkyColor = 0x00C8C8C8;

// The box's corners: the ceiling (left half of the texture) and the walls (right part).
const LitVertex C1 = MakeVertex(-20500, 4300, -20500, 0.01f, 0.01f);
// Ceiling UVs stay 0.01 inside the left half and wall UVs start at 0.51, so the two regions never
// sample across the seam.
const LitVertex C2 = MakeVertex(20500, 4300, -20500, 0.49f, 0.01f);
const LitVertex C3 = MakeVertex(20500, 4300, 20500, 0.49f, 0.99f);
const LitVertex C4 = MakeVertex(-20500, 4300, 20500, 0.01f, 0.99f);
const LitVertex A = MakeVertex(-20000, 5000, -20000, 0.51f, 0);
const LitVertex B = MakeVertex(-20000, -10000, -20000, 0.51f, 1);
const LitVertex D = MakeVertex(20000, -10000, -20000, 0.9f, 1);
const LitVertex E = MakeVertex(20000, 5000, -20000, 0.9f, 0);
const LitVertex F = MakeVertex(20000, -10000, 20000, 0.51f, 1);
const LitVertex G = MakeVertex(20000, 5000, 20000, 0.51f, 0);
const LitVertex H = MakeVertex(-20000, 5000, 20000, 0.9f, 0);
const LitVertex I = MakeVertex(-20000, -10000, 20000, 0.9f, 1);

// Each face is two triangles of three vertices, giving 30 vertices; the colour from MakeVertex is
// replaced by one sky grey.
std::array<LitVertex, ESkyBox::VertexCount> BoxVertices() {
  std::array<LitVertex, ESkyBox::VertexCount> v = {
      C1, C2, C3, C1, C3, C4,  // ceiling
      A,  B,  D,  D,  A,  E,   // wall z = -20000
      E,  D,  F,  E,  F,  G,   // wall x = 20000
      G,  F,  H,  F,  H,  I,   // wall z = 20000
      I,  H,  A,  A,  I,  B,   // wall x = -20000
  };
  for (LitVertex& vertex : v) vertex.color = SkyColor;
  return v;
}

constexpr uint32_t BufferLength = static_cast<uint32_t>(VertexSize * ESkyBox::VertexCount);
}  // namespace

// The texture loads first, so a file that cannot be read throws before buffer_ is set, and Render
// and Update then keep refusing.
void ESkyBox::Init(const std::string& FPath) {
  texture_ = device_.CreateTextureFromFile(FPath);
  vertices_ = BoxVertices();
  buffer_ = device_.CreateVertexBuffer(BufferLength, 0, D3DFVF_LITVERTEX, 0);
  Upload();
}

void ESkyBox::Render() {
  RequireInit("draw");
  device_.SetStreamSource(0, buffer_.get(), static_cast<uint32_t>(VertexSize));
  device_.SetVertexShader(D3DFVF_LITVERTEX);
  device_.SetTexture(0, texture_.get());
  device_.DrawPrimitive(D3DPT_TRIANGLELIST, 0, VertexCount / 3);
}

// lastCamPos_ starts at the origin, so the first call moves the box by all of CamPos: C1's x goes
// from -20500 to -17700 when CamPos.x is 2800.
void ESkyBox::Update() {
  RequireInit("move");
  const D3DVECTOR& pos = camera_.CamPos;
  // Single-precision steps, as the box has always moved.
  float dx = pos.x - lastCamPos_.x, dy = pos.y - lastCamPos_.y, dz = pos.z - lastCamPos_.z;
  for (LitVertex& v : vertices_) {
    v.x += dx;
    v.y += dy;
    v.z += dz;
  }
  lastCamPos_ = pos;
  Upload();
}

void ESkyBox::Upload() { device_.WriteVertexBuffer(*buffer_, 0, BufferLength, vertices_.data()); }

// Only the buffer is checked; Init sets it after the texture.
void ESkyBox::RequireInit(const char* operation) const {
  if (!buffer_) throw std::logic_error(std::string("cannot ") + operation + " a skybox before Init");
}
