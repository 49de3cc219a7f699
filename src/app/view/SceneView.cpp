#include "app/view/SceneView.h"

#include "app/document/Editor.h"
#include "app/tools/ToolBox.h"
#include "app/view/EditorView.h"
#include "engine/DeviceSetup.h"
#include "engine/FrameRender.h"
#include "platform/Dialogs.h"
#include "project/Scene.h"
#include "render/SceneRenderer.h"
#include "terrain/ELandScape.h"

SceneView::SceneView(EditorView& view, Editor& editor, const ToolBox& tools, Dialogs& dialogs,
                     bool manualFrames)
    : view_(view),
      editor_(editor),
      tools_(tools),
      dialogs_(dialogs),
      loop_({.frame = [this] { return FrameLoopStep(); },
             .showCursor = [this] { view_.ShowCursor(); },
             .exitRequested = [this] { view_.LoopEnded(); },
             // Pictures still being read change what the next frames show.
             // Pictures still being read, and an export mesh being built, change what the next
             // frames show.
             .still = [this] {
               return !flying_ && !(renderer_ && renderer_->ReadingPictures()) &&
                      !(exportMeshShown_ && exportMesh_.Building());
             }}) {
  loop_.SetManual(manualFrames);
}

SceneView::~SceneView() { loop_.End(); }

void SceneView::MakeDevice(EngineHost& host, CameraState& camera) {
  device_ = InitEngine(host, camera);
  if (device_) renderer_ = std::make_unique<SceneRenderer>(*device_);
  if (renderer_) renderer_->ShowExportMaterials(exportMaterials_);
}

void SceneView::ReleaseDevice() {
  loop_.Pause();
  // The device's buffers and textures go with the renderer when the program ends.
  device_ = nullptr;
}

bool SceneView::FrameLoopStep() {
  Scene& scene = editor_.CurrentScene();
  try {
    PollInput(view_.HeldKeys(), scene.Camera, view_);
    // While the middle button is held the camera keys may move the view every frame.
    flying_ = view_.MovementAllowed();
    MoveCamera(scene.Camera, scene.Camera.MoveForward, scene.Camera.MoveSide);
    if (!device_) return false;
    RenderFrame(*device_, scene.Camera, [&](GraphicsDevice& device) {
      renderer_->Render(scene, &editor_.ShownGround());
      if (exportMeshShown_) {
        exportMesh_.Follow(*scene.Landscape, editor_.ShownGround());
        exportMesh_.Draw(device);
      }
      DrawToolOverlay(device);
    });
  } catch (const std::exception& e) {
    // A failing frame would fail again at once: pause and say so.
    loop_.Pause();
    emit framesPaused();
    dialogs_.MessageBox(std::string("Drawing the 3D view failed: ") + e.what() +
                            "\n\nThe view is paused; press Go to try again.",
                        Editor::AppTitle);
    return false;
  }
  return view_.PresentsFrames(device_);
}

void SceneView::DrawToolOverlay(GraphicsDevice& device) {
  if (const std::optional<ToolOverlay> overlay = tools_.Overlay())
    ring_.Draw(device, editor_.CurrentScene().Landscape->Mesh(), overlay->centre, overlay->radius);
}

void SceneView::ShowExportMesh(bool on, const CleanGroundSettings& settings) {
  exportMeshShown_ = on;
  exportMesh_.SetSettings(settings);
  loop_.RequestFrame();
}

void SceneView::ShowExportMaterials(bool on) {
  exportMaterials_ = on;
  if (renderer_) renderer_->ShowExportMaterials(on);
}
