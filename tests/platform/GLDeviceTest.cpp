// The OpenGL device, drawn offscreen and read back. Skipped where no OpenGL 3.3 context can be
// made (no display).
#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <bit>
#include <numbers>
#include <vector>

#include "platform/D3DXMath.h"
#include "platform/FileError.h"
#include "platform/GLDevice.h"
#include "support/TestSupport.h"

namespace {

// The offscreen target is 64 by 64 pixels, so 32 is the centre, and 1 and 62 lie just inside the
// corners.
constexpr uint32_t kSize = 64;
constexpr QRgb kTextureColor = qRgb(200, 100, 50);

// Two triangles of a triangle list cover the rectangle, six vertices in all, so drawing it takes a
// triangle count of 2. The last two fields are texture coordinates, with v = 1 at the y0 edge.
std::vector<LitVertex> Quad(float x0, float y0, float x1, float y1, float z, uint32_t color) {
  return {{x0, y0, z, color, 0, 1}, {x0, y1, z, color, 0, 0}, {x1, y1, z, color, 1, 0},
          {x0, y0, z, color, 0, 1}, {x1, y1, z, color, 1, 0}, {x1, y0, z, color, 1, 1}};
}

// Render states take 32-bit values, so float states such as fog start and end are passed as their
// bit pattern rather than converted to an integer.
uint32_t AsBits(float f) { return std::bit_cast<uint32_t>(f); }

class GLDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string whyNot;
    device_ = GLDevice::CreateOffscreen(kSize, &whyNot);
    if (!device_) QORV_SKIP() << "no OpenGL 3.3: " << whyNot;
    // Each test starts from a black target and a depth buffer cleared to 1.0, the farthest depth.
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  }

  // Writes a 4 by 4 BMP filled with the colour and loads it through the device's file path. The
  // same file name is reused, so each call overwrites the picture from the previous one before
  // loading.
  std::shared_ptr<Texture> SolidTexture(QRgb color) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    const std::string path = folder_.File("solid.bmp");
    // EXPECT is used because gtest's ASSERT macros only work in functions that return void.
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return device_->CreateTextureFromFile(path);
  }

  // Each call makes a fresh buffer the exact size of the vertices, binds it as stream 0 with the
  // LitVertex stride, and sets or clears texture stage 0, so no buffer or texture is left from an
  // earlier draw.
  void Draw(const std::vector<LitVertex>& vertices, Texture* texture = nullptr) {
    const auto bytes = static_cast<uint32_t>(vertices.size() * sizeof(LitVertex));
    auto buffer = device_->CreateVertexBuffer(bytes, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
    device_->WriteVertexBuffer(*buffer, 0, bytes, vertices.data());
    device_->SetStreamSource(0, buffer.get(), sizeof(LitVertex));
    device_->SetVertexShader(D3DFVF_LITVERTEX);
    device_->SetTexture(0, texture);
    // The number of triangles is a third of the vertex count: six vertices draw 2 triangles.
    device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(vertices.size() / 3));
  }

  // Looks from z = -10 at the origin, as the editor's camera set-up does.
  void UseCamera() {
    device_->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0}));
    // A 60° vertical field of view (pi/3), a square aspect, the near plane 1 unit from the eye and
    // the far plane 100000 units away.
    device_->SetTransform(D3DTS_PROJECTION,
                          D3DXMatrixPerspectiveFovLH(std::numbers::pi_v<float> / 3, 1, 1, 100000));
  }

  TempFolder folder_;
  // Null only when SetUp skipped the test.
  std::unique_ptr<GLDevice> device_;
};

// Compares each channel on its own. The default tolerance of 2 allows for rounding in texture
// modulation and fog, and exact checks pass 0.
void ExpectPixel(const QImage& image, int x, int y, QRgb expected, int tolerance = 2) {
  const QRgb got = image.pixel(x, y);
  EXPECT_NEAR(qRed(got), qRed(expected), tolerance) << "red at " << x << "," << y;
  EXPECT_NEAR(qGreen(got), qGreen(expected), tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(qBlue(got), qBlue(expected), tolerance) << "blue at " << x << "," << y;
}

// Device colours are 0x00RRGGBB, and a textured draw multiplies the texture by the vertex colour
// channel by channel. For 0x00808080, 128/255 of (200, 100, 50) gives (100.4, 50.2, 25.1), read as
// (100, 50, 25).
TEST_F(GLDeviceTest, DrawsTextureTimesVertexColourInDeviceByteOrderAndBlackElsewhere) {
  struct Case {
    uint32_t vertexColor;
    bool textured;
    QRgb expected;
  };
  const Case cases[] = {
      {0x00FF0000, true, qRgb(200, 0, 0)},      // red device value keeps the texture's red
      {0x0000FF00, true, qRgb(0, 100, 0)},      //
      {0x000000FF, true, qRgb(0, 0, 50)},       //
      {0xFFFFFFFF, true, qRgb(200, 100, 50)},   // alpha plays no part
      {0x00808080, true, qRgb(100, 50, 25)},    //
      {0x00FF8040, false, qRgb(255, 128, 64)},  // no texture draws the vertex colour
  };
  auto texture = SolidTexture(kTextureColor);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.vertexColor << (c.textured ? " textured" : ""));
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device_->BeginScene();
    // No transforms are set, so these coordinates place the triangle in the middle of the target.
    // The centre pixel lies inside it and the four corner pixels outside.
    Draw({{-0.5f, -0.5f, 0.5f, c.vertexColor, 0, 0},
          {0.0f, 0.5f, 0.5f, c.vertexColor, 0.5f, 1},
          {0.5f, -0.5f, 0.5f, c.vertexColor, 1, 0}},
         c.textured ? texture.get() : nullptr);
    device_->EndScene();
    const QImage image = device_->ReadPixels();
    ASSERT_EQ(image.size(), QSize(kSize, kSize));
    ExpectPixel(image, kSize / 2, kSize / 2, c.expected);
    // The corners must stay exactly black, which catches a triangle drawn too large or a clear
    // colour with the wrong bytes.
    for (auto [x, y] : {std::pair{1, 1}, {62, 1}, {1, 62}, {62, 62}})
      ExpectPixel(image, x, y, qRgb(0, 0, 0), 0);
  }
}

TEST_F(GLDeviceTest, ClearReadsItsColourAsDeviceValue) {
  // 0x00102030 reads back as red 0x10, green 0x20, blue 0x30, which fixes the byte order of device
  // colours.
  device_->Clear(D3DCLEAR_TARGET, 0x00102030, 1.0f, 0);
  ExpectPixel(device_->ReadPixels(), 5, 40, qRgb(0x10, 0x20, 0x30), 0);
}

// Both quads fill the whole target, red at depth 0.2 and green at 0.8. With the depth test on, the
// smaller depth wins in either order; with it off, the quad drawn last covers the other.
TEST_F(GLDeviceTest, NearerTriangleWinsWhateverTheOrderWhenDepthIsOn) {
  const auto nearRed = Quad(-1, -1, 1, 1, 0.2f, 0x00FF0000);
  const auto farGreen = Quad(-1, -1, 1, 1, 0.8f, 0x0000FF00);
  struct Case {
    uint32_t zEnable;
    bool nearFirst;
    QRgb expected;
  };
  const Case cases[] = {{1, true, qRgb(255, 0, 0)},
                        {1, false, qRgb(255, 0, 0)},
                        {0, true, qRgb(0, 255, 0)},  // without the test the last drawn wins
                        {0, false, qRgb(255, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ZENABLE " << c.zEnable
                                    << (c.nearFirst ? " near first" : " far first"));
    // The render state stays on the device, so each case sets it again before clearing.
    device_->SetRenderState(D3DRS_ZENABLE, c.zEnable);
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    Draw(c.nearFirst ? nearRed : farGreen);
    Draw(c.nearFirst ? farGreen : nearRed);
    ExpectPixel(device_->ReadPixels(), 20, 30, c.expected, 0);
  }
}

TEST_F(GLDeviceTest, CameraMatricesPutWorldRightAndUpWhereTheViewShowsThem) {
  UseCamera();
  // A white quad from world (1, 1) to (5, 5) in the plane z = 0, ten units in front of the eye.
  Draw(Quad(1, 1, 5, 5, 0, 0x00FFFFFF));
  const QImage image = device_->ReadPixels();
  // Half the view is 10 * tan(30°) = 5.77 units wide at the quad, so x = 3 sits at 48.6.
  ExpectPixel(image, 48, 15, qRgb(255, 255, 255), 0);
  // The other three quadrants stay black, so an x or y axis flipped by the matrices shows up here.
  for (auto [x, y] : {std::pair{15, 15}, {15, 48}, {48, 48}}) ExpectPixel(image, x, y, qRgb(0, 0, 0), 0);
}

TEST_F(GLDeviceTest, ClipsWhatLiesNearerThanTheNearPlane) {
  // Near plane 1 unit ahead. Between half a unit and 1, only the mapping of the device's 0..1
  // depth range tells what to clip.
  UseCamera();
  struct Case {
    float distance;
    QRgb expected;
  };
  // With the D3DX projection, a point 0.75 units ahead has depth about -0.33. That is below the
  // device's 0..1 range, so it is clipped, yet it lies inside OpenGL's -1..1 range unless that
  // range is remapped.
  for (const Case& c : {Case{0.75f, qRgb(0, 0, 0)}, Case{2.0f, qRgb(255, 0, 0)}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " units from the eye");
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    // The quad's z is distance - 10 because the eye sits at z = -10. At 2 units away the view is
    // only about 1.15 units high on each side, so a quad of ±5 fills it.
    Draw(Quad(-5, -5, 5, 5, c.distance - 10, 0x00FF0000));
    ExpectPixel(device_->ReadPixels(), 32, 32, c.expected, 0);
  }
}

// Linear fog mixes f times the colour with 1 - f times the fog colour, where f = (end - d) / (end
// - start), limited to 0..1. With start 0 and end 20, f = 0.5 at d = 10, and white with 0x884400
// gives (195.5, 161.5, 127.5), read within tolerance as (195, 161, 127).
TEST_F(GLDeviceTest, LinearFogByEyeDepth) {
  struct Case {
    bool on;
    float start, end;
    QRgb expected;
  };
  // The quad is 10 units from the eye; fog colour 0x00884400.
  const Case cases[] = {{false, 0, 5, qRgb(255, 255, 255)},
                        {true, 0, 5, qRgb(0x88, 0x44, 0x00)},
                        {true, 0, 20, qRgb(195, 161, 127)},
                        {true, 20, 30, qRgb(255, 255, 255)}};
  UseCamera();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fog " << c.on << " from " << c.start << " to " << c.end);
    device_->SetRenderState(D3DRS_FOGENABLE, c.on);
    device_->SetRenderState(D3DRS_FOGSTART, AsBits(c.start));
    device_->SetRenderState(D3DRS_FOGEND, AsBits(c.end));
    device_->SetRenderState(D3DRS_FOGCOLOR, 0x00884400);
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    // At 10 units half the view is 5.77 units wide, so a quad of ±20 covers every pixel.
    Draw(Quad(-20, -20, 20, 20, 0, 0x00FFFFFF));
    ExpectPixel(device_->ReadPixels(), 32, 32, c.expected);
  }
}

TEST_F(GLDeviceTest, RewritingPartOfABufferChangesOnlyThoseVertices) {
  // A red left half, then a red right half appended as vertices 6 to 11 of the same buffer.
  auto vertices = Quad(-1, -1, 0, 1, 0.5f, 0x00FF0000);  // left half, red
  const auto right = Quad(0, -1, 1, 1, 0.5f, 0x00FF0000);
  vertices.insert(vertices.end(), right.begin(), right.end());
  const auto bytes = static_cast<uint32_t>(vertices.size() * sizeof(LitVertex));
  auto buffer = device_->CreateVertexBuffer(bytes, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device_->WriteVertexBuffer(*buffer, 0, bytes, vertices.data());
  const auto blueRight = Quad(0, -1, 1, 1, 0.5f, 0x000000FF);
  // The byte offset and size both cover six vertices, so only the right half is replaced, with
  // blue.
  device_->WriteVertexBuffer(*buffer, 6 * sizeof(LitVertex), 6 * sizeof(LitVertex), blueRight.data());
  device_->SetStreamSource(0, buffer.get(), sizeof(LitVertex));
  device_->SetTexture(0, nullptr);
  // Four triangles use all twelve vertices.
  device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4);
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 10, 32, qRgb(255, 0, 0), 0);
  ExpectPixel(image, 54, 32, qRgb(0, 0, 255), 0);
}

// The device sets only what changed since its last draw; every change between two draws of
// one scene must still reach the second.
TEST_F(GLDeviceTest, TransformSetBetweenTwoDrawsMovesTheSecond) {
  UseCamera();
  const auto quad = Quad(1, 1, 5, 5, 0, 0x00FFFFFF);
  const auto bytes = static_cast<uint32_t>(quad.size() * sizeof(LitVertex));
  auto buffer = device_->CreateVertexBuffer(bytes, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device_->WriteVertexBuffer(*buffer, 0, bytes, quad.data());
  device_->BeginScene();
  device_->SetStreamSource(0, buffer.get(), sizeof(LitVertex));
  device_->SetTexture(0, nullptr);
  device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
  // Six units to the right, the quad lies left of the view's centre.
  device_->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({6, 0, -10}, {6, 0, 0}, {0, 1, 0}));
  device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
  device_->EndScene();
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 48, 15, qRgb(255, 255, 255), 0);
  // After the view moves to x = 6, the quad's world x of 1..5 sits 5..1 units left of centre. Its
  // middle, at x = 3 in the world, lands near pixel 32 - 16.6 = 15.4, while the first draw still
  // shows at 48.
  ExpectPixel(image, 15, 15, qRgb(255, 255, 255), 0);
}

// The red quad fills the target at depth 0.2. Green at 0.8 is drawn with the test off and covers
// the left half. Blue at 0.8 is drawn with the test on and fails against the red's depth on the
// right.
TEST_F(GLDeviceTest, DepthTestSwitchedBetweenDrawsOfASceneTakesEffect) {
  device_->BeginScene();
  device_->SetRenderState(D3DRS_ZENABLE, 1);
  Draw(Quad(-1, -1, 1, 1, 0.2f, 0x00FF0000));
  device_->SetRenderState(D3DRS_ZENABLE, 0);
  Draw(Quad(-1, -1, 0, 1, 0.8f, 0x0000FF00));  // behind, but drawn over the left half
  device_->SetRenderState(D3DRS_ZENABLE, 1);
  Draw(Quad(0, -1, 1, 1, 0.8f, 0x000000FF));  // behind, and hidden again
  device_->EndScene();
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 10, 32, qRgb(0, 255, 0), 0);
  ExpectPixel(image, 54, 32, qRgb(255, 0, 0), 0);
}

TEST_F(GLDeviceTest, FogSetBetweenDrawsOfASceneTakesEffect) {
  UseCamera();
  // Fog start and end are set before the scene and hold for all three draws. At 10 units away the
  // fog of 0..5 is full, so fogged strips show the fog colour exactly.
  device_->SetRenderState(D3DRS_FOGSTART, AsBits(0));
  device_->SetRenderState(D3DRS_FOGEND, AsBits(5));
  device_->BeginScene();
  device_->SetRenderState(D3DRS_FOGENABLE, 1);
  device_->SetRenderState(D3DRS_FOGCOLOR, 0x00884400);
  // Three strips in world x: -8..-2, -2..2 and 2..8. Pixels 8, 32 and 56 map to world x of about
  // -4.3, 0 and 4.3, one in each strip.
  Draw(Quad(-8, -8, -2, 8, 0, 0x00FFFFFF));
  device_->SetRenderState(D3DRS_FOGCOLOR, 0x00004488);
  Draw(Quad(-2, -8, 2, 8, 0, 0x00FFFFFF));
  device_->SetRenderState(D3DRS_FOGENABLE, 0);
  Draw(Quad(2, -8, 8, 8, 0, 0x00FFFFFF));
  device_->EndScene();
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 8, 32, qRgb(0x88, 0x44, 0x00));
  ExpectPixel(image, 32, 32, qRgb(0x00, 0x44, 0x88));
  ExpectPixel(image, 56, 32, qRgb(255, 255, 255));
}

// Four strips a quarter of the target wide, checked at their centres 8, 24, 40 and 56. A white
// vertex colour modulated by a texture gives the texture's colour, while a disabled stage shows
// the vertex colour even with blue bound.
TEST_F(GLDeviceTest, TextureAndStageSetBetweenDrawsOfASceneTakeEffect) {
  auto red = SolidTexture(qRgb(200, 0, 0));
  auto blue = SolidTexture(qRgb(0, 0, 200));
  device_->BeginScene();
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  Draw(Quad(-1, -1, -0.5f, 1, 0.5f, 0x00FFFFFF), red.get());
  Draw(Quad(-0.5f, -1, 0, 1, 0.5f, 0x00FFFFFF), blue.get());
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
  Draw(Quad(0, -1, 0.5f, 1, 0.5f, 0x00FFFFFF), blue.get());
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  Draw(Quad(0.5f, -1, 1, 1, 0.5f, 0x00FFFFFF), red.get());
  device_->EndScene();
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 8, 32, qRgb(200, 0, 0));
  ExpectPixel(image, 24, 32, qRgb(0, 0, 200));
  ExpectPixel(image, 40, 32, qRgb(255, 255, 255));
  ExpectPixel(image, 56, 32, qRgb(200, 0, 0));
}

TEST_F(GLDeviceTest, EachDrawReadsTheBufferSetForIt) {
  std::vector<std::shared_ptr<VertexBuffer>> buffers;
  // The red left half and the blue right half each get their own buffer, created and filled before
  // the scene starts.
  for (const auto& quad : {Quad(-1, -1, 0, 1, 0.5f, 0x00FF0000), Quad(0, -1, 1, 1, 0.5f, 0x000000FF)}) {
    const auto bytes = static_cast<uint32_t>(quad.size() * sizeof(LitVertex));
    buffers.push_back(device_->CreateVertexBuffer(bytes, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT));
    device_->WriteVertexBuffer(*buffers.back(), 0, bytes, quad.data());
  }
  device_->BeginScene();
  device_->SetTexture(0, nullptr);
  for (const auto& buffer : buffers) {
    device_->SetStreamSource(0, buffer.get(), sizeof(LitVertex));
    device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
  }
  device_->EndScene();
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 10, 32, qRgb(255, 0, 0), 0);
  ExpectPixel(image, 54, 32, qRgb(0, 0, 255), 0);
}

// The view paints with the device's context between frames, and Present hands it over.
TEST_F(GLDeviceTest, DrawsWholeAfterPresentAndAfterOthersUsedItsContext) {
  Draw(Quad(-1, -1, 0, 1, 0.5f, 0x00FF0000));
  // The red drawn before Present must still be read back afterwards, together with the later
  // draws.
  device_->Present();
  // The right bottom quarter; y = -1..0 is the lower half, read around pixel row 54.
  Draw(Quad(0, -1, 1, 0, 0.5f, 0x0000FF00));
  device_->MakeCurrent();
  // The raw OpenGL functions of the device's context, used to leave it in a state the device did
  // not set.
  auto* gl = QOpenGLContext::currentContext()->extraFunctions();
  // A 1 by 1 viewport and scissor, with no program or vertex array bound. A device still trusting
  // its own record of this state would draw the blue quad into one pixel, or not at all.
  gl->glViewport(0, 0, 1, 1);
  gl->glEnable(GL_SCISSOR_TEST);
  gl->glScissor(0, 0, 1, 1);
  gl->glUseProgram(0);
  gl->glBindVertexArray(0);
  // After this the device may no longer assume any state it set earlier, so the next draw sets all
  // of it again.
  device_->ForgetContextState();
  Draw(Quad(0, 0, 1, 1, 0.5f, 0x000000FF));
  const QImage image = device_->ReadPixels();
  ExpectPixel(image, 10, 32, qRgb(255, 0, 0), 0);
  ExpectPixel(image, 54, 54, qRgb(0, 255, 0), 0);
  ExpectPixel(image, 54, 10, qRgb(0, 0, 255), 0);
}

TEST_F(GLDeviceTest, DrawingPastTheBufferOrWithoutOneIsRefused) {
  // No stream source is set yet, so the draw is refused with a logic_error.
  EXPECT_THROW(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), std::logic_error);
  // The buffer holds six vertices.
  auto buffer = device_->CreateVertexBuffer(6 * sizeof(LitVertex), 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  device_->SetStreamSource(0, buffer.get(), sizeof(LitVertex));
  // Start 3 with one triangle uses vertices 3, 4 and 5, the last three in the buffer.
  EXPECT_NO_THROW(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 3, 1));
  // Start 4 needs vertex 6, one past the end.
  EXPECT_THROW(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 4, 1), std::out_of_range);
  // Three triangles from 0 need nine vertices.
  EXPECT_THROW(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 3), std::out_of_range);
  // Refused draws leave the device in a state where Present still works.
  EXPECT_NO_THROW(device_->Present());
}

TEST_F(GLDeviceTest, UnreadablePictureNamesTheFile) {
  const std::string missing = folder_.File("missing.bmp");
  const std::string garbage = folder_.Write("garbage.bmp", "this is not a picture");
  // A file that does not exist and a file whose contents are no picture must both raise a
  // FileError naming the path, both in File() and in the message.
  for (const auto& path : {missing, garbage}) {
    try {
      device_->CreateTextureFromFile(path);
      // Reached only if no exception was thrown; an exception of another type escapes the catch
      // and fails the test.
      ADD_FAILURE() << "no error for " << path;
    } catch (const FileError& e) {
      EXPECT_EQ(e.File(), path);
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
  }
}

TEST_F(GLDeviceTest, PictureFormatComesFromContentAndSizeIsKept) {
  QImage image(3, 5, QImage::Format_RGB32);
  image.fill(kTextureColor);
  const std::string path = folder_.File("named-bmp-but-png.bmp");
  // PNG contents under a .bmp name, three by five pixels, so neither square nor a power of two.
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  auto texture = device_->CreateTextureFromFile(path);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 5);
  EXPECT_EQ(texture->Path(), path);
}

// The device is destroyed first; the buffer must still answer Length, and releasing the texture
// and then the buffer must not fail.
TEST_F(GLDeviceTest, BuffersAndTexturesMayOutliveTheDevice) {
  auto buffer = device_->CreateVertexBuffer(48, 0, D3DFVF_LITVERTEX, D3DPOOL_DEFAULT);
  auto texture = SolidTexture(kTextureColor);
  device_.reset();
  EXPECT_EQ(buffer->Length(), 48u);
  texture.reset();
  buffer.reset();
}

// Needs no fixture, because it makes its own device at a size other than the fixture's.
TEST(GLDeviceCreation, ReportsSizeAndParametersOfTheView) {
  auto device = GLDevice::CreateOffscreen(580);
  if (!device) QORV_SKIP() << "no OpenGL 3.3";
  const auto& params = device->PresentParameters();
  EXPECT_EQ(params.BackBufferWidth, 580u);
  EXPECT_EQ(params.BackBufferHeight, 580u);
  EXPECT_EQ(params.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_EQ(device->ReadPixels().size(), QSize(580, 580));
}

}  // namespace
