// Where the frame draws a world point: the pixel of a square view `size` pixels wide, as the view
// and projection of a frame place it. Tests that click or pick at a point of the world use it.
#pragma once

#include <utility>

#include "engine/CameraState.h"
#include "platform/D3DXMath.h"

inline std::pair<double, double> PixelOf(const CameraState& camera, const D3DVECTOR& P, int size) {
  const D3DVECTOR eye{camera.CamEye.x, camera.CamEye.y + camera.ViewHeight, camera.CamEye.z};
  const D3DVECTOR at{eye.x + camera.CamDir.x, eye.y + camera.CamDir.y, eye.z + camera.CamDir.z};
  const D3DMATRIX m = D3DXMatrixMultiply(D3DXMatrixLookAtLH(eye, at, {0, 1, 0}),
                                         D3DXMatrixPerspectiveFovLH(3.14159265f / 3, 1, 1, 100000));
  const double x = P.x * m.m[0][0] + P.y * m.m[1][0] + P.z * m.m[2][0] + m.m[3][0];
  const double y = P.x * m.m[0][1] + P.y * m.m[1][1] + P.z * m.m[2][1] + m.m[3][1];
  const double w = P.x * m.m[0][3] + P.y * m.m[1][3] + P.z * m.m[2][3] + m.m[3][3];
  return {(x / w + 1) / 2 * size - 0.5, (1 - y / w) / 2 * size - 0.5};
}
