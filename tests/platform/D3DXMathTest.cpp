#include <gtest/gtest.h>

#include <cmath>

#include "platform/D3DXMath.h"

namespace {
void ExpectNear(const D3DMATRIX& actual, const float (&expected)[4][4]) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(actual.m[r][c], expected[r][c], 1e-5) << "row " << r << " col " << c;
  }
}
}  // namespace

TEST(D3DXMath, LookAtLeftHanded) {
  // Eye 80 above the origin looking along +Z: the view only moves the world down by 80.
  ExpectNear(D3DXMatrixLookAtLH({0, 80, 0}, {0, 80, 1}, {0, 1, 0}),
             {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, -80, 0, 1}});
  // Looking along +X: world +X becomes view +Z, world -Z becomes view +X.
  ExpectNear(D3DXMatrixLookAtLH({10, 0, 0}, {11, 0, 0}, {0, 1, 0}),
             {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, -10, 1}});
}

TEST(D3DXMath, PerspectiveLeftHanded) {
  float yScale = 1.0f / std::tan(1.0471976f / 2);
  float q = 100000.0f / (100000.0f - 1.0f);
  ExpectNear(D3DXMatrixPerspectiveFovLH(1.0471976f, 1, 1, 100000),
             {{yScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, q, 1}, {0, 0, -q, 0}});
}

TEST(D3DXMath, RotationsAndProduct) {
  const float a = 0.7f, c = std::cos(a), s = std::sin(a);
  ExpectNear(D3DXMatrixRotationY(a), {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}});
  // About +Y the axis rotation is the Y rotation; the axis need not be unit length.
  ExpectNear(D3DXMatrixRotationAxis({0, 2, 0}, a), {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}});
  // About +X by a quarter turn: Y goes to Z.
  ExpectNear(D3DXMatrixRotationAxis({1, 0, 0}, 1.5707964f),
             {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}});
  // Row vectors: a * b applies a first. Rotate a quarter turn about Y, then move by (5, 0, 0).
  D3DMATRIX move = D3DXMatrixIdentity();
  move.m[3][0] = 5;
  ExpectNear(D3DXMatrixMultiply(D3DXMatrixRotationY(1.5707964f), move),
             {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {5, 0, 0, 1}});
  ExpectNear(D3DXMatrixMultiply(move, D3DXMatrixRotationY(1.5707964f)),
             {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -5, 1}});
}
