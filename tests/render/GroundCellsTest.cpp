// The ground's layers as the renderer hands them to the device: a few layers per cell, and only
// what changed uploaded, following the layers' change notices.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "brushes/GroundPaint.h"
#include "export/GroundMaterials.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingDevice.h"
#include "render/GroundCells.h"
#include "render/TerrainRenderer.h"
#include "support/TestSupport.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
GroundLayers Layers(int count) { return GroundLayers(static_cast<std::size_t>(count)); }

// Sets layer `layer`'s weight at the four corners of cell (row, column), in GroundCell's order.
void SetCorners(GroundLayers& layers, int layer, int row, int column, std::array<int, 4> weights) {
  const std::size_t at[4] = {WeightIndex(row, column), WeightIndex(row, column + 1),
                             WeightIndex(row + 1, column), WeightIndex(row + 1, column + 1)};
  for (int corner = 0; corner < 4; ++corner)
    layers[layer - 1].weights[at[corner]] = static_cast<uint8_t>(weights[corner]);
}
}  // namespace

TEST(GroundCellsTest, ACellKeepsItsHeaviestLayersAndTheirWeights) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::array<int, 4>>> painted;  // layer, weights at the corners
    GroundCell cell;
  };
  const std::vector<Case> cases = {
      {"nothing painted: layer 0 alone", {}, {}},
      {"up to four layers kept as they are, heaviest first",
       {{2, {10, 0, 0, 0}}, {5, {100, 100, 0, 0}}, {7, {0, 0, 50, 60}}},
       {{5, 7, 2, 0}, {{{100, 0, 10, 0}, {100, 0, 0, 0}, {0, 50, 0, 0}, {0, 60, 0, 0}}}}},
      {"a tie goes to the lower layer",
       {{3, {40, 40, 40, 40}}, {1, {40, 40, 40, 40}}},
       {{1, 3, 0, 0}, {{{40, 40, 0, 0}, {40, 40, 0, 0}, {40, 40, 0, 0}, {40, 40, 0, 0}}}}},
      // Six layers: the two lightest give their weight at each corner to the four kept there;
      // layer 0's share (255 - 200 = 55 at corner 0) stays whole.
      {"beyond four layers the lightest give their weight to the others",
       {{1, {60, 0, 0, 0}},
        {2, {50, 0, 0, 0}},
        {3, {40, 0, 0, 0}},
        {4, {30, 0, 0, 0}},
        {5, {20, 0, 0, 0}},
        {6, {0, 0, 0, 9}}},
       {{1, 2, 3, 4}, {{{68, 55, 44, 33}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}}},
  };
  for (const Case& c : cases) {
    GroundLayers layers = Layers(8);
    for (const auto& [layer, weights] : c.painted) SetCorners(layers, layer, 10, 20, weights);
    const GroundCell cell = PackGroundCell(layers, 10, 20);
    EXPECT_EQ(cell.layers, c.cell.layers) << c.what;
    EXPECT_EQ(cell.weights, c.cell.weights) << c.what;
  }
}

class TerrainGroundSyncTest : public testing::Test {
 protected:
  void SetUp() override {
    QImage flat(81, 81, QImage::Format_RGB32);
    flat.fill(qRgb(0, 0, 0));
    ASSERT_TRUE(flat.save(QString::fromStdString(folder_.File("level.hmp")), "BMP"));
    LoadTerrain(land_, std::nullopt, StoredPathFor(folder_.File("level.hmp")));
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString(folder_.File("blue.png")), "PNG"));
    layers_ = {GroundLayer{StoredPathFor(folder_.File("blue.png"))}, GroundLayer{"\\missing.png"}};
    renderer_.Sync(land_);
  }
  std::vector<DeviceCall> CallsOf(DeviceOp op) const { return device_.CallsOf(op); }

  TempFolder folder_;
  ProgramFolderOverride home_{folder_.Path()};
  ELandScape land_;
  GroundLayers layers_;
  RecordingDevice device_;
  TerrainRenderer renderer_{device_};
};

TEST_F(TerrainGroundSyncTest, OnlyWhatChangedIsUploaded) {
  renderer_.SyncGround(land_, layers_);
  ASSERT_EQ(CallsOf(DeviceOp::CreateGroundLayers).size(), 1u);
  ASSERT_EQ(CallsOf(DeviceOp::WriteGroundCells).size(), 1u);
  EXPECT_EQ(CallsOf(DeviceOp::WriteGroundCells)[0].b, static_cast<uint32_t>(GroundCellsPerSide - 1));

  struct Step {
    const char* what;
    std::function<void()> change;
    std::size_t created;           // new device textures
    std::pair<int, int> cellRows;  // rows written; (0, -1): none
  };
  const GroundLayers before = layers_;
  GroundBrush brush;
  brush.radius = 2;
  const std::vector<Step> steps = {
      {"nothing changed", [] {}, 0, {0, -1}},
      // Sample rows 39..41 change: the cells with a corner among them.
      {"a dab", [&] { PaintGroundDab(layers_, 1, 40, 40, brush, GroundPaintMode::Paint); }, 0, {38, 41}},
      {"a dab at the edge",
       [&] { PaintGroundDab(layers_, 2, 0, 10, brush, GroundPaintMode::Paint); },
       0,
       {0, 1}},
      {"the layers replaced by others with the same pictures (undo)",
       [&] { layers_ = before; },
       0,
       {0, GroundCellsPerSide - 1}},
      {"a layer added",
       [&] { layers_.push_back(GroundLayer{"\\other.png"}); },
       1,
       {0, GroundCellsPerSide - 1}},
  };
  for (const Step& step : steps) {
    device_.ClearCalls();
    step.change();
    renderer_.SyncGround(land_, layers_);
    EXPECT_EQ(CallsOf(DeviceOp::CreateGroundLayers).size(), step.created) << step.what;
    const auto writes = CallsOf(DeviceOp::WriteGroundCells);
    if (step.cellRows.second < step.cellRows.first) {
      EXPECT_TRUE(writes.empty()) << step.what;
      continue;
    }
    ASSERT_EQ(writes.size(), 1u) << step.what;
    EXPECT_EQ(writes[0].a, static_cast<uint32_t>(step.cellRows.first)) << step.what;
    EXPECT_EQ(writes[0].b, static_cast<uint32_t>(step.cellRows.second)) << step.what;
  }
  // What the device holds is what the layers say, everywhere.
  EXPECT_TRUE(std::ranges::equal(renderer_.GroundTextures()->Cells(),
                                 PackGroundCells(layers_, 0, GroundCellsPerSide - 1)));
}

TEST_F(TerrainGroundSyncTest, PicturesArriveFromTheWorkerAndAreReadOnce) {
  renderer_.SyncGround(land_, layers_);
  // Nothing is read on the calling thread: the layers are grey until their pictures arrive.
  EXPECT_TRUE(CallsOf(DeviceOp::WriteGroundPicture).empty());
  EXPECT_TRUE(renderer_.ReadingPictures());
  renderer_.WaitForPictures();
  renderer_.SyncGround(land_, layers_);
  auto pictures = CallsOf(DeviceOp::WriteGroundPicture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].a, 1u);
  EXPECT_EQ(pictures[0].b, static_cast<uint32_t>(GroundPictureSize));
  EXPECT_EQ(pictures[1].a, 2u);
  EXPECT_EQ(pictures[1].b, 0u) << "a picture that cannot be read stays grey";

  // Layers with a picture already read show it at once.
  device_.ClearCalls();
  layers_.push_back(layers_[0]);
  renderer_.SyncGround(land_, layers_);
  EXPECT_EQ(CallsOf(DeviceOp::WriteGroundPicture).size(), 3u);
  EXPECT_FALSE(renderer_.ReadingPictures());
}

// "Show Export Materials" draws the export's own triangles with the export's layer for each, ties
// included: one rule, the export's.
TEST_F(TerrainGroundSyncTest, ExportMaterialsAreTheExportsOwn) {
  for (int r = 0; r < WeightMapSize; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      // Ties between the layers, and between them and layer 0, in bands.
      const int w = (r + 2 * c) % 3 == 0 ? 85 : (r % 5) * 30;
      layers_[0].weights[WeightIndex(r, c)] = static_cast<uint8_t>(w);
      layers_[1].weights[WeightIndex(r, c)] = static_cast<uint8_t>(c % 4 == 0 ? w : 255 - w - (r % 2));
    }
  }
  renderer_.ShowExportMaterials(true);
  renderer_.SyncGround(land_, layers_);
  const std::vector<int32_t> exported = TriangleMaterials(layers_, land_.GridSize());
  const std::span<const uint8_t> drawn = renderer_.GroundTextures()->FaceMaterials();
  ASSERT_EQ(drawn.size(), exported.size());
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), exported.begin()));
  ASSERT_NE(renderer_.ExportBuffer(), nullptr);
  EXPECT_EQ(renderer_.ExportBuffer()->Vertices().size(), 3 * exported.size());

  // A dab makes the export's triangles anew.
  GroundBrush brush;
  brush.radius = 3;
  PaintGroundDab(layers_, 2, 20, 20, brush, GroundPaintMode::Paint);
  renderer_.SyncGround(land_, layers_);
  const std::vector<int32_t> after = TriangleMaterials(layers_, land_.GridSize());
  const std::span<const uint8_t> redrawn = renderer_.GroundTextures()->FaceMaterials();
  ASSERT_NE(after, exported);
  EXPECT_TRUE(std::equal(redrawn.begin(), redrawn.end(), after.begin()));
}
