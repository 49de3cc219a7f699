/*
 * Builds the left-handed, row-vector matrices the engine draws with, from a few small vector
 * helpers: a view matrix from eye, target and up, a perspective projection, two rotations, and the
 * product that chains them. Each function returns a new matrix by value, and no state is shared
 * between calls.
 */
#include "platform/D3DXMath.h"

#include <cmath>

namespace {
D3DVECTOR Sub(const D3DVECTOR& a, const D3DVECTOR& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3DVECTOR Cross(const D3DVECTOR& a, const D3DVECTOR& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3DVECTOR Normalized(const D3DVECTOR& v) {
  float len = std::sqrt(Dot(v, v));
  // A zero vector stays zero instead of being divided by zero, so LookAtLH with eye equal to at,
  // or with up parallel to the view direction, yields zero axes.
  if (len == 0) return {};
  return {v.x / len, v.y / len, v.z / len};
}
}  // namespace

D3DMATRIX D3DXMatrixIdentity() {
  D3DMATRIX m;
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

D3DMATRIX D3DXMatrixLookAtLH(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up) {
  D3DVECTOR zAxis = Normalized(Sub(at, eye));
  D3DVECTOR xAxis = Normalized(Cross(up, zAxis));
  // Needs no normalising: zAxis and xAxis are unit length and perpendicular, so their cross
  // product is unit length too.
  D3DVECTOR yAxis = Cross(zAxis, xAxis);
  D3DMATRIX m;
  m.m[0][0] = xAxis.x, m.m[0][1] = yAxis.x, m.m[0][2] = zAxis.x;
  m.m[1][0] = xAxis.y, m.m[1][1] = yAxis.y, m.m[1][2] = zAxis.y;
  m.m[2][0] = xAxis.z, m.m[2][1] = yAxis.z, m.m[2][2] = zAxis.z;
  // The last row moves the eye to the origin, holding the eye's coordinate along each axis,
  // negated.
  m.m[3][0] = -Dot(xAxis, eye), m.m[3][1] = -Dot(yAxis, eye), m.m[3][2] = -Dot(zAxis, eye);
  m.m[3][3] = 1;
  return m;
}

D3DMATRIX D3DXMatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  float yScale = 1.0f / std::tan(fovY / 2);
  D3DMATRIX m;
  m.m[0][0] = yScale / aspect;
  m.m[1][1] = yScale;
  // With m[2][3] = 1, w becomes the view depth, so after the divide zNear maps to 0 and zFar to 1.
  // For example, zNear 1 and zFar 11 give 1.1 and -1.1: z = 11 gives (12.1 - 1.1) / 11 = 1.
  m.m[2][2] = zFar / (zFar - zNear);
  m.m[2][3] = 1;
  m.m[3][2] = -zNear * zFar / (zFar - zNear);
  return m;
}

D3DMATRIX D3DXMatrixRotationY(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  D3DMATRIX m = D3DXMatrixIdentity();
  m.m[0][0] = c, m.m[0][2] = -s;
  m.m[2][0] = s, m.m[2][2] = c;
  return m;
}

D3DMATRIX D3DXMatrixRotationAxis(const D3DVECTOR& axis, float angle) {
  D3DVECTOR n = Normalized(axis);
  float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  D3DMATRIX m = D3DXMatrixIdentity();
  m.m[0][0] = t * n.x * n.x + c;
  m.m[0][1] = t * n.x * n.y + s * n.z;
  m.m[0][2] = t * n.x * n.z - s * n.y;
  m.m[1][0] = t * n.x * n.y - s * n.z;
  m.m[1][1] = t * n.y * n.y + c;
  m.m[1][2] = t * n.y * n.z + s * n.x;
  m.m[2][0] = t * n.x * n.z + s * n.y;
  m.m[2][1] = t * n.y * n.z - s * n.x;
  m.m[2][2] = t * n.z * n.z + c;
  return m;
}

D3DMATRIX D3DXMatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
      out.m[r][c] = sum;
    }
  }
  return out;
}
