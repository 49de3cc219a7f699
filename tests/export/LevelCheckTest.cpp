/*
 * Runs each level check on small meshes built by hand, then runs CheckLevel on meshes that
 * BuildLevelMesh makes from loaded terrain and placed objects. MeshOf wraps triangles as the faces
 * of one object, and AsGround turns them into terrain. FoldedSquare and Tetrahedron give shapes
 * with a known fold and a known closure. RunTable applies one check to a table of cases. It
 * compares the number of problems and requires each problem to carry the expected kind and
 * non-empty place and text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "export/LevelCheck.h"
#include "export/LevelCrossing.h"
#include "project/ProjectFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
using Tri = std::array<LevelPoint, 3>;

// A level of loose triangles, all of object 1's one material.
LevelMesh MeshOf(const std::vector<Tri>& triangles, bool sealed = false) {
  LevelMesh mesh;
  mesh.materials = {{"stone", "<none>"}};
  mesh.objectNames = {"fixture"};
  mesh.sealed = sealed;
  for (const Tri& tri : triangles) {
    LevelTriangle t;
    t.part = LevelPart::Object;
    t.owner = 1;
    // Triangles are numbered from 1, the number that messages such as "triangle 1" show.
    t.item = static_cast<int32_t>(mesh.triangles.size()) + 1;
    for (int k = 0; k < 3; ++k) t.corners[k].position = tri[k];
    mesh.triangles.push_back(t);
  }
  return mesh;
}

// The same triangles as the ground's.
LevelMesh AsGround(LevelMesh mesh) {
  for (LevelTriangle& t : mesh.triangles) t.part = LevelPart::Terrain;
  return mesh;
}

// A square of side 100 in two triangles, the second folded up by `degrees` about the diagonal,
// the whole turned about the x axis by `tilt` degrees and moved by `offset`.
std::vector<Tri> FoldedSquare(double degrees, double tilt = 0, float offset = 0) {
  // The lifted corner (100, 100) lies 100 / √2 ≈ 70.7 from the diagonal. Raising it by that
  // distance times tan(degrees) tilts the second triangle by `degrees`. For example, 45 degrees
  // gives a rise of about 70.7.
  const double rise = 100 / std::sqrt(2.0) * std::tan(degrees * std::numbers::pi / 180);
  const double c = std::cos(tilt * std::numbers::pi / 180), s = std::sin(tilt * std::numbers::pi / 180);
  auto at = [&](double x, double y, double z) {
    // This rotates about the x axis (y' = y·c − z·s, z' = y·s + z·c), then adds the offset to all
    // three coordinates. A large offset leaves fewer float bits for the small differences.
    return LevelPoint{static_cast<float>(x + offset), static_cast<float>(y * c - z * s + offset),
                      static_cast<float>(y * s + z * c + offset)};
  };
  return {{at(0, 0, 0), at(100, 0, 0), at(0, 100, 0)}, {at(100, 0, 0), at(100, 100, rise), at(0, 100, 0)}};
}

// A closed tetrahedron, faces turned outwards.
std::vector<Tri> Tetrahedron() {
  const LevelPoint a{0, 0, 0}, b{100, 0, 0}, c{0, 100, 0}, d{0, 0, 100};
  // The winding of each face is chosen so that every edge is used once in each direction by its
  // two faces.
  return {{a, c, b}, {a, b, d}, {b, c, d}, {c, a, d}};
}

struct Case {
  const char* name;
  LevelMesh mesh;
  std::size_t problems;
};

using Check = std::function<std::vector<LevelProblem>(const LevelMesh&)>;

// SCOPED_TRACE tags each failure with the case's name.
void RunTable(const Check& check, const std::vector<Case>& cases, const std::string& kind) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<LevelProblem> problems = check(c.mesh);
    EXPECT_EQ(problems.size(), c.problems);
    for (const LevelProblem& p : problems) {
      EXPECT_EQ(p.kind, kind);
      EXPECT_FALSE(p.where.empty());
      EXPECT_FALSE(p.what.empty());
    }
  }
}

// A right triangle with legs of 10 that raises no problem in these tests.
const Tri kGood{{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}};

TEST(LevelCheckTest, DegenerateTriangles) {
  // The table places the degenerate edge limit between 0.05, which is reported, and 0.2, which is
  // not.
  RunTable(FindDegenerateTriangles,
           {{"ordinary", MeshOf({kGood}), 0},
            {"zero area, corners on a line", MeshOf({{{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}}}), 1},
            {"two corners at one point", MeshOf({{{{0, 0, 0}, {0, 0, 0}, {0, 10, 0}}}}), 1},
            {"two corners 0.05 apart", MeshOf({{{{0, 0, 0}, {0.05f, 0, 0}, {0, 10, 0}}}}), 1},
            {"shortest edge 0.2", MeshOf({{{{0, 0, 0}, {0.2f, 0, 0}, {0, 10, 0}}}}), 0}},
           "degenerate");
}

TEST(LevelCheckTest, NearlyCoplanarFaces) {
  // The limit is 0.1 degrees: folds of 0.01 and 0.09 degrees are reported, while 5 degrees is not.
  auto check = [](const LevelMesh& m) { return FindNearlyCoplanarFaces(m, BuildTopology(m), 0.1); };
  RunTable(check,
           {{"fold of a hundredth of a degree", MeshOf(FoldedSquare(0.01)), 1},
            {"fold of 0.09 degrees", MeshOf(FoldedSquare(0.09)), 1},
            {"exactly one plane", MeshOf(FoldedSquare(0)), 0},
            {"one plane, tilted and far out in single precision", MeshOf(FoldedSquare(0, 33, 15000)), 0},
            {"fold of 0.01 degrees, tilted and far out", MeshOf(FoldedSquare(0.01, 33, 15000)), 1},
            {"fold of 5 degrees", MeshOf(FoldedSquare(5)), 0},
            {"not adjacent", MeshOf({FoldedSquare(0.01)[0], FoldedSquare(0.01, 0, 500)[1]}), 0}},
           "coplanar");
  // With the limit raised to 3 degrees, a 2-degree fold is reported.
  EXPECT_EQ(
      FindNearlyCoplanarFaces(MeshOf(FoldedSquare(2)), BuildTopology(MeshOf(FoldedSquare(2))), 3).size(), 1u);
}

TEST(LevelCheckTest, MergedVertices) {
  auto check = [](const LevelMesh& m) { return FindMergedVertices(m, BuildTopology(m)); };
  // The moved corner sits 0.05 from kGood's corner at the origin, which counts as a merge. The
  // identical point in `shared` is not a problem.
  const Tri moved{{{0.05f, 0, 0}, {-10, 0, 0}, {0, -10, 0}}};
  const Tri shared{{{0, 0, 0}, {-10, 0, 0}, {0, -10, 0}}};
  const Tri apart{{{0.2f, 0, 0}, {-10, 0, 0}, {0, -10, 0}}};
  // Points are hashed into cubes of side 1: pairs across a face, an edge and a corner of one.
  const Tri nearFace{{{-0.02f, 5, 5}, {-10, 0, 0}, {0, -10, 0}}},
      farFace{{{0.05f, 5, 5}, {10, 0, 0}, {0, 10, 0}}};
  // (0.97, 0.97, 0.97) and (1.02, 1.02, 1.02) lie on either side of the cube corner at (1, 1, 1).
  // They are √(3 × 0.05²) ≈ 0.087 apart, so neighbouring cubes must be searched too.
  const Tri nearCorner{{{0.97f, 0.97f, 0.97f}, {10, 0, 0}, {0, 10, 0}}};
  const Tri farCorner{{{1.02f, 1.02f, 1.02f}, {-10, 0, 0}, {0, -10, 0}}};
  RunTable(check,
           {{"corner 0.05 from another", MeshOf({kGood, moved}), 1},
            {"0.07 apart across a cube's face", MeshOf({farFace, nearFace}), 1},
            {"0.087 apart across a cube's corner", MeshOf({nearCorner, farCorner}), 1},
            {"the same point", MeshOf({kGood, shared}), 0},
            {"0.2 apart", MeshOf({kGood, apart}), 0}},
           "merge");
}

TEST(LevelCheckTest, OutOfReach) {
  // The triangle spans x to x + 10. One reaching 150000 is inside, while one reaching 150005 is
  // out.
  auto shifted = [](float x, float z) { return Tri{{{x, 0, z}, {x + 10, 0, z}, {x, 10, z}}}; };
  RunTable(FindOutOfReach,
           {{"inside", MeshOf({shifted(149990, 0)}), 0},
            {"beyond +1500 world units", MeshOf({shifted(149995, 0)}), 1},
            {"below -1500 world units", MeshOf({shifted(0, -150001)}), 1}},
           "reach");
}

TEST(LevelCheckTest, TooManyTriangles) {
  RunTable(FindTooManyTriangles,
           {{"16384", MeshOf(std::vector<Tri>(16384, kGood)), 0},
            {"16385", MeshOf(std::vector<Tri>(16385, kGood)), 1}},
           "triangles");
}

TEST(LevelCheckTest, MaterialNames) {
  // Only the material list is replaced. The single kGood triangle stays.
  auto named = [](std::vector<JmsMaterial> materials) {
    LevelMesh mesh = MeshOf({kGood});
    mesh.materials = std::move(materials);
    return mesh;
  };
  // The table shows that names clash without regard to case, 31 characters pass and 32 fail, "%"
  // and "-" are refused, and "+sky" is allowed while "+portal" is not.
  RunTable(FindMaterialNameProblems,
           {{"plain names and the sky",
             named({{"stone", "a.bmp"}, {"brick_wall2", "b.bmp"}, {"+sky", "<none>"}}), 0},
            {"two pictures, one name", named({{"stone", "a/stone.bmp"}, {"stone", "b/stone.bmp"}}), 1},
            {"names differing in case", named({{"stone", "a.bmp"}, {"Stone", "b.bmp"}}), 1},
            {"31 characters", named({{std::string(31, 'a'), "a.bmp"}}), 0},
            {"32 characters", named({{std::string(32, 'a'), "a.bmp"}}), 1},
            {"two-sided flag", named({{"glass%", "a.bmp"}}), 1},
            {"breakable flag inside", named({{"old-door", "a.bmp"}}), 1},
            {"a special name", named({{"+portal", "a.bmp"}}), 1}},
           "material");
  // A clash says which side is a ground layer and which an object's picture.
  LevelMesh clash = named({{"bloodground", "<none>"}, {"rock", "<none>"}, {"rock", "\\models\\rock.bmp"}});
  // The first two materials count as ground, so the object's "rock" clashes with the ground layer
  // at index 1.
  clash.groundMaterials = 2;
  const std::vector<LevelProblem> problems = FindMaterialNameProblems(clash);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(
      problems[0].what.starts_with("the object picture \"\\models\\rock.bmp\" and ground layer 1 give the "))
      << problems[0].what;
}

// Faces that cross, or lie on each other, with an object's face among them.
TEST(LevelCheckTest, CrossingAndOverlappingFaces) {
  const Tri flat{{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}};
  const Tri upright{{{20, 20, -50}, {20, 20, 50}, {60, -40, 0}}};     // through the middle of `flat`
  const Tri above{{{20, 20, 1}, {20, 20, 50}, {60, -40, 1}}};         // over it, not touching
  const Tri onCorner{{{0, 0, 0}, {-50, 0, 80}, {0, -50, 80}}};        // shares a corner, above
  const Tri throughCorner{{{0, 0, 0}, {50, 10, 80}, {10, 50, -80}}};  // shares a corner, crosses
  const Tri shifted{{{10, 10, 0}, {110, 10, 0}, {10, 110, 0}}};       // in its plane, on part of it
  const Tri beside{{{100, 0, 0}, {100, 100, 0}, {0, 100, 0}}};        // in its plane, sharing an edge
  const Tri folded{{{100, 0, 0}, {0, 100, 0}, {40, 40, 0}}};          // shares an edge, on it
  const Tri inWedge{{{0, 0, 0}, {30, 10, 0}, {10, 30, 0}}};           // shares a corner, on it
  // Only the first triangle becomes terrain, so the pair is ground against object. A mesh made
  // wholly of ground is not tested against itself.
  auto groundFirst = [](LevelMesh mesh) {
    mesh.triangles[0].part = LevelPart::Terrain;
    return mesh;
  };
  RunTable(FindCrossingFaces,
           {{"apart", MeshOf({flat, above}), 0},
            {"sharing a corner", MeshOf({flat, onCorner}), 0},
            {"folded along a shared edge", MeshOf(FoldedSquare(30)), 0},
            {"a face through another", MeshOf({flat, upright}), 1},
            {"crossing beyond a shared corner", MeshOf({flat, throughCorner}), 1},
            {"the ground through an object", groundFirst(MeshOf({flat, upright})), 1},
            {"the ground alone is not tested", AsGround(MeshOf({flat, upright})), 0}},
           "crossing");
  // Faces lying in one plane on each other are reported under "overlap" rather than "crossing".
  // Faces that merely share an edge side by side raise neither.
  RunTable(FindCrossingFaces,
           {{"side by side in one plane", MeshOf({flat, beside}), 0},
            {"the same corners", MeshOf({flat, flat}), 1},
            {"on part of each other", MeshOf({flat, shifted}), 1},
            {"on each other from a shared edge", MeshOf({flat, folded}), 1},
            {"on each other from a shared corner", MeshOf({flat, inWedge}), 1},
            {"an object lying on the ground", groundFirst(MeshOf({flat, shifted})), 1}},
           "overlap");
}

TEST(LevelCheckTest, OpenVolume) {
  // The table marks a mesh as sealed through MeshOf's second argument.
  auto check = [](const LevelMesh& m) { return FindOpenVolume(m, BuildTopology(m)); };
  std::vector<Tri> holed = Tetrahedron();
  holed.pop_back();
  std::vector<Tri> turned = Tetrahedron();
  std::swap(turned[0][1], turned[0][2]);
  std::vector<Tri> finned = Tetrahedron();
  finned.push_back({{{0, 0, 0}, {100, 0, 0}, {50, -50, 50}}});
  // A missing face leaves its 3 edges open, and a turned face makes its 3 edges run the same way
  // as their neighbours'. The fin gives one edge with three faces plus its own 2 open edges.
  // Object faces are tested even when the level is not sealed, but ground faces are not.
  RunTable(check,
           {{"closed", MeshOf(Tetrahedron(), true), 0},
            {"a face missing", MeshOf(holed, true), 3},
            {"a face turned round", MeshOf(turned, true), 3},
            {"three faces at an edge", MeshOf(finned, true), 3},
            {"an object in a level not sealed", MeshOf(holed, false), 3},
            {"ground in a level not sealed", AsGround(MeshOf(holed, false)), 0}},
           "open");
  // Each problem names its edge by its corners: one open triangle gives three different lines.
  const std::vector<LevelProblem> open = check(MeshOf({kGood}, true));
  ASSERT_EQ(open.size(), 3u);
  // Corners are written to two decimals, and the message names the edge by its two ends.
  EXPECT_EQ(open[0].what.substr(0, 59), "the edge from (0.00, 0.00, 0.00) to (10.00, 0.00, 0.00) is ");
  EXPECT_NE(open[0].what, open[1].what);
  EXPECT_NE(open[1].what, open[2].what);
}

TEST(LevelCheckTest, ManyOfOneKindEndInOneSummaryLine) {
  // All 250 triangles lie on a line, so all are degenerate.
  const LevelMesh mesh = MeshOf(std::vector<Tri>(250, Tri{{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}}));
  std::vector<LevelProblem> problems = CheckLevel(mesh);
  std::erase_if(problems, [](const LevelProblem& p) { return p.kind != "degenerate"; });
  // 100 problems are listed, and the 101st sums up the other 150.
  ASSERT_EQ(problems.size(), 101u);
  EXPECT_EQ(ProblemLine(problems.back()),
            "degenerate: the level: 150 more like the 100 above are not listed");
  EXPECT_TRUE(HasErrors(problems));
}

class LevelCheckTerrainTest : public ProjectTest {
 protected:
  // Builds the level from the fixture scene's landscape, ground and objects with the given
  // options, then runs every check.
  std::vector<LevelProblem> Check(const LevelOptions& options) {
    return CheckLevel(BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, options, "l.jms"));
  }
  void LoadPicture(const std::function<int(int, int)>& level) {
    // The red channel of each pixel gives the height level. The picture is saved as a BMP under an
    // .hmp name and loaded as the terrain.
    QImage picture(81, 81, QImage::Format_RGB32);
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x) picture.setPixel(x, y, qRgb(level(x, y), 0, 0));
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(files_.Full("\\h.hmp")), "BMP"));
    LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\h.hmp");
  }
};

TEST_F(LevelCheckTerrainTest, TerrainsGiveTheListTheyShould) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  EXPECT_TRUE(Check({}).empty());
  // A flat terrain raises nothing, even when sealed with a roof.
  EXPECT_TRUE(Check({.sealed = true, .roofHeight = 1000, .trueNormals = true}).empty());

  LoadPicture([](int x, int y) { return x == 40 && y == 40 ? 255 : 0; });  // a spike of 3060 beside a pit
  EXPECT_TRUE(Check({.sealed = true, .roofHeight = 1}).empty());

  // A roof beyond reach.
  const std::vector<LevelProblem> high = Check({.sealed = true, .roofHeight = 200000});
  ASSERT_FALSE(high.empty());
  EXPECT_EQ(high.front().kind, "reach");
  EXPECT_TRUE(HasErrors(high));
}

// A closed box sunk halfway into the ground crosses the ground's faces; lifted clear, nothing.
TEST_F(LevelCheckTerrainTest, SunkObjectsCrossTheGround) {
  LoadHills();
  files_.Write("\\models\\box.vtr", BoxModelText(100, 200));
  auto place = [&](float height) {
    scene_.Objects.clear();
    auto object = std::make_unique<EObject>(scene_.Textures());
    // The direction (0.6, 0, 0.8) has length 1.
    float dx = 0.6f, dy = 0, dz = 0.8f;
    object->Init("\\models\\box.vtr", 5000, height, 5000, dx, dy, dz);
    scene_.Objects.push_back(std::move(object));
  };
  const float ground = scene_.Landscape->Mesh().CornerPosition(17, 17).y;  // near (5000, 5000)
  // The box sinks 100 below the ground height near its position.
  place(ground - 100);
  std::size_t crossing = 0;
  for (const LevelProblem& p : Check({.objects = true, .sealed = true, .roofHeight = 1000})) {
    ASSERT_EQ(p.kind, "crossing") << ProblemLine(p);
    // Each problem names the ground cell and the object's triangle.
    EXPECT_TRUE(p.where.starts_with("cell (")) << p.where;
    EXPECT_NE(p.where.find(" and object 1 (Box) triangle "), std::string::npos) << p.where;
    ++crossing;
  }
  EXPECT_GT(crossing, 4u);
  place(ground + 2000);
  EXPECT_TRUE(Check({.objects = true, .sealed = true, .roofHeight = 3000}).empty());
}

TEST_F(LevelCheckTerrainTest, ObjectsFaultsAreFound) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  // Two triangles folding by a hundredth of a degree, and one of no area.
  const double rise = 100 / std::sqrt(2.0) * std::tan(0.01 * std::numbers::pi / 180);
  // std::to_string writes the rise with six decimals.
  files_.Write("\\models\\fold.vtr", "A,Fold\r\nT,0,0,0,100,0,0,0,100,0,0,0,0,0,0,0,0\r\nT,100,0,0,100,100," +
                                         std::to_string(rise) + ",0,100,0,0,0,0,0,0,0,0\r\n");
  files_.Write("\\models\\flat.vtr", "A,Flat\r\nT,0,0,0,10,0,0,20,0,0,0,0,0,0,0,0,0\r\n");
  auto place = [&](const std::string& model, float x) {
    auto object = std::make_unique<EObject>(scene_.Textures());
    float dx = 0, dy = 0, dz = 1;
    object->Init(model, x, 500, 1000, dx, dy, dz);
    scene_.Objects.push_back(std::move(object));
  };
  place("\\models\\fold.vtr", 1000);
  place("\\models\\flat.vtr", 3000);
  std::vector<std::string> lines;
  std::size_t openEdges = 0;
  // The level is not sealed, but object edges are still tested, as in OpenVolume.
  for (const LevelProblem& p : Check({.objects = true})) {
    if (p.kind == "open")
      ++openEdges;  // neither model is closed
    else
      lines.push_back(ProblemLine(p));
  }
  // The two-triangle fold leaves the 4 outer edges of its square open, and the single flat
  // triangle leaves its 3 edges open.
  EXPECT_EQ(openEdges, 4u + 3u);
  ASSERT_EQ(lines.size(), 2u);
  // The flat model's corners lie on a line, and it was placed second, so it is object 2.
  EXPECT_TRUE(lines[0].starts_with("degenerate: object 2 (Flat) triangle 1: ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("coplanar: object 1 (Fold) triangle 1 and object 1 (Fold) triangle 2: "))
      << lines[1];
  // With default options the objects are left out, so only the flat terrain is checked.
  EXPECT_TRUE(Check({}).empty());  // without the objects
}
}  // namespace
