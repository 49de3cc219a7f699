// "Show Export Mesh": the clean ground's edges drawn over the terrain, built again when the
// ground changes.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/ProgramFolder.h"
#include "platform/RecordingDevice.h"
#include "render/ExportMeshOverlay.h"
#include "support/TestSupport.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"
#include "terrain/TerrainLoad.h"

TEST(ExportMeshOverlayTest, DrawsTheCleanGroundsEdgesAndFollowsTheGround) {
  TempFolder folder;
  ProgramFolderOverride home{folder.Path()};
  QImage flat(81, 81, QImage::Format_RGB32);
  flat.fill(qRgb(40, 40, 40));
  ASSERT_TRUE(flat.save(QString::fromStdString(folder.File("level.hmp")), "BMP"));
  ELandScape land;
  LoadTerrain(land, std::nullopt, StoredPathFor(folder.File("level.hmp")));
  const GroundLayers layers;
  RecordingDevice device(100);

  ExportMeshOverlay overlay;
  overlay.Wait(land, layers);
  overlay.Draw(device);
  // A flat field is two faces: five edges, two triangles of band each.
  ASSERT_EQ(device.CallsOf(DeviceOp::DrawPrimitive).size(), 1u);
  EXPECT_EQ(device.CallsOf(DeviceOp::DrawPrimitive)[0].c, 10u);

  // A hill in the middle makes many more; the same ground again builds nothing new.
  HeightArray heights{};
  for (int i = 0; i <= land.GridSize(); ++i)
    for (int j = 0; j <= land.GridSize(); ++j)
      heights[i][j] = land.Mesh().CornerPosition(i, j).y + ((i - 40) * (i - 40) + (j - 40) * (j - 40) < 100 ? 600 : 0);
  land.ChangeHeights(heights, CornerBlock{0, 0, land.GridSize(), land.GridSize()});
  overlay.Wait(land, layers);
  EXPECT_FALSE(overlay.Building());
  device.ClearCalls();
  overlay.Draw(device);
  ASSERT_EQ(device.CallsOf(DeviceOp::DrawPrimitive).size(), 1u);
  EXPECT_GT(device.CallsOf(DeviceOp::DrawPrimitive)[0].c, 100u);
  EXPECT_TRUE(overlay.Problem().empty());
  overlay.Follow(land, layers);
  EXPECT_FALSE(overlay.Building());
}
