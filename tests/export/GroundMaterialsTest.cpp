/*
 * Checks three things about painted ground layers. First, how picture paths become material names.
 * Second, how each terrain triangle picks the layer with the most weight over its three corners.
 * Third, that passing layers to TerrainJmsText changes only the material list and the per-triangle
 * material numbers. Layer builds a GroundLayer from a picture path, and weights are set through
 * WeightIndex(row, column).
 */
#include <gtest/gtest.h>

#include <set>

#include "export/GroundMaterials.h"
#include "export/TerrainExport.h"
#include "project/ProjectFixture.h"
#include "terrain/TerrainLoad.h"

namespace {
GroundLayer Layer(const std::string& texture) { return GroundLayer{texture}; }
}  // namespace

TEST(GroundMaterialsTest, NamesFollowThePicturesFileNames) {
  // The first name is always "bloodground", and each layer gets a name from its file name. The
  // name is lower-cased, the last extension is dropped, and other marks become underscores, so
  // "dirt.tar.gz" gives "dirt_tar". Names are capped at 31 characters, with room kept for a
  // repeat's suffix: 40 x's give 31 x's, while 35 x's repeated give 29 x's plus "_2". Each
  // multi-byte character becomes a single underscore.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"\\textures\\Grass.bmp"}, {"bloodground", "grass"}},
      {{"\\a b\\Rock-Face (2).PNG", "\\x\\dirt.tar.gz"}, {"bloodground", "rock_face__2_", "dirt_tar"}},
      {{"\\g\\grass.png", "\\h\\GRASS.jpg", "\\grass"}, {"bloodground", "grass", "grass_2", "grass_3"}},
      {{"\\bloodground.bmp"}, {"bloodground", "bloodground_2"}},
      {{"\\" + std::string(40, 'x') + ".bmp", "\\" + std::string(35, 'x') + ".png"},
       {"bloodground", std::string(31, 'x'), std::string(29, 'x') + "_2"}},
      {{"\\pics\\\xC3\xA9t\xC3\xA9.bmp", "\\\xE5\xB1\xB1\xF0\x9F\x8C\x8B.png"}, {"bloodground", "_t_", "__"}},
  };
  for (const auto& [textures, names] : cases) {
    GroundLayers layers;
    for (const std::string& t : textures) layers.push_back(Layer(t));
    EXPECT_EQ(GroundMaterialNames(layers), names) << textures[0];
  }
  // Sixteen layers of one picture stay unique.
  GroundLayers many(MaxAddedLayers, Layer("\\rock.bmp"));
  const std::vector<std::string> names = GroundMaterialNames(many);
  // The set is as large as the list only if no two names coincide.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.back(), "rock_15");
}

TEST(GroundMaterialsTest, EachTriangleTakesTheHeaviestLayerOverItsCorners) {
  GroundLayers layers = {Layer("\\a.bmp"), Layer("\\b.bmp")};
  // Layer numbers here count from 1 over the added layers. Layer 0 is the base ground, whose
  // weight at a corner is what is left of 255, as the sums below show.
  auto set = [&](int layer, int row, int column, int weight) {
    layers[layer - 1].weights[WeightIndex(row, column)] = static_cast<uint8_t>(weight);
  };
  // Cell (1, 1): corners (0,0) (1,0) (1,1) (0,1). Triangle 1 holds (0,0), (1,0), (1,1).
  set(1, 1, 0, 255);  // only in triangle 1: sum 255 against layer 0's 255 + 255 + 0
  set(1, 1, 1, 200);  // both triangles: layer 1 sums 455 in triangle 1, layer 0 sums 310
  // Cell (1, 2): corners (0,1) (1,1) (1,2) (0,2); a tie between layers 1 and 2 goes to 1.
  set(2, 1, 2, 200);
  set(2, 0, 2, 55);
  set(1, 0, 1, 200);
  // Cell (2, 2) stays layer 0's.
  const std::vector<int32_t> m = TriangleMaterials(layers, 79);
  // 79 × 79 cells with two triangles each give 12482 entries, in cell order.
  ASSERT_EQ(m.size(), 12482u);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[1], 1);  // corners (0,0), (1,1), (0,1): layer 1 400 against layer 0's 255 + 55 + 55
  // Cell (1, 2) triangle 2: corners (0,1), (1,2), (0,2): layer 1 200, layer 2 255, layer 0 55 + 55 + 200.
  EXPECT_EQ(m[3], 0);
  // Triangle 1 of cell (1, 2): corners (0,1), (1,1), (1,2): layer 1 400, layer 2 200, layer 0 55+55+55.
  EXPECT_EQ(m[2], 1);
  // Index 2 × 79 + 2 = 160 is the first triangle of cell (2, 2), since each row of 79 cells takes
  // 158 entries.
  EXPECT_EQ(m[2 * 79 + 2], 0);

  GroundLayers tie = {Layer("\\a.bmp"), Layer("\\b.bmp")};
  // Both added layers at 85 leave layer 0 with 255 − 170 = 85, so all three tie at every corner.
  for (std::size_t i = 0; i < tie[0].weights.size(); ++i) tie[0].weights[i] = tie[1].weights[i] = 85;
  const std::vector<int32_t> tied = TriangleMaterials(tie, 79);
  EXPECT_EQ(std::count(tied.begin(), tied.end(), 0), static_cast<long>(tied.size()))
      << "ties go to the lower layer";
}

class GroundJmsTest : public ProjectTest {};

TEST_F(GroundJmsTest, LayersChangeOnlyTheMaterialLines) {
  // Sets up the unpainted export as the baseline to compare against.
  LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\flat.hmp");
  const std::string plain = TerrainJmsText(*scene_.Landscape, "\t", "t.jms");
  GroundLayers layers = {Layer("\\Grass.bmp"), Layer("\\rock.png")};
  // Rock is added layer 2. Painting corners (0,0) and (1,0) outweighs layer 0 only in the first
  // triangle, whose material becomes 2.
  layers[1].weights[WeightIndex(0, 0)] = 255;
  layers[1].weights[WeightIndex(1, 0)] = 255;
  const std::string painted = TerrainJmsText(*scene_.Landscape, "\t", "t.jms", layers);
  const std::string header =
      "8200\r\n3251\r\n1\r\nFrame\r\n-1\r\n-1\r\n0.000000\t0.000000\t0.000000\t1.000000\r\n"
      "0.0\t0.0\t0.0\r\n";
  // 37446 vertices are 12482 triangles × 3, and they are the same with or without layers.
  ASSERT_TRUE(
      painted.starts_with(header +
                          "3\r\nbloodground\r\n<none>\r\ngrass\r\n<none>\r\nrock\r\n<none>\r\n0\r\n1\r\n"
                          "unnamed\r\n37446\r\n"));
  // Past the material lines the vertices are the same; the triangles differ only in their material.
  const std::size_t plainVertices = plain.find("unnamed"), paintedVertices = painted.find("unnamed");
  // The triangle count line marks where the triangle section starts in both texts.
  const std::size_t plainTriangles = plain.find("\r\n12482\r\n"),
                    paintedTriangles = painted.find("\r\n12482\r\n");
  EXPECT_EQ(plain.substr(plainVertices, plainTriangles - plainVertices),
            painted.substr(paintedVertices, paintedTriangles - paintedVertices));
  EXPECT_TRUE(painted.substr(paintedTriangles)
                  .starts_with("\r\n12482\r\n0\r\n2\r\n0\t1\t2\r\n0\r\n0\r\n3\t4\t5\r\n"));
  std::string expected = plain.substr(plainTriangles);
  const std::string first = "\r\n0\r\n0\r\n0\t1\t2";
  // The expected painted section is the plain one with only the first triangle's material changed
  // from 0 to 2.
  expected.replace(expected.find(first), first.size(), "\r\n0\r\n2\r\n0\t1\t2");
  EXPECT_EQ(painted.substr(paintedTriangles), expected);
  // No layers: the file as it always was.
  EXPECT_EQ(TerrainJmsText(*scene_.Landscape, "\t", "t.jms", {}), plain);
}
