// The windows that open from the main window: the Terrain Builder, the Lights window, the project
// wizard and the help windows. They are made once the editor has started and are kept for the
// run; the main window's menus and buttons lead to them. Also what the builder and the wizard ask
// of the editor, and the light drags of the 3D view.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>

#include "app/MainWindowAccess.h"
#include "builder/ui/BuilderWindowHost.h"
#include "platform/D3DTypes.h"
#include "project/ui/WizardHost.h"

class Editor;
class FrmLights;
class FrmNew;
class FrmTerrainBuilder;
class HelpWindows;
class LightDrag;

class ToolWindows : public BuilderWindowHost, public WizardHost {
 public:
  ToolWindows(MainWindowAccess& window, Editor& editor);
  ~ToolWindows() override;
  ToolWindows(const ToolWindows&) = delete;
  ToolWindows& operator=(const ToolWindows&) = delete;

  FrmTerrainBuilder& Builder() const { return *builder_; }
  FrmLights& Lights() const { return *lights_; }
  FrmNew& Wizard() const { return *wizard_; }
  HelpWindows& Help() const { return *help_; }

  // Shows the Lights window beside the main window.
  void ShowLights();
  // The Terrain Builder with its own canvas ("New Terrain"), or with `picture` (the minimap).
  void ShowBuilder();
  void ShowBuilder(const QImage& picture);
  void ShowWizard();
  // The left button in the 3D view at (x, y): while the Lights window is open with a point light
  // chosen, a press puts that light above the ground under the mouse, moves drag it (the
  // shadows follow) and the release ends the drag as one undo step. Press returns whether a
  // drag started.
  bool PressLight(float x, float y);
  void DragLight(float x, float y);
  void ReleaseLight();

  // BuilderWindowHost: strokes become changes of the open project.
  bool CommitCanvas(const QImage& canvas) override;
  bool SaveCanvasAs(const QImage& canvas, const std::string& path) override;

  // WizardHost: projects open through the editor; "Exit QORV" ends as "&Exit" does.
  bool MaySetAsideChanges() override;
  bool OpenProject(const std::string& path) override;
  void EndProcess() override;

 private:
  void Connect();
  std::optional<D3DVECTOR> GroundAt(float x, float y) const;

  MainWindowAccess& window_;
  Editor& editor_;
  std::unique_ptr<FrmTerrainBuilder> builder_;
  std::unique_ptr<FrmLights> lights_;
  std::unique_ptr<LightDrag> lightDrag_;
  bool lightsPlaced_ = false;  // the Lights window was put beside the main window
  std::unique_ptr<FrmNew> wizard_;
  std::unique_ptr<HelpWindows> help_;
};
