// A device that draws nothing and keeps every call in order with its arguments. Unit tests
// assert on it; benchmarks and the batch tool run on it.
#pragma once

#include <vector>

#include "platform/GraphicsDevice.h"

enum class DeviceOp {
  SetRenderState,
  SetTextureStageState,
  SetTransform,
  SetLight,
  LightEnable,
  Clear,
  BeginScene,
  EndScene,
  Present,
  CreateVertexBuffer,
  WriteVertexBuffer,
  SetStreamSource,
  SetVertexShader,
  SetTexture,
  DrawPrimitive,
  CreateTexture,
  CreateGroundLayers,
  WriteGroundPicture,
  WriteGroundCells,
  WriteGroundFaceMaterials,
  SetGroundLayers,
};

// One call. Fields that the operation does not use stay at their defaults.
struct DeviceCall {
  DeviceOp op;
  uint32_t a = 0, b = 0, c = 0, d = 0;          // the call's integer arguments in order
  float z = 0;                                  // Clear's depth
  D3DMATRIX matrix;                             // SetTransform
  D3DLIGHT8 light;                              // SetLight
  const VertexBuffer* buffer = nullptr;         // CreateVertexBuffer, WriteVertexBuffer, SetStreamSource
  const Texture* texture = nullptr;             // SetTexture, CreateTexture
  const GroundLayerTextures* ground = nullptr;  // the ground layers' calls
};

class RecordingDevice : public GraphicsDevice {
 public:
  // A device as the editor's set-up would make it for a square view `width` pixels wide.
  explicit RecordingDevice(uint32_t width = 580);

  const D3DPRESENT_PARAMETERS& PresentParameters() const override { return params_; }

  void SetRenderState(uint32_t state, uint32_t value) override;
  void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
  void SetTransform(uint32_t which, const D3DMATRIX& matrix) override;
  void SetLight(uint32_t index, const D3DLIGHT8& light) override;
  void LightEnable(uint32_t index, bool enable) override;
  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
  void BeginScene() override;
  void EndScene() override;
  void Present() override;
  std::shared_ptr<VertexBuffer> CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                                   uint32_t pool) override;
  void SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) override;
  void SetVertexShader(uint32_t fvf) override;
  void SetTexture(uint32_t stage, Texture* texture) override;
  void DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) override;
  std::shared_ptr<Texture> CreateTexture(const TexturePicture& picture) override;
  std::shared_ptr<GroundLayerTextures> CreateGroundLayers(int count, int cellsPerSide) override;
  void SetGroundLayers(GroundLayerTextures* layers, const std::vector<float>& tilings, int gridSize,
                       bool faceMaterials) override;

  const std::vector<DeviceCall>& Calls() const { return calls_; }
  std::vector<DeviceCall> CallsOf(DeviceOp op) const;
  void ClearCalls() { calls_.clear(); }
  // Turning recording off keeps only the buffers' contents (benchmarks).
  void SetRecording(bool on) { recording_ = on; }

 protected:
  void OnVertexBufferWritten(VertexBuffer& buffer, uint32_t offset, uint32_t count, uint32_t flags) override;
  void OnGroundPictureWritten(GroundLayerTextures& layers, int layer, const QImage& picture) override;
  void OnGroundCellsWritten(GroundLayerTextures& layers, int row0, int row1) override;
  void OnGroundFaceMaterialsWritten(GroundLayerTextures& layers) override;

 private:
  void Record(DeviceCall call);
  D3DPRESENT_PARAMETERS params_;
  std::vector<DeviceCall> calls_;
  bool recording_ = true;
};
