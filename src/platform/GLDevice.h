// The drawing device on OpenGL 3.3 core: one shader pair stands in for the fixed-function
// state the engine uses (vertex colour × texture, linear fog, depth test, no culling, no alpha).
// It draws into its own framebuffer of BackBufferWidth × BackBufferHeight pixels; whoever shows
// the picture (the view widget) copies that framebuffer when Present() hands it on.
//
// Lifetime: vertex buffers and textures hold a weak link to the device. The device frees every
// GL object still alive when it goes; a buffer or texture destroyed after the device frees
// nothing and does not touch OpenGL.
#pragma once

#include <QImage>
#include <QSurfaceFormat>
#include <functional>
#include <memory>
#include <string>

#include "platform/GraphicsDevice.h"

class QOpenGLContext;

class GLDevice : public GraphicsDevice {
 public:
  // The context format the device needs: OpenGL 3.3, core profile.
  static QSurfaceFormat SurfaceFormat();

  // A device with its own offscreen context (tests, benchmarks). nullptr when no OpenGL 3.3
  // core context can be made here (no display, old driver, ...); `whyNot` then says why.
  static std::unique_ptr<GLDevice> CreateOffscreen(uint32_t width, std::string* whyNot = nullptr);

  // A device drawing with an existing context that outlives the device (the view widget's).
  // `makeCurrent` makes that context current on a surface of its own. nullptr when the context
  // is not OpenGL 3.3 or the device's shaders or framebuffer cannot be made.
  static std::unique_ptr<GLDevice> CreateOnContext(QOpenGLContext* context, std::function<void()> makeCurrent,
                                                   uint32_t width, std::string* whyNot = nullptr);

  ~GLDevice() override;

  const D3DPRESENT_PARAMETERS& PresentParameters() const override;

  void SetRenderState(uint32_t state, uint32_t value) override;
  void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
  void SetTransform(uint32_t which, const D3DMATRIX& matrix) override;
  void SetLight(uint32_t index, const D3DLIGHT8& light) override;
  void LightEnable(uint32_t index, bool enable) override;
  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
  void BeginScene() override;
  void EndScene() override;
  // Finishes the frame and calls the present handler. Raises std::runtime_error when OpenGL
  // reported an error while drawing it.
  void Present() override;
  std::shared_ptr<VertexBuffer> CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                                   uint32_t pool) override;
  void SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) override;
  void SetVertexShader(uint32_t fvf) override;
  void SetTexture(uint32_t stage, Texture* texture) override;
  // Raises std::logic_error without a stream source and std::out_of_range when the triangles
  // reach past the end of the bound buffer.
  void DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) override;
  std::shared_ptr<Texture> CreateTexture(const TexturePicture& picture) override;
  std::shared_ptr<GroundLayerTextures> CreateGroundLayers(int count, int cellsPerSide) override;
  void SetGroundLayers(GroundLayerTextures* layers, const std::vector<float>& tilings, int gridSize,
                       bool faceMaterials) override;

  // The back buffer as drawn so far, top row first (Format_RGBA8888, alpha 255).
  QImage ReadPixels();
  // The framebuffer object the device draws into, for copying it out.
  unsigned Framebuffer() const;
  // Called at the end of Present(), with the device's context current.
  void SetPresentHandler(std::function<void()> handler);
  // Makes the device's context current when it is not. Raises std::runtime_error when the
  // context has gone.
  void MakeCurrent();
  // Tells the device that something else has used its context since its last call (the view
  // painting with it), so the next draw sets all it needs again rather than what it last set.
  void ForgetContextState();

  struct State;

 protected:
  void OnVertexBufferWritten(VertexBuffer& buffer, uint32_t offset, uint32_t count, uint32_t flags) override;
  void OnGroundPictureWritten(GroundLayerTextures& layers, int layer, const QImage& picture) override;
  void OnGroundCellsWritten(GroundLayerTextures& layers, int row0, int row1) override;
  void OnGroundFaceMaterialsWritten(GroundLayerTextures& layers) override;

 private:
  explicit GLDevice(std::shared_ptr<State> state);
  static std::unique_ptr<GLDevice> Create(std::shared_ptr<State> state, uint32_t width, std::string* whyNot);

  std::shared_ptr<State> state_;
};
