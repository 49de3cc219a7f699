// The 3D view of the open document: the graphics device and the renderer drawing the scene, the
// frame loop, the camera keys polled every frame, and the overlay of the tool in use (a brush's
// ring). The document holds no device; the window (or a test's fake) shows what this draws.
#pragma once

#include <QObject>
#include <memory>

#include "app/view/MainLoop.h"
#include "render/BrushRing.h"
#include "render/ExportMeshOverlay.h"

class Dialogs;
class Editor;
class EditorView;
class EngineHost;
class GraphicsDevice;
class SceneRenderer;
class ToolBox;
struct CameraState;

class SceneView : public QObject {
  Q_OBJECT

 public:
  // `view` is the window the frames show in, `editor` the document drawn, `tools` the view's
  // tools whose overlay it draws, `dialogs` say that a frame failed; all outlive the view. With
  // `manualFrames` frames run only when a test steps the loop.
  SceneView(EditorView& view, Editor& editor, const ToolBox& tools, Dialogs& dialogs, bool manualFrames);
  ~SceneView() override;

  // The editor's start-up hands it `host` (whose texts go to the banner): makes the device and
  // prepares it and `camera`. Without a device the editor works without a 3D view.
  void MakeDevice(EngineHost& host, CameraState& camera);
  // The device drawing the 3D view; null without a view and after ReleaseDevice.
  GraphicsDevice* Device() const { return device_; }
  void ReleaseDevice();
  MainLoop& Loop() { return loop_; }
  // One frame of the loop; true when the view will report it presented.
  bool FrameLoopStep();
  // The view switch "Show Export Materials": the ground drawn in the material each triangle
  // exports with.
  void ShowExportMaterials(bool on);
  // The view switch "Show Export Mesh": the edges of the clean ground Export Level would write
  // with `settings`, following every change of the ground (built on a thread of its own).
  void ShowExportMesh(bool on, const CleanGroundSettings& settings);
  const ExportMeshOverlay& ExportMesh() const { return exportMesh_; }
  // The renderer drawing the scene; null without a device.
  const SceneRenderer* Renderer() const { return renderer_.get(); }

 signals:
  // A frame failed and the loop paused: the view offers "Go".
  void framesPaused();

 private:
  void DrawToolOverlay(GraphicsDevice& device);

  EditorView& view_;
  Editor& editor_;
  const ToolBox& tools_;
  Dialogs& dialogs_;
  MainLoop loop_;
  GraphicsDevice* device_ = nullptr;
  bool flying_ = false;                      // the camera keys were live in the last frame
  std::unique_ptr<SceneRenderer> renderer_;  // draws the scene on the device
  BrushRing ring_;
  bool exportMaterials_ = false;
  ExportMeshOverlay exportMesh_;
  bool exportMeshShown_ = false;
};
