// Free functions on three-component vectors and the vertex record, shared by the camera,
// the skybox, the terrain and the scene objects. Arithmetic is done in double precision and
// every result component is rounded to single precision, as the engine has always done.
#pragma once

#include <cstdint>

#include "platform/D3DTypes.h"

// The size in bytes of one LitVertex, kept as the engine's float constant.
inline constexpr float VertexSize = 24.0f;

D3DVECTOR MakeVector(float x, float y, float z);
// A vertex with colour 0.
LitVertex MakeVertex(float x, float y, float z, float tu, float tv);
// A colour packed r + 256·g + 65536·b as the vector (r, g, b).
D3DVECTOR ColorToVector(int32_t color);
// On equality or a NaN argument MinF returns a and MaxF returns b.
float MinF(float a, float b);
float MaxF(float a, float b);
D3DVECTOR VecNormalize(const D3DVECTOR& v);
D3DVECTOR VecSubtract(const D3DVECTOR& a, const D3DVECTOR& b);
D3DVECTOR VecCross(const D3DVECTOR& a, const D3DVECTOR& b);
float VecDot(const D3DVECTOR& a, const D3DVECTOR& b);
float VecDistance(const D3DVECTOR& a, const D3DVECTOR& b);
// 0 to π; 0 for every argument of magnitude 1 or more except exactly −1 (π).
float ACos(float x);

// Float to integer: the nearest integer, halves to even.
int64_t RoundHalfEven(double value);
