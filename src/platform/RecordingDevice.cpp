/*
 * Implements the recording device: each GraphicsDevice call is packed into one DeviceCall and
 * appended through Record while recording is on. The integer arguments go into a..d in the order
 * given, and the object pointer goes into buffer, texture or ground. Created objects are minimal
 * subclasses of the shared resource types, so their addresses identify them in the calls that
 * follow. Writes into them come back through the On...Written hooks and are recorded like calls.
 * Tests read Calls or CallsOf, and SetRecording(false) only stops the list from growing.
 */
#include "platform/RecordingDevice.h"

#include "platform/TextureImage.h"

namespace {
// These resource types have no device behind them and carry only what their base constructors
// keep. Each is handed out as a real object whose address later calls record.
class RecordedBuffer : public VertexBuffer {
 public:
  explicit RecordedBuffer(uint32_t length) : VertexBuffer(length) {}
};

class RecordedTexture : public Texture {
 public:
  RecordedTexture(std::string path, int width, int height) : Texture(std::move(path), width, height) {}
};
class RecordedGroundLayers : public GroundLayerTextures {
 public:
  RecordedGroundLayers(int count, int cellsPerSide) : GroundLayerTextures(count, cellsPerSide) {}
};
}  // namespace

// The present parameters are built once from the width by ViewPresentParameters, and
// PresentParameters returns them unchanged.
RecordingDevice::RecordingDevice(uint32_t width) : params_(ViewPresentParameters(width)) {}

void RecordingDevice::Record(DeviceCall call) {
  // While recording is off the call is dropped. Calls already kept stay until ClearCalls.
  if (recording_) calls_.push_back(call);
}

// Returns a copy of the matching calls in recorded order, so the copy stays valid after later
// calls or ClearCalls.
std::vector<DeviceCall> RecordingDevice::CallsOf(DeviceOp op) const {
  std::vector<DeviceCall> out;
  for (const auto& call : calls_) {
    if (call.op == op) out.push_back(call);
  }
  return out;
}

void RecordingDevice::SetRenderState(uint32_t state, uint32_t value) {
  Record({.op = DeviceOp::SetRenderState, .a = state, .b = value});
}

void RecordingDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  Record({.op = DeviceOp::SetTextureStageState, .a = stage, .b = state, .c = value});
}

void RecordingDevice::SetTransform(uint32_t which, const D3DMATRIX& matrix) {
  Record({.op = DeviceOp::SetTransform, .a = which, .matrix = matrix});
}

void RecordingDevice::SetLight(uint32_t index, const D3DLIGHT8& light) {
  Record({.op = DeviceOp::SetLight, .a = index, .light = light});
}

void RecordingDevice::LightEnable(uint32_t index, bool enable) {
  // The flag is kept as 1 or 0 in b.
  Record({.op = DeviceOp::LightEnable, .a = index, .b = enable ? 1u : 0u});
}

void RecordingDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) {
  // The stencil goes to c and the float depth goes to z, so the integer fields keep the order of
  // the integer arguments.
  Record({.op = DeviceOp::Clear, .a = flags, .b = color, .c = stencil, .z = z});
}

void RecordingDevice::BeginScene() { Record({.op = DeviceOp::BeginScene}); }
void RecordingDevice::EndScene() { Record({.op = DeviceOp::EndScene}); }
void RecordingDevice::Present() { Record({.op = DeviceOp::Present}); }

std::shared_ptr<VertexBuffer> RecordingDevice::CreateVertexBuffer(uint32_t length, uint32_t usage,
                                                                  uint32_t fvf, uint32_t pool) {
  // The buffer is made before the call is recorded, so its address is in the record. Later
  // SetStreamSource and WriteVertexBuffer calls can then be matched to this creation by that
  // pointer.
  auto buffer = std::make_shared<RecordedBuffer>(length);
  Record({.op = DeviceOp::CreateVertexBuffer,
          .a = length,
          .b = usage,
          .c = fvf,
          .d = pool,
          .buffer = buffer.get()});
  return buffer;
}

void RecordingDevice::OnVertexBufferWritten(VertexBuffer& buffer, uint32_t offset, uint32_t count,
                                            uint32_t flags) {
  // Records a write into a created buffer: offset, count and flags go into a, b and c, together
  // with the buffer's address.
  Record({.op = DeviceOp::WriteVertexBuffer, .a = offset, .b = count, .c = flags, .buffer = &buffer});
}

void RecordingDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) {
  Record({.op = DeviceOp::SetStreamSource, .a = stream, .b = stride, .buffer = buffer});
}

void RecordingDevice::SetVertexShader(uint32_t fvf) { Record({.op = DeviceOp::SetVertexShader, .a = fvf}); }

void RecordingDevice::SetTexture(uint32_t stage, Texture* texture) {
  Record({.op = DeviceOp::SetTexture, .a = stage, .texture = texture});
}

void RecordingDevice::DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) {
  Record({.op = DeviceOp::DrawPrimitive, .a = primitiveType, .b = startVertex, .c = primitiveCount});
}

std::shared_ptr<Texture> RecordingDevice::CreateTexture(const TexturePicture& picture) {
  // Only the picture's path and size reach the texture; its pixels are not passed on.
  auto texture =
      std::make_shared<RecordedTexture>(picture.path, picture.image.width(), picture.image.height());
  Record({.op = DeviceOp::CreateTexture, .texture = texture.get()});
  return texture;
}

// a: layer count, b: cells per side.
std::shared_ptr<GroundLayerTextures> RecordingDevice::CreateGroundLayers(int count, int cellsPerSide) {
  // A count or a side below 1 makes no layers and records nothing, and the caller receives null.
  if (count < 1 || cellsPerSide < 1) return nullptr;
  auto layers = std::make_shared<RecordedGroundLayers>(count, cellsPerSide);
  Record({.op = DeviceOp::CreateGroundLayers,
          .a = static_cast<uint32_t>(count),
          .b = static_cast<uint32_t>(cellsPerSide),
          .ground = layers.get()});
  return layers;
}

// a: the layer, b and c: the picture's width and height (0 for none).
void RecordingDevice::OnGroundPictureWritten(GroundLayerTextures& layers, int layer, const QImage& picture) {
  // Only the picture's size is recorded, never its pixels.
  Record({.op = DeviceOp::WriteGroundPicture,
          .a = static_cast<uint32_t>(layer),
          .b = static_cast<uint32_t>(picture.width()),
          .c = static_cast<uint32_t>(picture.height()),
          .ground = &layers});
}

// a..b: the rows written.
void RecordingDevice::OnGroundCellsWritten(GroundLayerTextures& layers, int row0, int row1) {
  Record({.op = DeviceOp::WriteGroundCells,
          .a = static_cast<uint32_t>(row0),
          .b = static_cast<uint32_t>(row1),
          .ground = &layers});
}

// a: the faces.
void RecordingDevice::OnGroundFaceMaterialsWritten(GroundLayerTextures& layers) {
  // a is the size of FaceMaterials as it stands when the hook runs, not the number of faces this
  // write changed.
  Record({.op = DeviceOp::WriteGroundFaceMaterials,
          .a = static_cast<uint32_t>(layers.FaceMaterials().size()),
          .ground = &layers});
}

// a: the grid's size, b: 1 for face materials.
void RecordingDevice::SetGroundLayers(GroundLayerTextures* layers, const std::vector<float>&, int gridSize,
                                      bool faceMaterials) {
  // The tilings are not recorded. The layers pointer is recorded as given and may be null.
  Record({.op = DeviceOp::SetGroundLayers,
          .a = static_cast<uint32_t>(gridSize),
          .b = faceMaterials ? 1u : 0u,
          .ground = layers});
}
