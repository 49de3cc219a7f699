// The matrix functions the engine takes from its math library: left-handed, row vectors
// (a point p transforms as p * M), single precision.
#pragma once

#include "platform/D3DTypes.h"

D3DMATRIX D3DXMatrixIdentity();
D3DMATRIX D3DXMatrixLookAtLH(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up);
D3DMATRIX D3DXMatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
D3DMATRIX D3DXMatrixRotationY(float angle);
// Rotation by `angle` about `axis` (normalised here).
D3DMATRIX D3DXMatrixRotationAxis(const D3DVECTOR& axis, float angle);
// a * b: a applied first to a row vector.
D3DMATRIX D3DXMatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b);
