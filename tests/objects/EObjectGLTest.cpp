// Objects drawn by the OpenGL device and read back. Skipped where no OpenGL 3.3 context can be
// made (no display).
#include <QImage>
#include <numbers>

#include "objects/ObjectFixture.h"
#include "platform/D3DXMath.h"
#include "platform/GLDevice.h"

namespace {
constexpr uint32_t Size = 64;

// A square facing the camera, in file order (x, z, y): two triangles, the left one naming
// texture 1 and the right one texture 5, which the model does not define.
std::string SquareModel() {
  return "M,\\white.bmp\r\n" + TriangleRecord({-2, 0, -2, -2, 0, 2, 2, 0, 2}, 1, {1, 0, 0, 0, 0, 1}) +
         TriangleRecord({-2, 0, -2, 2, 0, 2, 2, 0, -2}, 5, {1, 0, 0, 1, 1, 1});
}
}  // namespace

class ObjectGL : public ObjectTest {
 protected:
  void SetUp() override {
    std::string whyNot;
    gl_ = GLDevice::CreateOffscreen(Size, &whyNot);
    if (!gl_) QORV_SKIP() << "no OpenGL 3.3: " << whyNot;
    gl_->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0}));
    gl_->SetTransform(D3DTS_PROJECTION,
                      D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 1000));
    WriteTexture("\\white.bmp", Qt::white);
    glBatches_ = std::make_unique<ObjectBatches>(*gl_);
    object_ = std::make_unique<EObject>(cache_);
    float dx = 1, dy = 0, dz = 0;
    object_->Init(WriteModel(SquareModel()), 0, 0, 0, dx, dy, dz);
  }

  // Pixels left and right of the centre, where the two triangles are.
  std::pair<QRgb, QRgb> Draw() {
    gl_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    glBatches_->Sync(std::span(&object_, 1));
    glBatches_->Draw();
    gl_->Present();
    QImage image = gl_->ReadPixels();
    return {image.pixel(Size / 2 - 6, Size / 2), image.pixel(Size / 2 + 6, Size / 2)};
  }

  std::unique_ptr<GLDevice> gl_;
  std::unique_ptr<ObjectBatches> glBatches_;
  std::unique_ptr<EObject> object_;
};

TEST_F(ObjectGL, SelectionTintsRedAndMarkedTriangleBlue) {
  EXPECT_EQ(Draw(), std::pair(qRgb(255, 255, 255), qRgb(255, 255, 255)));

  object_->SetSelected(true);
  EXPECT_EQ(Draw(), std::pair(qRgb(255, 100, 100), qRgb(255, 100, 100)));

  object_->ColorTris(2);
  EXPECT_EQ(Draw(), std::pair(qRgb(255, 100, 100), qRgb(100, 100, 255)));
}
