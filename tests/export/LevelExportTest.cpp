/*
 * Checks the level export: its JMS text is read back the way a reader of the format would, then
 * checked for equality with the terrain export, watertightness, normal direction, closed models
 * and refused inputs. ReadJms turns the text into materials, vertex records and triangles, and the
 * tests compare these with the scene they were built from. Place and Level are the fixture's
 * shortcuts for adding an object and writing the level's text. Edges are keyed by exact positions,
 * so corners shared by several triangles must be written with identical numbers.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "export/LevelCheck.h"
#include "export/LevelExport.h"
#include "export/ObjectExport.h"
#include "export/TerrainExport.h"
#include "project/ProjectFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
// A JMS file read back as a reader of the format would.
struct JmsFile {
  // One vertex record: its position and normal parsed as numbers, plus all eight raw lines, so
  // tests can compare the exact text as well as the values.
  struct Vertex {
    std::array<double, 3> position, normal;
    std::vector<std::string> lines;  // the record's eight lines
  };
  std::vector<JmsMaterial> materials;
  std::vector<Vertex> vertices;
  // Indexed like triangles: the material index of each triangle.
  std::vector<int> materialOf;
  std::vector<std::array<int, 3>> triangles;
};

// Parses the whole string or records a failure; std::from_chars accepts no leading spaces or plus
// sign and stops at the first stray character, so text with any of these fails the check.
double Number(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "not a plain number: " << text;
  return value;
}

// Reads three tab-separated numbers; this only suits files written with the tab separator.
std::array<double, 3> Three(const std::string& line) {
  std::array<double, 3> v{};
  std::istringstream in(line);
  std::string item;
  for (double& x : v) {
    std::getline(in, item, '\t');
    x = Number(item);
  }
  return v;
}

// Lines are split on CRLF ends. The first eight lines are skipped as a header, then a material
// count followed by two lines per material (name and bitmap). Each vertex takes eight lines,
// position on the second and normal on the third. Each triangle takes three, its material index on
// the second and its corner indices on the third.
JmsFile ReadJms(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  JmsFile file;
  std::size_t at = 8;
  const int materials = std::stoi(lines[at++]);
  for (int m = 0; m < materials; ++m, at += 2) file.materials.push_back({lines[at], lines[at + 1]});
  at += 3;  // markers, regions, region name
  const int vertices = std::stoi(lines[at++]);
  for (int v = 0; v < vertices; ++v, at += 8) {
    file.vertices.push_back({Three(lines[at + 1]), Three(lines[at + 2]),
                             std::vector<std::string>(lines.begin() + at, lines.begin() + at + 8)});
  }
  const int triangles = std::stoi(lines[at++]);
  for (int t = 0; t < triangles; ++t, at += 3) {
    file.materialOf.push_back(std::stoi(lines[at + 1]));
    const auto i = Three(lines[at + 2]);
    file.triangles.push_back({int(i[0]), int(i[1]), int(i[2])});
  }
  // Every line must be used up, so a count that is wrong or trailing text fails here.
  EXPECT_EQ(at, lines.size());
  return file;
}

using Point = std::array<double, 3>;

// The cross product (b − a) × (c − a): its direction follows the counter-clockwise winding of a,
// b, c, and its length is twice the triangle's area.
Point Cross(const Point& a, const Point& b, const Point& c) {
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

class LevelExportTest : public ProjectTest {
 protected:
  // Adds an object with the given model at pos and heading (dx, dz), defaulting to (0, 1), and
  // returns it so tests can reach it after the move into the scene.
  EObject& Place(const std::string& model, D3DVECTOR pos, float dx = 0, float dz = 1) {
    auto object = std::make_unique<EObject>(scene_.Textures());
    float dy = 0;
    object->Init(model, pos.x, pos.y, pos.z, dx, dy, dz);
    scene_.Objects.push_back(std::move(object));
    return *scene_.Objects.back();
  }

  // Builds the level mesh from the scene's landscape, ground layers and objects, then writes it
  // with the given separator.
  std::string Level(const LevelOptions& options, std::string_view separator = "\t") {
    return LevelJmsText(BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, options, "l.jms"),
                        separator, "l.jms");
  }
};

TEST_F(LevelExportTest, WithoutOptionsTheTerrainFileByteForByte) {
  LoadHills();
  files_.WriteModel("\\models\\m.vtr", "M", 3);
  Place("\\models\\m.vtr", {100, 50, 100});  // left out without the objects option
  // Both separators are tried because the terrain export writes numbers differently with each.
  for (std::string_view separator : {"\t", ", "}) {
    EXPECT_EQ(Level({}, separator), TerrainJmsText(*scene_.Landscape, separator, "t.jms")) << separator;
  }
  // Painted ground: the level carries the layers' materials as "JMS .1" does.
  GroundLayer rock{"\\Rock.png"}, sand{"\\sand.bmp"};
  // Rock is painted along one diagonal and sand along the other, so both layers carry weight.
  for (int i = 0; i < WeightMapSize; ++i) {
    rock.weights[WeightIndex(i, i)] = 200;
    sand.weights[WeightIndex(i, WeightMapSize - 1 - i)] = 50;
  }
  scene_.Ground = {rock, sand};
  EXPECT_EQ(Level({}), TerrainJmsText(*scene_.Landscape, "\t", "t.jms", scene_.Ground));
}

// Every edge of the sealed level is used by exactly two triangles, once each way, and the
// sky's normals point into the level.
TEST_F(LevelExportTest, SealedLevelIsWatertightWithTheSkyFacingIn) {
  LoadHills();
  // The sky triangles use material 1 and the ground material 0, as the asserted material list
  // shows.
  const JmsFile file = ReadJms(Level({.sealed = true, .roofHeight = 500}));
  ASSERT_EQ(file.materials, (std::vector<JmsMaterial>{{"bloodground", "<none>"}, {"+sky", "<none>"}}));
  ASSERT_EQ(file.triangles.size(), 12482u + 3 * 316);
  // Each corner once: the ground's 80 x 80; per wall 80 + 80 on the ground and at the roof line;
  // the roof's 316 and its middle.
  EXPECT_EQ(file.vertices.size(), 80u * 80 + 4 * 160 + 317);

  // Counts each directed edge by its two end positions. A closed, consistently wound surface uses
  // each directed edge exactly once, and its reverse also exactly once.
  std::map<std::pair<Point, Point>, int> directed;
  double highest = 0;
  // The roof is the highest point, so the inside point below can be derived from it.
  for (const auto& v : file.vertices) highest = std::max(highest, v.position[2]);
  for (std::size_t t = 0; t < file.triangles.size(); ++t) {
    const auto& tri = file.triangles[t];
    for (int k = 0; k < 3; ++k)
      ++directed[{file.vertices[tri[k]].position, file.vertices[tri[(k + 1) % 3]].position}];
    if (file.materialOf[t] != 1) continue;
    // The level's inside: above the ground's middle (0 there), below the roof.
    const Point inside{11850, 11850, highest - 100};
    const Point& p = file.vertices[tri[0]].position;
    const Point n = file.vertices[tri[0]].normal;
    const Point face =
        Cross(file.vertices[tri[0]].position, file.vertices[tri[1]].position, file.vertices[tri[2]].position);
    // The normal must point from the face toward a point known to be inside the level.
    ASSERT_GT(n[0] * (inside[0] - p[0]) + n[1] * (inside[1] - p[1]) + n[2] * (inside[2] - p[2]), 0) << t;
    ASSERT_GT(face[0] * n[0] + face[1] * n[1] + face[2] * n[2], 0) << t;  // winding agrees
    const std::string& normalLine = file.vertices[tri[0]].lines[2];
    // A negative zero would mean the normal's text was not tidied when it was formatted.
    ASSERT_EQ(normalLine.find("-0.000000"), std::string::npos) << normalLine;
    if (n[2] < 0) ASSERT_EQ(normalLine, "0.000000\t0.000000\t-1.000000");  // the roof
  }
  for (const auto& [edge, count] : directed) {
    ASSERT_EQ(count, 1) << "edge used twice the same way";
    ASSERT_EQ(directed.count({edge.second, edge.first}), 1u) << "open edge";
  }
  // The roof lies exactly roofHeight above the height given by 255 * 12.
  EXPECT_EQ(highest, 255 * 12 + 500);  // the roof
}

// True normals: at every ground vertex, the area-weighted normal of the ground faces there.
TEST_F(LevelExportTest, TrueNormalsAreTheGroundsAreaWeightedNormals) {
  LoadHills();
  const JmsFile file = ReadJms(Level({.sealed = true, .roofHeight = 100, .trueNormals = true}));
  // Keyed by position rather than index, so every triangle touching a corner adds to the same sum.
  // Adding unnormalised cross products weights each face by its area, and the common factor of two
  // cancels when the sum is normalised.
  std::map<Point, Point> sums;
  for (std::size_t t = 0; t < file.triangles.size(); ++t) {
    if (file.materialOf[t] != 0) continue;
    const auto& tri = file.triangles[t];
    const Point face =
        Cross(file.vertices[tri[0]].position, file.vertices[tri[1]].position, file.vertices[tri[2]].position);
    for (int i : tri) {
      for (int a = 0; a < 3; ++a) sums[file.vertices[i].position][a] += face[a];
    }
  }
  int tilted = 0;
  for (std::size_t t = 0; t < file.triangles.size(); ++t) {
    if (file.materialOf[t] != 0) continue;
    for (int i : file.triangles[t]) {
      const Point& s = sums.at(file.vertices[i].position);
      const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
      // The tolerance allows for the six decimals of the written normals.
      for (int a = 0; a < 3; ++a) ASSERT_NEAR(file.vertices[i].normal[a], s[a] / length, 2e-6) << i;
      tilted += file.vertices[i].normal[2] < 0.999;
    }
  }
  // Makes sure the hills really tilt most normals, so the comparison above is not passed by flat
  // ground alone.
  EXPECT_GT(tilted, 30000);

  // A flat ground keeps the straight-up normal text.
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  const JmsFile flat = ReadJms(Level({.trueNormals = true}));
  // The flat ground writes each of its 80 × 80 corners once, and every normal keeps the short
  // straight-up text.
  ASSERT_EQ(flat.vertices.size(), 80u * 80);
  for (const auto& v : flat.vertices) ASSERT_EQ(v.lines[2], "0.0\t0.0\t1.0");
}

// The program's own models, placed at any heading, are closed solids whose faces and true
// normals point out of them, as the ground's point up: one way round for the whole level.
TEST_F(LevelExportTest, ShippedModelsAreClosedAndFaceOut) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  // Uses the model and texture files built with the program, not fixture-made ones.
  for (const char* file : {"crate.vtr", "crate.bmp", "tower.vtr", "stone.bmp", "roof.bmp"}) {
    files_.Write(std::string("\\models\\") + file, ReadWholeFile(BuiltProgramFolder() + "/models/" + file));
  }
  const float headings[][2] = {{0, 1}, {0.6f, 0.8f}, {-1, 0}, {-0.3f, -0.7f}};
  float x = 1000;
  for (const char* model : {"\\models\\crate.vtr", "\\models\\tower.vtr"}) {
    // x grows by 1000 before each placement, so the eight objects stand apart from 2000 to 9000.
    for (const auto& [dx, dz] : headings) Place(model, {x += 1000, 500, 3000}, dx, dz);
  }
  const JmsFile file = ReadJms(Level({.objects = true, .trueNormals = true}));
  // The flat, unsealed ground comes first, so only the triangles after it belong to objects.
  const std::size_t groundTriangles = 12482;
  std::map<std::pair<Point, Point>, int> directed;
  double volume = 0;  // of all objects together: 4 crates and 4 towers
  for (std::size_t t = groundTriangles; t < file.triangles.size(); ++t) {
    const auto& tri = file.triangles[t];
    const Point& a = file.vertices[tri[0]].position;
    const Point& b = file.vertices[tri[1]].position;
    const Point& c = file.vertices[tri[2]].position;
    // Signed volume of the tetrahedron from the origin to the face. Summed over a closed surface,
    // this gives the enclosed volume, positive only when the faces point outward.
    volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0])) /
              6;
    const Point face = Cross(a, b, c);
    for (int k = 0; k < 3; ++k) {
      ++directed[{file.vertices[tri[k]].position, file.vertices[tri[(k + 1) % 3]].position}];
      const Point& n = file.vertices[tri[k]].normal;
      ASSERT_GT(face[0] * n[0] + face[1] * n[1] + face[2] * n[2], 0) << "normal against its face " << t;
    }
  }
  for (const auto& [edge, count] : directed) {
    ASSERT_EQ(count, 1) << "edge used twice the same way";
    ASSERT_EQ(directed.count({edge.second, edge.first}), 1u) << "open edge";
  }
  // Each crate is a 200-unit cube; each tower about 27.7 million cubic units.
  EXPECT_NEAR(volume, 4 * (8e6 + 27.666e6), 4 * 0.01e6);
  LevelOptions sealed{.objects = true, .sealed = true, .roofHeight = 2000};
  // The sealed version of the same level must draw no problem at all from CheckLevel.
  for (const LevelProblem& p :
       CheckLevel(BuildLevelMesh(*scene_.Landscape, scene_.Ground, scene_.Objects, sealed, "l")))
    ADD_FAILURE() << ProblemLine(p);
}

// Merged objects: each object's vertex records as its own export writes them, after the
// terrain's, and each texture a material of its own.
TEST_F(LevelExportTest, ObjectsAreMergedInPlaceWithTheirTexturesMaterials) {
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  files_.WriteModel("\\models\\m.vtr", "M", 4);
  files_.Write("\\models\\box.vtr", "\"M\",\"\\textures\\Brick Wall.bmp\"\r\n" + BoxModelText(20, 40));
  files_.WriteTexture("\\textures\\Brick Wall.bmp");
  Place("\\models\\m.vtr", {100, 50, 100});
  Place("\\models\\box.vtr", {2000, 0, 3000}, 0.6f, 0.8f);
  Place("\\models\\m.vtr", {-500, 10, 7000});

  const JmsFile level = ReadJms(Level({.objects = true}));
  // Material 0 is the ground; m.vtr's skin is material 1 and the box's brick texture is material
  // 2. The two objects using m.vtr share one material.
  ASSERT_EQ(level.materials.size(), 3u);
  EXPECT_EQ(level.materials[1].name, "skin");
  EXPECT_EQ(level.materials[1].bitmap, "\\models\\skin.bmp");  // as the model stores it
  EXPECT_EQ(level.materials[2].bitmap, "\\textures\\Brick Wall.bmp");
  EXPECT_EQ(level.materials[2].name, "brick wall");
  const std::size_t groundCorners = 80 * 80;  // each written once
  // Walks the level's vertices past the ground, object by object, in placement order.
  std::size_t at = groundCorners;
  const int materialOf[] = {1, 2, 1};
  for (std::size_t k = 0; k < scene_.Objects.size(); ++k) {
    const JmsFile alone = ReadJms(ObjectJmsText(*scene_.Objects[k], "\t"));
    for (std::size_t v = 0; v < alone.vertices.size(); ++v, ++at)
      ASSERT_EQ(level.vertices[at].lines, alone.vertices[v].lines) << k << " " << v;
    // Each object triangle has three vertices of its own, so triangle t after the ground uses
    // vertices from groundCorners + 3t. For the first model's 4 triangles, at ends at 6412 and t
    // runs from 0 to 3.
    for (std::size_t t = (at - groundCorners) / 3 - alone.triangles.size(); t < (at - groundCorners) / 3;
         ++t) {
      ASSERT_EQ(level.materialOf[12482 + t], materialOf[k]);
      ASSERT_EQ(level.triangles[12482 + t][0], groundCorners + 3 * t);
    }
  }
  EXPECT_EQ(at, level.vertices.size());
}

TEST_F(LevelExportTest, RefusedLevelsWriteNothing) {
  // The file must survive each refused export unchanged, as checked after the last refusal.
  const std::string old = files_.Write("\\old.jms", "old contents");
  EXPECT_THROW(ExportLevelJms(*scene_.Landscape, scene_.Ground, scene_.Objects, {}, "\t", old),
               FileError);  // no terrain
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  // A sealed level needs a roof height above zero: zero, negative and NaN are all refused.
  for (float height : {0.0f, -5.0f, NAN}) {
    EXPECT_THROW(ExportLevelJms(*scene_.Landscape, scene_.Ground, scene_.Objects,
                                {.sealed = true, .roofHeight = height}, "\t", old),
                 FileError)
        << height;
  }
  auto missing = std::make_unique<EObject>(scene_.Textures());
  // A placeholder stands for a model whose file cannot be read; it is refused only when objects
  // are exported.
  missing->InitPlaceholder("\\models\\gone.vtr", 10, 0, 10, 0, 0, 1);
  scene_.Objects.push_back(std::move(missing));
  EXPECT_THROW(ExportLevelJms(*scene_.Landscape, scene_.Ground, scene_.Objects, {.objects = true}, "\t", old),
               FileError);
  EXPECT_EQ(ReadWholeFile(old), "old contents");
  // Without the objects option the placeholder is ignored, and the terrain's text is written in
  // full.
  ExportLevelJms(*scene_.Landscape, scene_.Ground, scene_.Objects, {}, "\t",
                 old);  // the terrain alone needs no model
  EXPECT_EQ(ReadWholeFile(old), TerrainJmsText(*scene_.Landscape, "\t", old));
}
}  // namespace
