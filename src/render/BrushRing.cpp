/*
 * Builds the brush ring's triangles by sampling points on two circles around the centre, dropping
 * each point onto the terrain with a downward ray query, and draws them through a vertex buffer
 * kept across frames. BrushRingVertices only computes vertices. Draw rebuilds them on every call
 * and rewrites the buffer, making a new buffer only when there is none yet or the device differs
 * from the one it was made on.
 */
#include "render/BrushRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/VectorMath.h"
#include "terrain/TerrainRays.h"

namespace {
// How far the ring floats above the ground, and its width, in world units.
constexpr float Lift = 12;
constexpr float MinWidth = 25;

// The ring bends along the border for points off the terrain, because x and z are clamped before
// the query. The height comes from the ground point that the ray query fills in.
LitVertex OnGround(const TerrainMesh& mesh, double x, double z) {
  // Inside the grid by a hair, so that the ground query never wraps to the other side.
  const double edge = double(mesh.GridSize()) * mesh.CellSize() - 0.01;
  D3DVECTOR point{static_cast<float>(std::clamp(x, 0.01, edge)), 0,
                  static_cast<float>(std::clamp(z, 0.01, edge))};
  D3DVECTOR ground = point;
  int32_t cellX = 0, cellZ = 0;
  RayCollisionDown(mesh, point, ground, cellX, cellZ);
  LitVertex vertex = MakeVertex(point.x, ground.y + Lift, point.z, 0, 0);
  vertex.color = BrushRingColour;
  return vertex;
}
}  // namespace

std::vector<LitVertex> BrushRingVertices(const TerrainMesh& mesh, const D3DVECTOR& centre, float radius) {
  // The band is 4% of the radius wide, but never under MinWidth: radius 1000 gives 40, radius 200
  // gives 8 and so 25. The inner edge stops at 0, so radius 10 gives 0 to 22.5.
  const double width = std::max<double>(MinWidth, radius * 0.04);
  const double inner = std::max(0.0, radius - width / 2), outer = radius + width / 2;
  std::vector<LitVertex> vertices;
  vertices.reserve(6 * BrushRingSegments);
  auto at = [&](int k, double r) {
    const double angle = 2 * std::numbers::pi * k / BrushRingSegments;
    return OnGround(mesh, centre.x + r * std::cos(angle), centre.z + r * std::sin(angle));
  };
  // Segment k runs from angle k to k + 1. At k = 63 the far end is 2π, the point where k = 0
  // started, so the ring closes. Each quad is two triangles, giving 6 × 64 = 384 vertices, as
  // reserved.
  for (int k = 0; k < BrushRingSegments; ++k) {
    const LitVertex a = at(k, inner), b = at(k, outer), c = at(k + 1, outer), d = at(k + 1, inner);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
  }
  return vertices;
}

void BrushRing::Draw(GraphicsDevice& device, const TerrainMesh& mesh, const D3DVECTOR& centre, float radius) {
  if (mesh.Empty()) return;
  const std::vector<LitVertex> vertices = BrushRingVertices(mesh, centre, radius);
  const auto length = static_cast<uint32_t>(sizeof(LitVertex) * vertices.size());
  // The vertex count is the same on every call, so one buffer fits every later draw.
  if (!buffer_ || bufferDevice_ != &device) {
    buffer_ = device.CreateVertexBuffer(length, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
    bufferDevice_ = &device;
  }
  device.WriteVertexBuffer(*buffer_, 0, length, vertices.data());
  device.SetStreamSource(0, buffer_.get(), static_cast<uint32_t>(sizeof(LitVertex)));
  device.SetVertexShader(D3DFVF_LITVERTEX);
  device.SetTexture(0, nullptr);
  device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(vertices.size() / 3));
}
