/*
 * Model-space triangles are placed into world space by EObject. Tests cover heading from
 * direction, the position offset, turning, selection and marked-triangle colours, the vertex
 * accessors with their range checks, the model box and the push-out on collision. UnitAxes puts
 * one unit vertex on each model axis, so each world vertex shows where that axis lands.
 * ExpectWorld checks the three world accessors within 1e-5. Triangle and vertex numbers start at
 * 1.
 */
#include <cmath>
#include <numbers>

#include "engine/VectorMath.h"
#include "objects/ObjectFixture.h"

namespace {
// Model +X, +Z and +Y as unit vertices: file order is (x, z, y).
const std::string UnitAxes = TriangleRecord({1, 0, 0, 0, 1, 0, 0, 0, 1}, 1);
constexpr D3DVECTOR Pos{10, 20, 30};

void ExpectWorld(const EObject& o, int32_t tri, int vertex, D3DVECTOR expected) {
  SCOPED_TRACE("triangle " + std::to_string(tri) + " vertex " + std::to_string(vertex));
  EXPECT_NEAR(o.GetX(tri, vertex), expected.x, 1e-5);
  EXPECT_NEAR(o.GetY(tri, vertex), expected.y, 1e-5);
  EXPECT_NEAR(o.GetZ(tri, vertex), expected.z, 1e-5);
}

D3DVECTOR Plus(D3DVECTOR a, D3DVECTOR b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
}  // namespace

class Placement : public ObjectTest {};

// Only the horizontal part of the direction sets the heading, and its length does not matter: {0,
// 0.7, 2} places the model like {0, 0, 1}. Model +Y always stays up.
TEST_F(Placement, HeadingTurnsModelXAlongTheHorizontalDirection) {
  struct Case {
    D3DVECTOR dir;
    D3DVECTOR x, z;  // where model +X and +Z land, relative to the position
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 1}, {-1, 0, 0}},    // heading 0
      {{-1, 0, 0}, {-1, 0, 0}, {0, 0, -1}},  // heading 3π/2
      {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}},     // heading π/2: only moved
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},     // no horizontal part: only moved
      {{0, 0.7f, 2}, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir.x << "," << c.dir.y << "," << c.dir.z);
    auto o = Load(UnitAxes, Pos, c.dir);
    ExpectWorld(*o, 1, 1, Plus(Pos, c.x));
    ExpectWorld(*o, 1, 2, Plus(Pos, c.z));
    ExpectWorld(*o, 1, 3, Plus(Pos, {0, 1, 0}));
  }
}

TEST_F(Placement, InitFillsFieldsAndForcesVerticalDirectionToZero) {
  D3DVECTOR dir{0.3f, 0.7f, 0.4f};
  EObject o(cache_);
  // The P record's position is ignored in favour of the arguments, and Init writes the direction
  // back with its vertical part set to 0.
  o.Init(WriteModel("A,\"Tower\"\r\n" + UnitAxes + "P,500,500,500\r\n"), 1.5, -2, 3, dir.x, dir.y, dir.z);
  EXPECT_EQ(dir.y, 0);
  EXPECT_EQ(o.Direction(), (D3DVECTOR{0.3f, 0, 0.4f}));
  EXPECT_EQ(o.Position(), (D3DVECTOR{1.5f, -2, 3}));
  EXPECT_EQ(o.Name(), "Tower");
  EXPECT_EQ(o.ModelPath(), "\\m.vtr");
  EXPECT_EQ(o.Color(), EObject::UnselectedColor);
  EXPECT_FALSE(o.IsSelected());
  EXPECT_EQ(o.NumTris(), 1);
  EXPECT_EQ(o.NumVertices(), 3);
  EXPECT_EQ(o.Triangle(1).World[0].color, EObject::UnselectedColor);
}

TEST_F(Placement, ModelBoxAndEmptyModel) {
  // Read as (x, z, y), the vertices are (-1, 3, 2), (4, 6, -5) and (0, -7, 0), giving x -1..4, y
  // -7..6 and z -5..2.
  auto o = Load(TriangleRecord({-1, 2, 3, 4, -5, 6, 0, 0, -7}, 1));
  EObject::Box box = o->ModelBox();
  EXPECT_EQ((std::array{box.MinX, box.MaxX, box.MinY, box.MaxY, box.MinZ, box.MaxZ}),
            (std::array<float, 6>{-1, 4, -7, 6, -5, 2}));

  auto empty = Load("P,1,2,3\r\n");
  EXPECT_EQ(empty->NumTris(), 0);
  EXPECT_EQ(empty->NumVertices(), 0);
  EXPECT_EQ(empty->Name(), "");
  // With no vertices the box keeps its starting bounds, minima at 1e6 and maxima at -1e6, so min
  // exceeds max.
  box = empty->ModelBox();
  EXPECT_EQ((std::array{box.MinX, box.MinY, box.MinZ}), (std::array<float, 3>{1e6f, 1e6f, 1e6f}));
  EXPECT_EQ((std::array{box.MaxX, box.MaxY, box.MaxZ}), (std::array<float, 3>{-1e6f, -1e6f, -1e6f}));
}

TEST_F(Placement, MoveNColorShiftsWorldAndPositionAndAppliesSelectionColour) {
  auto o = Load(UnitAxes + UnitAxes, Pos);
  o->ColorTris(2);
  EXPECT_EQ(o->Triangle(2).World[1].color, EObject::MarkedTriangleColor);
  EXPECT_EQ(o->Triangle(1).World[1].color, EObject::UnselectedColor);

  // Selecting and then moving recolours every vertex, the marked triangle included, while the
  // model corners and model box stay in model space.
  o->SetSelected(true);
  o->MoveNColor(5, 0, 0);
  EXPECT_EQ(o->Position().x, 15);
  ExpectWorld(*o, 1, 1, {16, 20, 30});
  EXPECT_EQ(o->ModelCorners(1)[0], (D3DVECTOR{1, 0, 0}));
  EXPECT_EQ(o->ModelBox().MaxX, 1);
  for (int t = 1; t <= 2; ++t) {
    for (const LitVertex& v : o->Triangle(t).World) EXPECT_EQ(v.color, EObject::SelectedColor);
  }

  // Deselecting does not bring back the mark, which the selected colour overwrote.
  o->SetSelected(false);
  EXPECT_EQ(o->Color(), EObject::UnselectedColor);
  EXPECT_EQ(o->Triangle(2).World[0].color, EObject::UnselectedColor);
}

TEST_F(Placement, RotateTurnsBySineOfAlphaAndRebuildsFromModel) {
  auto o = Load(UnitAxes, Pos, {0, 0, 1});
  o->MoveNColor(1, 0, 0);
  o->ColorTris(1);
  float dx = 3, dy = 3, dz = 3;
  // The turn is sin(π/2) = 1 radian. The world vertices are rebuilt from the model at the moved
  // position, and the colours go back to unselected, dropping the mark.
  o->Rotate(std::numbers::pi / 2, 99, dx, dy, dz);
  const D3DVECTOR turned{std::sin(1.0f), 0, std::cos(1.0f)};  // one radian from +Z towards +X
  EXPECT_NEAR(dx, turned.x, 1e-6);
  EXPECT_EQ(dy, 0);
  EXPECT_NEAR(dz, turned.z, 1e-6);
  EXPECT_EQ(o->Direction(), (D3DVECTOR{dx, dy, dz}));
  ExpectWorld(*o, 1, 1, Plus({11, 20, 30}, turned));
  EXPECT_EQ(o->Triangle(1).World[0].color, EObject::UnselectedColor);

  dx = dy = dz = 3;
  // With no turn and all threes, Rotate just reports the stored direction and leaves the vertices
  // in place.
  o->Rotate(0, 0, dx, dy, dz);
  EXPECT_EQ((D3DVECTOR{dx, dy, dz}), o->Direction());
  ExpectWorld(*o, 1, 1, Plus({11, 20, 30}, turned));
}

TEST_F(Placement, RotateTakesStoredComponentOnlyForExactlyThree) {
  struct Case {
    D3DVECTOR given, expected;
  };
  // Each component that is exactly 3 takes the stored value. {3, 3, 3.0001} becomes (1, 0,
  // 3.0001), then divided by its length n; {0, 0.95, 1} has its vertical part cut to 0.9 before
  // dividing by t = √1.81.
  const float n = std::sqrt(1 + 3.0001f * 3.0001f);
  const float t = std::sqrt(1 + 0.81f);
  const Case cases[] = {
      {{3, 3, 3}, {1, 0, 0}},
      {{3, 3, 3.0001f}, {1 / n, 0, 3.0001f / n}},
      {{0, 0.95f, 1}, {0, 0.9f / t, 1 / t}},  // the vertical part is limited to 0.9
  };
  for (const Case& c : cases) {
    auto o = Load(UnitAxes, {}, {1, 0, 0});
    D3DVECTOR d = c.given;
    o->Rotate(0, 0, d.x, d.y, d.z);
    EXPECT_NEAR(d.x, c.expected.x, 1e-6);
    EXPECT_NEAR(d.y, c.expected.y, 1e-6);
    EXPECT_NEAR(d.z, c.expected.z, 1e-6);
  }
}

TEST_F(Placement, VertexAccessorsRoundHalfToEvenAndCheckRanges) {
  auto o = Load(TriangleRecord({1, 0, 0, 2, 0, 0, 3, 0, 0}, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
  // The vertex number rounds half to even: 1.5 and 2.5 both pick vertex 2 (x = 2), and 1.4 picks
  // vertex 1.
  EXPECT_EQ(o->GetX(1, 1.5f), 2);
  EXPECT_EQ(o->GetX(1, 2.5f), 2);
  EXPECT_EQ(o->GetX(1, 1.4f), 1);
  // Texture values pair as (v, u) per vertex, so vertex 3 reads 0.5 and 0.6.
  EXPECT_EQ(o->GetV(1, 3), 0.5f);
  EXPECT_EQ(o->GetU(1, 3), 0.6f);
  // Triangles 0 and 2 do not exist, and 0.5, 3.5 and NaN round outside 1..3. The X and Z accessors
  // throw, while U and V return 0.
  for (auto [tri, vertex] : {std::pair{0, 1.0f}, {2, 1.0f}, {1, 0.5f}, {1, 3.5f}, {1, NAN}}) {
    SCOPED_TRACE(testing::Message() << tri << ", " << vertex);
    EXPECT_THROW(o->GetX(tri, vertex), std::out_of_range);
    EXPECT_THROW(o->GetZ(tri, vertex), std::out_of_range);
    EXPECT_EQ(o->GetU(tri, vertex), 0);
    EXPECT_EQ(o->GetV(tri, vertex), 0);
  }
  // Out-of-range triangle numbers mark nothing.
  o->ColorTris(0);
  o->ColorTris(2);
  for (const LitVertex& v : o->Triangle(1).World) EXPECT_EQ(v.color, EObject::UnselectedColor);
}

TEST_F(Placement, CheckCollisionPushesOutOfTheGrownModelBox) {
  // Model box x -1..4, y -7..6, z -5..2, placed far away: the box stays in model space.
  auto o = Load(TriangleRecord({-1, 2, 3, 4, -5, 6, 0, 0, -7}, 1), {1000, 1000, 1000});
  D3DVECTOR out;
  // A margin of 20 around the model box explains every case: z 22.5 lies past 2 + 20 and x -21.5
  // past -1 - 20, so neither collides.
  EXPECT_FALSE(o->CheckCollision({0, 0, 0}, {0, 0, 22.5f}, out));
  EXPECT_EQ(out, (D3DVECTOR{0, 0, 22.5f}));
  EXPECT_FALSE(o->CheckCollision({0, 0, 0}, {-21.5f, 0, 0}, out));

  // Coming from outside in x, the point is pushed to x = -1 - 20 = -21. Coming from above, y is
  // pushed to 6 + 20 = 26.
  EXPECT_TRUE(o->CheckCollision({-30, 1, 1}, {-20, 2, -24}, out));
  EXPECT_EQ(out, (D3DVECTOR{-21, 2, -24}));
  EXPECT_TRUE(o->CheckCollision({1, 50, 1}, {1, 0, 1}, out));
  EXPECT_EQ(out, (D3DVECTOR{1, 26, 1}));

  D3DVECTOR same{-30, 1, 1};
  // The output may be the same object as the old position.
  EXPECT_TRUE(o->CheckCollision(same, {-20, 2, -24}, same));
  EXPECT_EQ(same, (D3DVECTOR{-21, 2, -24}));
}
