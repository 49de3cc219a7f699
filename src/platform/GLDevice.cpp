/*
 * Takes calls shaped like the Direct3D device interface (render states, transforms, a vertex
 * stream, textures, DrawPrimitive) and carries them out on an OpenGL 3.3 core context, drawing
 * into its own square framebuffer. CreateOffscreen and CreateOnContext both end in Create, which
 * builds the shader program, the vertex array and the framebuffer. The setter calls only record
 * values in the shared State, and DrawPrimitive reads them, uploading just what changed since the
 * last draw. Buffers, textures and ground layers keep a weak pointer to that State, so they can
 * outlive the device and then skip deleting anything. Present checks GL errors and hands over to
 * the present handler, and ReadPixels copies the back buffer into a QImage.
 */
#include "platform/GLDevice.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QPointer>
#include <QThread>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "platform/D3DXMath.h"
#include "platform/GLShaders.h"
#include "platform/TextureImage.h"

// Shared by the device (the only strong owner) and every resource it makes. When the device goes,
// the State goes with it and every resource's weak pointer stops locking.
struct GLDevice::State {
  // Offscreen devices own their surface and context; the context goes first.
  std::unique_ptr<QOffscreenSurface> ownSurface;
  std::unique_ptr<QOpenGLContext> ownContext;
  // Becomes null when the QOpenGLContext is destroyed, whoever owns it. Current() then fails, and
  // the destructors skip their GL calls instead of using a dead context.
  QPointer<QOpenGLContext> context;
  // For an offscreen device this binds the device's own surface. For CreateOnContext it is the
  // caller's function.
  std::function<void()> makeCurrent;
  QOpenGLFunctions_3_3_Core* gl = nullptr;

  // Set in Create from ViewPresentParameters(width); its BackBufferWidth gives the viewport and
  // the ReadPixels size.
  D3DPRESENT_PARAMETERS params;
  GLuint program = 0, vao = 0, fbo = 0, colorBuffer = 0, depthBuffer = 0;
  GLint viewLoc = -1, projectionLoc = -1, texturedLoc = -1, fogEnabledLoc = -1, fogStartLoc = -1,
        fogEndLoc = -1, fogColorLoc = -1, diffuseMapLoc = -1;
  GLint groundLayersLoc = -1, tilingsLoc = -1, groundGridLoc = -1, faceMaterialsLoc = -1;

  // Only the values that were set are stored. RenderState supplies each reader's own default for
  // the rest.
  std::map<uint32_t, uint32_t> renderStates;
  // Keyed by (stage, state).
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> stageStates;
  D3DMATRIX view = D3DXMatrixIdentity(), projection = D3DXMatrixIdentity();
  // Not owned; DrawPrimitive checks that it is a GLVertexBuffer of this device before using it.
  VertexBuffer* stream = nullptr;
  uint32_t stride = sizeof(LitVertex);
  Texture* texture = nullptr;
  // The ground layers the next draws blend (SetGroundLayers).
  GroundLayerTextures* ground = nullptr;
  std::vector<float> groundTilings;
  int groundGrid = 1;
  bool groundFaces = false;
  std::function<void()> presentHandler;

  // GL names of the buffers and textures still alive, freed with the device.
  std::unordered_set<GLuint> buffers, textures;

  // What the last draws set, so the next one sets only what changed. Bindings and switches are
  // context state that anyone using the context changes, so they are forgotten whenever that may
  // have happened. Uniform values and attribute pointers belong to the device's own program and
  // vertex array, which nobody else uses, so they are kept. The array buffer binding is not
  // relied on: attribute pointers keep the buffer they were set with.
  static constexpr GLuint kUnknown = ~GLuint{0};
  // Framebuffer, viewport, the fixed switches, program, vertex array and texture unit 0.
  bool drawSetUp = false;
  int depthTest = -1;  // -1: unknown
  // ~0 is neither a real texture name nor 0, so the first draw after forgetting always binds, even
  // when it wants no texture.
  GLuint boundTexture = kUnknown;
  struct Uniforms {
    D3DMATRIX view, projection;
    bool fog = false, textured = false;
    uint32_t fogColor = 0, fogStart = 0, fogEnd = 0;
  };
  // Empty until the first draw, so that draw uploads every uniform.
  std::optional<Uniforms> uniforms;
  // The buffer and stride the attribute pointers read; 0 for none.
  GLuint attributeBuffer = 0;
  // A stride of 0 never matches a real draw, because DrawPrimitive refuses strides below
  // sizeof(LitVertex).
  uint32_t attributeStride = 0;

  // Resets only the context-level caches; uniforms and attribute pointers survive, as the comment
  // above explains.
  void ForgetBindings() {
    drawSetUp = false;
    depthTest = -1;
    boundTexture = kUnknown;
  }

  // Whether the context is there (and now current).
  bool Current() {
    // Null once the context object has been destroyed.
    if (!context) return false;
    if (QOpenGLContext::currentContext() != context) {
      // Whoever had it current may have used it too (the view's own makeCurrent binds its
      // framebuffer).
      ForgetBindings();
      makeCurrent();
    }
    // Checked again after makeCurrent, so a makeCurrent that failed reports false rather than
    // letting GL calls run on another context.
    return QOpenGLContext::currentContext() == context;
  }

  // Example: with no D3DRS_ZENABLE ever set, RenderState(D3DRS_ZENABLE, 1) returns 1, so depth
  // testing is on by default.
  uint32_t RenderState(uint32_t state, uint32_t fallback) const {
    auto it = renderStates.find(state);
    return it == renderStates.end() ? fallback : it->second;
  }
  uint32_t StageState(uint32_t stage, uint32_t state, uint32_t fallback) const {
    auto it = stageStates.find({stage, state});
    return it == stageStates.end() ? fallback : it->second;
  }
};

namespace {

using State = GLDevice::State;

// A GL array buffer of `length` bytes that mirrors the base VertexBuffer's bytes. Later writes
// reach GL through GLDevice::OnVertexBufferWritten.
class GLVertexBuffer : public VertexBuffer {
 public:
  GLVertexBuffer(const std::shared_ptr<State>& state, uint32_t length) : VertexBuffer(length), state_(state) {
    state->gl->glGenBuffers(1, &name_);
    state->gl->glBindBuffer(GL_ARRAY_BUFFER, name_);
    // Starts from the base buffer's current bytes. Binding GL_ARRAY_BUFFER here disturbs no cache,
    // since the draw does not rely on that binding.
    state->gl->glBufferData(GL_ARRAY_BUFFER, length, Bytes().data(), GL_DYNAMIC_DRAW);
    state->buffers.insert(name_);
  }
  // Once the device or its context is gone, nothing is deleted here. While both live, a name still
  // in `buffers` is freed by ~GLDevice instead.
  ~GLVertexBuffer() override {
    auto state = state_.lock();
    if (!state || !state->Current()) return;
    state->gl->glDeleteBuffers(1, &name_);
    state->buffers.erase(name_);
    // A new buffer may get the name again; the vertex array still reads the deleted one.
    if (state->attributeBuffer == name_) state->attributeBuffer = 0;
  }
  // A pointer comparison. It is false once the device is gone, so a buffer that outlives its
  // device is refused by the device's checks.
  bool BelongsTo(const State& state) const { return state_.lock().get() == &state; }
  GLuint Name() const { return name_; }

 private:
  std::weak_ptr<State> state_;
  GLuint name_ = 0;
};

class GLTexture : public Texture {
 public:
  // Uploads the picture once, with mipmaps and repeat wrapping, and registers the name so the
  // device frees it if the texture outlives nothing else.
  GLTexture(const std::shared_ptr<State>& state, std::string path, const QImage& image)
      : Texture(std::move(path), image.width(), image.height()), state_(state) {
    auto& gl = *state->gl;
    GLint maxSize = 0;
    // Each side is checked against the card's limit; a larger picture keeps its aspect ratio and
    // fits within maxSize by maxSize.
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A picture larger than the card takes is scaled down, as the texture loader always did.
    QImage pixels = image.width() > maxSize || image.height() > maxSize
                        ? image.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : image;
    // RGBA8888 lays bytes out as R, G, B, A, which is what GL_RGBA with GL_UNSIGNED_BYTE reads.
    pixels = pixels.convertToFormat(QImage::Format_RGBA8888);
    gl.glGenTextures(1, &name_);
    // Binding on unit 0 replaces the texture the draw cache thinks is bound there, and switches
    // the active unit, so the cache is dropped.
    state->ForgetBindings();  // unit 0 gets this texture
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, name_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length is given in pixels: bytesPerLine 400 means 100 texels a row, so any padding
    // past the width is skipped.
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pixels.bytesPerLine() / 4));
    // The picture's top row goes first, so tv = 0 samples the top as it always has.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.constBits());
    // Reset to 0 so later uploads that assume tightly packed rows are not read with this picture's
    // row length.
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Needed because the minification filter samples mipmaps; without them the texture would be
    // incomplete.
    gl.glGenerateMipmap(GL_TEXTURE_2D);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    state->textures.insert(name_);
  }
  ~GLTexture() override {
    auto state = state_.lock();
    if (!state || !state->Current()) return;
    state->gl->glDeleteTextures(1, &name_);
    state->textures.erase(name_);
  }
  bool BelongsTo(const State& state) const { return state_.lock().get() == &state; }
  GLuint Name() const { return name_; }

 private:
  std::weak_ptr<State> state_;
  GLuint name_ = 0;
};

// The ground layers' pictures (texture unit 1, one slice each), their cells (unit 2: slice 0 the
// layers of each cell, slices 1..4 their weights at its four corners, so that a fragment reads a
// cell in five fetches) and the faces' layers (unit 3, FaceMaterialRow faces a row).
class GLGroundLayers : public GroundLayerTextures {
 public:
  // Slice 0 holds the layers, and slices 1 to 4 hold the weights at the four corners.
  static constexpr int CellSlices = 1 + 4;
  // The face texture is this wide; face i sits at column i % 4096 of row i / 4096.
  static constexpr int FaceMaterialRow = 4096;

  GLGroundLayers(const std::shared_ptr<State>& state, int count, int cellsPerSide)
      : GroundLayerTextures(count, cellsPerSide), state_(state) {
    auto& gl = *state->gl;
    gl.glGenTextures(1, &pictures_);
    gl.glGenTextures(1, &cells_);
    gl.glGenTextures(1, &faces_);
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
    // Storage only; the loop below fills every slice with grey.
    gl.glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, GroundPictureSize, GroundPictureSize, count, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    QImage grey(GroundPictureSize, GroundPictureSize, QImage::Format_RGBA8888);
    grey.fill(Qt::gray);
    // Layers count from 1 and fill slice layer - 1. Mipmaps are built only with the last one, so
    // the whole array is mipmapped once rather than count times.
    for (int layer = 1; layer <= count; ++layer) WritePicture(layer, grey, layer == count);
    gl.glActiveTexture(GL_TEXTURE2);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, cells_);
    // Example: 64 cells a side gives 64 * 64 * 4 * 5 = 81920 zero bytes, so every cell starts with
    // no layers and zero weights.
    const std::vector<uint8_t> zeros(static_cast<std::size_t>(cellsPerSide) * cellsPerSide * 4 * CellSlices);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, cellsPerSide, cellsPerSide, CellSlices, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, zeros.data());
    // Nearest sampling with clamping returns each cell's bytes exactly, with no blending between
    // neighbours and no wrap at the edges.
    Nearest(gl, GL_TEXTURE_2D_ARRAY);
    gl.glActiveTexture(GL_TEXTURE3);
    gl.glBindTexture(GL_TEXTURE_2D, faces_);
    Nearest(gl, GL_TEXTURE_2D);
    // Unit 0 is left active again, so the draw cache's texture binding on unit 0 is still right;
    // units 1 to 3 are rebound by every ground draw anyway.
    gl.glActiveTexture(GL_TEXTURE0);
    for (GLuint name : {pictures_, cells_, faces_}) state->textures.insert(name);
  }
  ~GLGroundLayers() override {
    auto state = state_.lock();
    if (!state || !state->Current()) return;
    for (GLuint name : {pictures_, cells_, faces_}) {
      state->gl->glDeleteTextures(1, &name);
      state->textures.erase(name);
    }
  }
  bool BelongsTo(const State& state) const { return state_.lock().get() == &state; }
  GLuint Pictures() const { return pictures_; }
  GLuint CellTexture() const { return cells_; }
  GLuint Faces() const { return faces_; }

  // Mipmaps made afresh for the whole array, or left for a later write to make.
  void WritePicture(int layer, const QImage& picture, bool mipmaps) {
    // The lock always succeeds here: this runs from the constructor and from
    // OnGroundPictureWritten after OwnGround has confirmed ownership.
    auto& gl = *state_.lock()->gl;
    // Stretched to the fixed square size without keeping the aspect ratio, so every slice has the
    // same size.
    QImage pixels = picture.size() == QSize(GroundPictureSize, GroundPictureSize)
                        ? picture
                        : picture.scaled(GroundPictureSize, GroundPictureSize, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
    pixels = pixels.convertToFormat(QImage::Format_RGBA8888);
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pixels.bytesPerLine() / 4));
    gl.glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer - 1, GroundPictureSize, GroundPictureSize, 1,
                       GL_RGBA, GL_UNSIGNED_BYTE, pixels.constBits());
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // When false, the mipmaps stay stale until a write with mipmaps true; the constructor passes
    // true only for its last layer.
    if (mipmaps) gl.glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    gl.glActiveTexture(GL_TEXTURE0);
  }

  // Rows row0 to row1 inclusive. Example: 64 cells a side, rows 2 to 4 give subspan(128, 192),
  // three rows of cells.
  void WriteCells(int row0, int row1) {
    auto& gl = *state_.lock()->gl;
    const auto width = static_cast<std::size_t>(CellsPerSide());
    const std::span<const GroundCell> rows = Cells().subspan(width * row0, width * (row1 - row0 + 1));
    // Four bytes per cell, refilled for each of the five slices in turn.
    std::vector<uint8_t> plane(rows.size() * 4);
    gl.glActiveTexture(GL_TEXTURE2);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, cells_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int slice = 0; slice < CellSlices; ++slice) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each cell's four bytes land in its slot of the plane.
        const auto& texel = slice == 0 ? rows[i].layers : rows[i].weights[slice - 1];
        std::copy(texel.begin(), texel.end(), plane.begin() + 4 * i);
      }
      // Only the changed rows are replaced, starting at y = row0 of each slice.
      gl.glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, row0, slice, CellsPerSide(), row1 - row0 + 1, 1, GL_RGBA,
                         GL_UNSIGNED_BYTE, plane.data());
    }
    gl.glActiveTexture(GL_TEXTURE0);
  }

  // One byte per face, laid out in rows of 4096. Example: 5000 faces give 2 rows and 8192 texels,
  // the last 3192 of them zero.
  void WriteFaces() {
    auto& gl = *state_.lock()->gl;
    const std::span<const uint8_t> materials = FaceMaterials();
    // At least one row, so an empty list still gives the sampler a 4096 by 1 texture of zeros.
    const int rows =
        std::max<int>(1, static_cast<int>((materials.size() + FaceMaterialRow - 1) / FaceMaterialRow));
    std::vector<uint8_t> texels(static_cast<std::size_t>(rows) * FaceMaterialRow);
    std::copy(materials.begin(), materials.end(), texels.begin());
    gl.glActiveTexture(GL_TEXTURE3);
    gl.glBindTexture(GL_TEXTURE_2D, faces_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // glTexImage2D reallocates the storage each time, so the texture grows or shrinks with the
    // face count.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FaceMaterialRow, rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                    texels.data());
    // Put back to 4, the alignment the other uploads set before using it.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glActiveTexture(GL_TEXTURE0);
  }

 private:
  static void Nearest(QOpenGLFunctions_3_3_Core& gl, GLenum target) {
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  std::weak_ptr<State> state_;
  GLuint pictures_ = 0, cells_ = 0, faces_ = 0;
};

// Float render states such as fog start and end are stored as their bit patterns in a uint32_t.
float FloatFromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// 0xAARRGGBB as r, g, b in 0..1.
void ColorChannels(uint32_t color, float rgb[3]) {
  // Alpha is dropped. Example: 0xFF804020 gives 128/255, 64/255 and 32/255, about 0.502, 0.251 and
  // 0.125.
  rgb[0] = ((color >> 16) & 0xFF) / 255.0f;
  rgb[1] = ((color >> 8) & 0xFF) / 255.0f;
  rgb[2] = (color & 0xFF) / 255.0f;
}

bool IsOpenGL33(const QOpenGLContext& context) {
  QSurfaceFormat format = context.format();
  // OpenGL ES is refused even at version 3.3 or above.
  return !context.isOpenGLES() && format.version() >= qMakePair(3, 3);
}

// whyNot may be null when the caller does not want the reason.
void Fail(std::string* whyNot, const std::string& reason) {
  if (whyNot) *whyNot = reason;
}

}  // namespace

// Used for both the offscreen surface and its context, so the two match.
QSurfaceFormat GLDevice::SurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  return format;
}

GLDevice::GLDevice(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Makes a hidden surface and a context owned by the State. Each failure returns null with a reason
// in whyNot.
std::unique_ptr<GLDevice> GLDevice::CreateOffscreen(uint32_t width, std::string* whyNot) {
  // Surfaces need a GUI application on its own thread; without one there is no OpenGL at all.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) {
    Fail(whyNot, "OpenGL needs a display, and the program runs without one");
    return nullptr;
  }
  if (QThread::currentThread() != app->thread()) {
    Fail(whyNot, "the OpenGL device can only be made on the main thread");
    return nullptr;
  }
  auto state = std::make_shared<State>();
  state->ownSurface = std::make_unique<QOffscreenSurface>();
  state->ownSurface->setFormat(SurfaceFormat());
  state->ownSurface->create();
  if (!state->ownSurface->isValid()) {
    Fail(whyNot, "no offscreen OpenGL surface can be made");
    return nullptr;
  }
  state->ownContext = std::make_unique<QOpenGLContext>();
  state->ownContext->setFormat(SurfaceFormat());
  if (!state->ownContext->create()) {
    Fail(whyNot, "no OpenGL 3.3 context can be made");
    return nullptr;
  }
  state->context = state->ownContext.get();
  // Raw pointers, valid while the State owns both objects, which is the State's whole life.
  state->makeCurrent = [context = state->ownContext.get(), surface = state->ownSurface.get()] {
    context->makeCurrent(surface);
  };
  return Create(std::move(state), width, whyNot);
}

// The caller keeps ownership of the context. The QPointer notices when it is destroyed, and
// makeCurrent is the caller's way to bind it.
std::unique_ptr<GLDevice> GLDevice::CreateOnContext(QOpenGLContext* context,
                                                    std::function<void()> makeCurrent, uint32_t width,
                                                    std::string* whyNot) {
  if (!context) {
    Fail(whyNot, "there is no OpenGL context");
    return nullptr;
  }
  auto state = std::make_shared<State>();
  state->context = context;
  state->makeCurrent = std::move(makeCurrent);
  return Create(std::move(state), width, whyNot);
}

// Shared final setup. Nothing after the device object is made leaks: an early return destroys the
// device, which frees what was built so far.
std::unique_ptr<GLDevice> GLDevice::Create(std::shared_ptr<State> state, uint32_t width,
                                           std::string* whyNot) {
  try {
    // Current() calls makeCurrent when the context is not already current.
    if (!state->Current()) {
      Fail(whyNot, "the OpenGL context cannot be made current");
      return nullptr;
    }
    if (!IsOpenGL33(*state->context)) {
      QSurfaceFormat format = state->context->format();
      Fail(whyNot, "OpenGL 3.3 is needed, the driver gives " + std::to_string(format.majorVersion()) + "." +
                       std::to_string(format.minorVersion()) + (state->context->isOpenGLES() ? " ES" : ""));
      return nullptr;
    }
    state->gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(state->context);
    if (!state->gl || !state->gl->initializeOpenGLFunctions()) {
      Fail(whyNot, "the OpenGL 3.3 core functions are not available");
      return nullptr;
    }
    auto& gl = *state->gl;
    // From here the device owns GL objects, so a failure below frees them with the device.
    std::unique_ptr<GLDevice> device(new GLDevice(state));
    state->params = ViewPresentParameters(width);

    std::string error;
    // A result of 0 means failure, with the reason left in `error`.
    state->program = glshaders::BuildProgram(gl, error);
    if (!state->program) {
      Fail(whyNot, error);
      return nullptr;
    }
    // Names the program lacks give -1, and GL ignores uniform calls made at location -1.
    auto uniform = [&](const char* name) { return gl.glGetUniformLocation(state->program, name); };
    state->viewLoc = uniform("view");
    state->projectionLoc = uniform("projection");
    state->texturedLoc = uniform("textured");
    state->fogEnabledLoc = uniform("fogEnabled");
    state->fogStartLoc = uniform("fogStart");
    state->fogEndLoc = uniform("fogEnd");
    state->fogColorLoc = uniform("fogColor");
    state->diffuseMapLoc = uniform("diffuseMap");
    state->groundLayersLoc = uniform("groundLayers");
    state->tilingsLoc = uniform("tilings");
    state->groundGridLoc = uniform("groundGrid");
    state->faceMaterialsLoc = uniform("faceMaterials");
    gl.glUseProgram(state->program);
    // Each sampler is tied to a fixed unit once: 0 for the diffuse texture, 1 to 3 for the ground
    // textures, matching where GLGroundLayers and DrawPrimitive bind them.
    gl.glUniform1i(state->diffuseMapLoc, 0);
    gl.glUniform1i(uniform("layerPictures"), 1);
    gl.glUniform1i(uniform("layerCells"), 2);
    gl.glUniform1i(uniform("layerOfFace"), 3);

    // Every buffer is read with the same three attributes.
    gl.glGenVertexArrays(1, &state->vao);
    // The enabled arrays are stored in the vertex array; their pointers are set by DrawPrimitive
    // once it knows the buffer and stride.
    gl.glBindVertexArray(state->vao);
    for (GLuint attribute : {glshaders::kPosition, glshaders::kColor, glshaders::kTexCoord})
      gl.glEnableVertexAttribArray(attribute);
    gl.glBindVertexArray(0);

    // The back buffer: colour without alpha, as the view's display format, and a depth buffer.
    GLsizei size = static_cast<GLsizei>(std::max<uint32_t>(width, 1));
    gl.glGenRenderbuffers(1, &state->colorBuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, state->colorBuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, size, size);
    gl.glGenRenderbuffers(1, &state->depthBuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, state->depthBuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    gl.glGenFramebuffers(1, &state->fbo);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, state->fbo);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state->colorBuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, state->depthBuffer);
    GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04X", status);
      Fail(whyNot, std::string("the back buffer cannot be made (framebuffer status ") + code + ")");
      return nullptr;
    }
    gl.glClearColor(0, 0, 0, 1);
    gl.glClearDepth(1);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Drains the error queue, so the first Present reports only errors made while drawing.
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    return device;
  } catch (const std::exception& e) {
    Fail(whyNot, e.what());
    return nullptr;
  }
}

GLDevice::~GLDevice() {
  // Skipped when Create failed before getting the functions, or when the context is gone. GL
  // ignores deleting the name 0, so a partly built device is freed correctly.
  if (!state_->gl || !state_->Current()) return;
  auto& gl = *state_->gl;
  for (GLuint name : state_->buffers) gl.glDeleteBuffers(1, &name);
  for (GLuint name : state_->textures) gl.glDeleteTextures(1, &name);
  gl.glDeleteFramebuffers(1, &state_->fbo);
  gl.glDeleteRenderbuffers(1, &state_->colorBuffer);
  gl.glDeleteRenderbuffers(1, &state_->depthBuffer);
  gl.glDeleteVertexArrays(1, &state_->vao);
  gl.glDeleteProgram(state_->program);
}

void GLDevice::MakeCurrent() {
  // Every GL-touching call starts here, so a lost context surfaces as an exception rather than as
  // GL calls on the wrong context.
  if (!state_->Current()) throw std::runtime_error("the 3D view's OpenGL context has gone");
}

void GLDevice::ForgetContextState() { state_->ForgetBindings(); }

const D3DPRESENT_PARAMETERS& GLDevice::PresentParameters() const { return state_->params; }

// Only recorded; DrawPrimitive reads it at the next draw.
void GLDevice::SetRenderState(uint32_t state, uint32_t value) { state_->renderStates[state] = value; }

void GLDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  state_->stageStates[{stage, state}] = value;
}

void GLDevice::SetTransform(uint32_t which, const D3DMATRIX& matrix) {
  // The world transform is never set; other transforms than these two are kept nowhere.
  if (which == D3DTS_VIEW) state_->view = matrix;
  // Both are read by the next draw and uploaded only when they differ bit for bit.
  if (which == D3DTS_PROJECTION) state_->projection = matrix;
}

// Lighting is switched off for everything the editor draws; the light is not emulated.
void GLDevice::SetLight(uint32_t, const D3DLIGHT8&) {}
void GLDevice::LightEnable(uint32_t, bool) {}

// The stencil value is ignored.
void GLDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t) {
  MakeCurrent();
  auto& gl = *state_->gl;
  gl.glBindFramebuffer(GL_FRAMEBUFFER, state_->fbo);
  // A scissor test or a cleared mask would limit what glClear touches, so the scissor is turned
  // off and the masks are turned back on first.
  gl.glDisable(GL_SCISSOR_TEST);
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    float rgb[3];
    ColorChannels(color, rgb);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Alpha is always 1, matching the back buffer, which has no alpha.
    gl.glClearColor(rgb[0], rgb[1], rgb[2], 1);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    gl.glDepthMask(GL_TRUE);
    gl.glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask) gl.glClear(mask);
  // The framebuffer binding and the mask and scissor switches changed, so the draw cache no longer
  // matches the context.
  state_->ForgetBindings();
}

// A frame may follow anything the view did with the context.
void GLDevice::BeginScene() { state_->ForgetBindings(); }
void GLDevice::EndScene() {}

// Throws if GL reported any error since the last drain, after draining the queue so the next frame
// starts clean.
void GLDevice::Present() {
  MakeCurrent();
  auto& gl = *state_->gl;
  // The handler, and Qt after it, find the context as before the device drew.
  gl.glBindVertexArray(0);
  state_->ForgetBindings();
  GLenum error = gl.glGetError();
  if (error != GL_NO_ERROR) {
    while (gl.glGetError() != GL_NO_ERROR) {
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", error);
    throw std::runtime_error(std::string("OpenGL reported error ") + code + " while drawing the frame");
  }
  // The handler is called only after a clean frame.
  gl.glFlush();
  if (state_->presentHandler) state_->presentHandler();
}

// Usage, format and pool are ignored; every buffer is a dynamic GL array buffer.
std::shared_ptr<VertexBuffer> GLDevice::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, uint32_t) {
  MakeCurrent();
  return std::make_shared<GLVertexBuffer>(state_, length);
}

// Uploads `count` bytes starting at `offset` from the base buffer's copy. The ownership check runs
// even when `count` is 0.
void GLDevice::OnVertexBufferWritten(VertexBuffer& buffer, uint32_t offset, uint32_t count, uint32_t) {
  auto* glBuffer = dynamic_cast<GLVertexBuffer*>(&buffer);
  if (!glBuffer || !glBuffer->BelongsTo(*state_)) {
    throw std::invalid_argument("a vertex buffer of another device was written through the OpenGL device");
  }
  if (!count) return;
  MakeCurrent();
  auto& gl = *state_->gl;
  // Binding GL_ARRAY_BUFFER leaves the attribute pointers alone, since they keep the buffer they
  // were set with.
  gl.glBindBuffer(GL_ARRAY_BUFFER, glBuffer->Name());
  gl.glBufferSubData(GL_ARRAY_BUFFER, offset, count, buffer.Bytes().data() + offset);
}

void GLDevice::SetStreamSource(uint32_t, VertexBuffer* buffer, uint32_t stride) {
  // Only one stream is kept, whatever stream number is given.
  state_->stream = buffer;
  state_->stride = stride;
}

// Every buffer holds LitVertex records (format 322); nothing else is drawn.
void GLDevice::SetVertexShader(uint32_t) {}

void GLDevice::SetTexture(uint32_t stage, Texture* texture) {
  // Stages other than 0 are ignored.
  if (stage == 0) state_->texture = texture;
}

// Draws primitiveCount triangles starting at startVertex from stream 0, setting only the GL state
// that changed since the last draw.
void GLDevice::DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) {
  if (primitiveType != D3DPT_TRIANGLELIST) {
    throw std::invalid_argument("the OpenGL device draws triangle lists only, not primitive type " +
                                std::to_string(primitiveType));
  }
  auto* buffer = dynamic_cast<GLVertexBuffer*>(state_->stream);
  if (!buffer || !buffer->BelongsTo(*state_)) {
    throw std::logic_error("DrawPrimitive without a vertex buffer of this device on stream 0");
  }
  const uint64_t stride = state_->stride;
  // Computed in 64 bits, so a huge primitive count cannot wrap around and slip past the bounds
  // check.
  const uint64_t vertices = uint64_t{primitiveCount} * 3;
  // The last vertex must fit completely. Example: startVertex 2 and 1 triangle end at vertex 4, so
  // the buffer needs 4 * stride + sizeof(LitVertex) bytes.
  if (stride < sizeof(LitVertex) ||
      (vertices && (startVertex + vertices - 1) * stride + sizeof(LitVertex) > buffer->Length())) {
    throw std::out_of_range("DrawPrimitive of " + std::to_string(primitiveCount) + " triangles from vertex " +
                            std::to_string(startVertex) + " reaches past the end of a " +
                            std::to_string(buffer->Length()) + "-byte vertex buffer (stride " +
                            std::to_string(stride) + ")");
  }
  // Returns only after the checks, so an empty draw with a bad stream or stride still throws.
  if (!vertices) return;
  auto* texture = dynamic_cast<GLTexture*>(state_->texture);
  // A null texture is allowed and draws untextured.
  if (state_->texture && (!texture || !texture->BelongsTo(*state_))) {
    throw std::invalid_argument("a texture of another device was bound to the OpenGL device");
  }

  MakeCurrent();
  auto& gl = *state_->gl;
  State& s = *state_;
  // Runs once after each ForgetBindings: binding the framebuffer, setting the viewport and
  // switches, and selecting the program, the vertex array and unit 0.
  if (!s.drawSetUp) {
    const auto size = static_cast<GLsizei>(s.params.BackBufferWidth);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    gl.glViewport(0, 0, size, size);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_STENCIL_TEST);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glUseProgram(s.program);
    gl.glBindVertexArray(s.vao);
    gl.glActiveTexture(GL_TEXTURE0);
    s.drawSetUp = true;
  }
  const int depthTest = s.RenderState(D3DRS_ZENABLE, 1) != 0;
  if (depthTest != s.depthTest) {
    if (depthTest) {
      gl.glEnable(GL_DEPTH_TEST);
      // LEQUAL lets a surface drawn again at the same depth pass the test.
      gl.glDepthFunc(GL_LEQUAL);
      gl.glDepthMask(GL_TRUE);
    } else {
      gl.glDisable(GL_DEPTH_TEST);
    }
    s.depthTest = depthTest;
  }

  State::Uniforms u{.view = s.view, .projection = s.projection};
  u.fog = s.RenderState(D3DRS_FOGENABLE, 0) != 0;
  u.fogColor = s.RenderState(D3DRS_FOGCOLOR, 0);
  // The defaults are the bit patterns of 0.0f and 1.0f, which FloatFromBits turns back into
  // floats.
  u.fogStart = s.RenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(0.0f));
  u.fogEnd = s.RenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(1.0f));
  // Stage 0 modulates texture by diffuse; disabling the stage leaves the diffuse colour.
  u.textured = texture && s.StageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE) != D3DTOP_DISABLE;
  // Null on the first draw, or after the cache was emptied, so every uniform is sent.
  const State::Uniforms* was = s.uniforms ? &*s.uniforms : nullptr;
  // Bit for bit, so every value that differs at all is uploaded.
  auto sameMatrix = [](const D3DMATRIX& a, const D3DMATRIX& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
  };
  if (!was || !sameMatrix(was->view, u.view)) gl.glUniformMatrix4fv(s.viewLoc, 1, GL_FALSE, &u.view.m[0][0]);
  if (!was || !sameMatrix(was->projection, u.projection))
    gl.glUniformMatrix4fv(s.projectionLoc, 1, GL_FALSE, &u.projection.m[0][0]);
  if (!was || was->fog != u.fog) gl.glUniform1i(s.fogEnabledLoc, u.fog);
  if (!was || was->fogColor != u.fogColor) {
    float rgb[3];
    ColorChannels(u.fogColor, rgb);
    gl.glUniform3fv(s.fogColorLoc, 1, rgb);
  }
  if (!was || was->fogStart != u.fogStart) gl.glUniform1f(s.fogStartLoc, FloatFromBits(u.fogStart));
  if (!was || was->fogEnd != u.fogEnd) gl.glUniform1f(s.fogEndLoc, FloatFromBits(u.fogEnd));
  if (!was || was->textured != u.textured) gl.glUniform1i(s.texturedLoc, u.textured);
  s.uniforms = u;

  // Binds 0 when untextured, so no stale texture stays on unit 0.
  const GLuint textureName = u.textured ? texture->Name() : 0;
  if (textureName != s.boundTexture) {
    gl.glBindTexture(GL_TEXTURE_2D, textureName);
    s.boundTexture = textureName;
  }

  // The ground's layers: set for the terrain's one draw, so set with it every time.
  auto* ground = dynamic_cast<GLGroundLayers*>(s.ground);
  // Layers that belong to another device, or no layers at all, give 0, which turns ground blending
  // off in the shader.
  const int layerCount = ground && ground->BelongsTo(s) ? ground->Count() : 0;
  // Sent on every draw, so a later draw without layers turns the blending back off.
  gl.glUniform1i(s.groundLayersLoc, layerCount);
  if (layerCount) {
    // Sends no more tilings than there are layers or given values. Example: 3 tilings for 4 layers
    // sends 3.
    gl.glUniform1fv(s.tilingsLoc,
                    static_cast<GLsizei>(std::min<std::size_t>(s.groundTilings.size(), layerCount)),
                    s.groundTilings.data());
    gl.glUniform1f(s.groundGridLoc, static_cast<float>(s.groundGrid));
    gl.glUniform1i(s.faceMaterialsLoc, s.groundFaces);
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, ground->Pictures());
    gl.glActiveTexture(GL_TEXTURE2);
    gl.glBindTexture(GL_TEXTURE_2D_ARRAY, ground->CellTexture());
    gl.glActiveTexture(GL_TEXTURE3);
    gl.glBindTexture(GL_TEXTURE_2D, ground->Faces());
    gl.glActiveTexture(GL_TEXTURE0);
  }

  // The pointers are reset only when the buffer or stride changes; the vertex array keeps them
  // between draws.
  if (buffer->Name() != s.attributeBuffer || stride != s.attributeStride) {
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer->Name());
    const auto stridei = static_cast<GLsizei>(stride);
    gl.glVertexAttribPointer(glshaders::kPosition, 3, GL_FLOAT, GL_FALSE, stridei,
                             reinterpret_cast<const void*>(offsetof(LitVertex, x)));
    // The colour's bytes lie B, G, R, A in memory; GL_BGRA hands them to the shader as r, g, b, a.
    gl.glVertexAttribPointer(glshaders::kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stridei,
                             reinterpret_cast<const void*>(offsetof(LitVertex, color)));
    gl.glVertexAttribPointer(glshaders::kTexCoord, 2, GL_FLOAT, GL_FALSE, stridei,
                             reinterpret_cast<const void*>(offsetof(LitVertex, tu)));
    s.attributeBuffer = buffer->Name();
    s.attributeStride = static_cast<uint32_t>(stride);
  }
  // startVertex is passed as the first index, so the pointers themselves always start at the start
  // of the buffer.
  gl.glDrawArrays(GL_TRIANGLES, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertices));
}

std::shared_ptr<Texture> GLDevice::CreateTexture(const TexturePicture& picture) {
  MakeCurrent();
  // The picture's path is kept in the texture, along with its size before any scaling.
  return std::make_shared<GLTexture>(state_, picture.path, picture.image);
}

std::shared_ptr<GroundLayerTextures> GLDevice::CreateGroundLayers(int count, int cellsPerSide) {
  // Returns null for a count or side below 1 rather than making empty GL textures.
  if (count < 1 || cellsPerSide < 1) return nullptr;
  MakeCurrent();
  return std::make_shared<GLGroundLayers>(state_, count, cellsPerSide);
}

namespace {
// Throws unless the layers are GLGroundLayers made by this device, and it is still alive.
GLGroundLayers& OwnGround(GroundLayerTextures& layers, const State& state) {
  auto* ground = dynamic_cast<GLGroundLayers*>(&layers);
  if (!ground || !ground->BelongsTo(state)) {
    throw std::invalid_argument("ground layers of another device were written on the OpenGL device");
  }
  return *ground;
}
}  // namespace

void GLDevice::OnGroundPictureWritten(GroundLayerTextures& layers, int layer, const QImage& picture) {
  GLGroundLayers& ground = OwnGround(layers, *state_);
  MakeCurrent();
  // The ownership check above runs before this return, so foreign layers throw even with a null
  // picture.
  if (picture.isNull()) return;  // stays grey
  ground.WritePicture(layer, picture, true);
}

void GLDevice::OnGroundCellsWritten(GroundLayerTextures& layers, int row0, int row1) {
  GLGroundLayers& ground = OwnGround(layers, *state_);
  MakeCurrent();
  // Rows row0 to row1 inclusive are uploaded from the layers' own cell data.
  ground.WriteCells(row0, row1);
}

void GLDevice::OnGroundFaceMaterialsWritten(GroundLayerTextures& layers) {
  GLGroundLayers& ground = OwnGround(layers, *state_);
  MakeCurrent();
  ground.WriteFaces();
}

// Not owned; it stays in use for every draw until it is replaced. The tilings are copied.
void GLDevice::SetGroundLayers(GroundLayerTextures* layers, const std::vector<float>& tilings, int gridSize,
                               bool faceMaterials) {
  state_->ground = layers;
  state_->groundTilings = tilings;
  state_->groundGrid = gridSize;
  state_->groundFaces = faceMaterials;
}

QImage GLDevice::ReadPixels() {
  MakeCurrent();
  // Binding the read framebuffer changes context state.
  state_->ForgetBindings();
  auto& gl = *state_->gl;
  const int size = static_cast<int>(std::max<uint32_t>(state_->params.BackBufferWidth, 1));
  QImage image(size, size, QImage::Format_RGBA8888);
  gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, state_->fbo);
  gl.glReadBuffer(GL_COLOR_ATTACHMENT0);
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The row length follows the image's bytesPerLine, so rows land at QImage's own stride.
  gl.glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(image.bytesPerLine() / 4));
  gl.glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // GL's rows run bottom-up.
  return image.mirrored();
}

// The GL name of the device's framebuffer, for code that reads from it or blits it.
unsigned GLDevice::Framebuffer() const { return state_->fbo; }

void GLDevice::SetPresentHandler(std::function<void()> handler) {
  // Called by Present after each frame that reported no GL error.
  state_->presentHandler = std::move(handler);
}
