// The ground's paint layers drawn by the OpenGL device and read back: blended by their weights,
// or each triangle in its export material. Skipped where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <QImage>
#include <numbers>

#include "platform/D3DXMath.h"
#include "platform/GLDevice.h"
#include "platform/ProgramFolder.h"
#include "render/TerrainRenderer.h"
#include "support/TestSupport.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

namespace {
constexpr int Size = 128;

class GroundLayersGLTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    gl_ = GLDevice::CreateOffscreen(Size, &whyNot);
    if (!gl_) GTEST_SKIP() << "no OpenGL 3.3: " << whyNot;
    renderer_ = std::make_unique<TerrainRenderer>(*gl_);
    QImage flat(81, 81, QImage::Format_RGB32);
    flat.fill(qRgb(0, 0, 0));
    ASSERT_TRUE(flat.save(QString::fromStdString(folder_.File("level.hmp")), "BMP"));
    LoadTerrain(land_, std::nullopt, StoredPathFor(folder_.File("level.hmp")));
    // Layer 1 covers the columns (z) below 40 whole, nothing from 40 on.
    GroundLayer layer{Picture("blue", qRgb(0, 0, 255))};
    for (int r = 0; r < WeightMapSize; ++r)
      for (int c = 0; c < 40; ++c) layer.weights[WeightIndex(r, c)] = 255;
    layers_ = {layer};
  }

  // A stored path of a plain picture of `colour`.
  std::string Picture(const std::string& name, QRgb colour) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(colour);
    const std::string path = folder_.File(name + ".png");
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    return StoredPathFor(path);
  }

  // Looking straight down from 3000 above on the grid point (row 40, column 40), z (the columns)
  // up the picture.
  QImage Frame(bool exportMaterials) {
    const D3DMATRIX view = D3DXMatrixLookAtLH({12000, 3000, 12000}, {12000, 0, 12000}, {0, 0, 1});
    const D3DMATRIX projection = D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 10000);
    gl_->SetTransform(D3DTS_VIEW, view);
    gl_->SetTransform(D3DTS_PROJECTION, projection);
    gl_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    gl_->BeginScene();
    renderer_->Sync(land_);
    renderer_->ShowExportMaterials(exportMaterials);
    renderer_->SyncGround(land_, layers_);
    renderer_->WaitForPictures();
    renderer_->SyncGround(land_, layers_);
    renderer_->Draw();
    gl_->EndScene();
    gl_->Present();
    return gl_->ReadPixels();
  }

  TempFolder folder_;
  ProgramFolderOverride home_{folder_.Path()};
  std::unique_ptr<GLDevice> gl_;
  std::unique_ptr<TerrainRenderer> renderer_;
  ELandScape land_;
  GroundLayers layers_;
};
}  // namespace

TEST_F(GroundLayersGLTest, LayersBlendByWeightAndExportMaterialsShowOneLayerPerTriangle) {
  const QImage blended = Frame(false);
  // The view's centre is column 40 (weight 0); the bottom edge reaches about column 34, the top 46.
  const int x = Size / 2, bottom = Size - 4, top = 4;
  EXPECT_EQ(blended.pixel(x, bottom), qRgb(0, 0, 255));
  EXPECT_EQ(blended.pixel(x, top), qRgb(255, 255, 255));
  // Across cell 39..40 the weight falls from 255 to 0: the colours between are mixed.
  int mixed = 0;
  for (int y = 0; y < Size; ++y) {
    const QRgb pixel = blended.pixel(x, y);
    mixed += qRed(pixel) > 20 && qRed(pixel) < 235 && qBlue(pixel) == 255;
  }
  EXPECT_GT(mixed, 3);

  // Export materials: every pixel is one material or the other, none mixed.
  const QImage materials = Frame(true);
  for (int py = 0; py < Size; ++py) {
    for (int px = 0; px < Size; ++px) {
      const QRgb pixel = materials.pixel(px, py);
      ASSERT_TRUE(pixel == qRgb(0, 0, 255) || pixel == qRgb(255, 255, 255)) << px << ", " << py;
    }
  }
  EXPECT_EQ(materials.pixel(x, bottom), qRgb(0, 0, 255));
  EXPECT_EQ(materials.pixel(x, top), qRgb(255, 255, 255));

  // Without layers the ground draws as it always did.
  layers_.clear();
  EXPECT_EQ(Frame(false).pixel(x, bottom), qRgb(255, 255, 255));
}

// Eight layers, three of them painted around the view's centre: the pixels there mix the three
// pictures and layer 0 by their weights, as they would with any number of layers.
TEST_F(GroundLayersGLTest, ManyLayersMixByTheirWeights) {
  const QRgb colours[8] = {qRgb(255, 0, 0), qRgb(40, 40, 40), qRgb(0, 0, 0), qRgb(90, 0, 90),
                           qRgb(0, 255, 0), qRgb(0, 90, 90),  qRgb(9, 9, 9), qRgb(0, 0, 255)};
  layers_.clear();
  for (int k = 0; k < 8; ++k)
    layers_.push_back(GroundLayer{Picture("layer" + std::to_string(k), colours[k])});
  // Corners 30..50 both ways: red 100, green 80, blue 50, layer 0 (white) the other 25; the other
  // layers lie beside them, out of sight.
  for (int r = 0; r < WeightMapSize; ++r) {
    for (int c = 0; c < WeightMapSize; ++c) {
      const std::size_t at = WeightIndex(r, c);
      if (r >= 30 && r <= 50 && c >= 30 && c <= 50) {
        layers_[0].weights[at] = 100, layers_[4].weights[at] = 80, layers_[7].weights[at] = 50;
      } else {
        layers_[1 + (r + c) % 6].weights[at] = 200;
      }
    }
  }
  const QImage frame = Frame(false);
  for (const auto& [x, y] : {std::pair{Size / 2, Size / 2}, {10, 10}, {Size - 10, 20}, {30, Size - 10}}) {
    const QRgb pixel = frame.pixel(x, y);
    EXPECT_NEAR(qRed(pixel), 125, 2) << x << ", " << y;
    EXPECT_NEAR(qGreen(pixel), 105, 2) << x << ", " << y;
    EXPECT_NEAR(qBlue(pixel), 75, 2) << x << ", " << y;
  }
}
