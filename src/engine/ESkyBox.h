// A textured box around the camera (a ceiling and four walls, ten triangles from one vertex
// buffer) that moves with the camera's pivot. Part of the engine's class set; the editor's own
// frame does not draw one.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/CameraState.h"
#include "platform/GraphicsDevice.h"

class ESkyBox {
 public:
  static constexpr int VertexCount = 30;

  // The box follows `camera.CamPos`; both the device and the camera outlive the box.
  ESkyBox(GraphicsDevice& device, const CameraState& camera) : device_(device), camera_(camera) {}

  // Loads the texture from FPath (a FileError when it cannot be read) and builds the buffer.
  void Init(const std::string& FPath);
  // Draws the box with the current device state. Requires Init.
  void Render();
  // Moves the box by the camera's movement since the previous Update (from the origin the first
  // time) and uploads it again. Requires Init.
  void Update();

  const std::array<LitVertex, VertexCount>& Vertices() const { return vertices_; }

 private:
  void Upload();
  void RequireInit(const char* operation) const;

  GraphicsDevice& device_;
  const CameraState& camera_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<VertexBuffer> buffer_;
  std::array<LitVertex, VertexCount> vertices_{};
  D3DVECTOR lastCamPos_{};
};
