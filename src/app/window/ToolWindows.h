// The windows that open from the main window: the Terrain Builder, the Lights window, the Sculpt
// window, the project wizard and the help windows. They are made once the editor has started and
// are kept for the run; the main window's menus and buttons lead to them. Also what the builder
// and the wizard ask of the editor.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/LightTool.h"
#include "app/window/MainWindowAccess.h"
#include "brushes/ui/PaintWindowHost.h"
#include "brushes/ui/SculptWindowHost.h"
#include "builder/ui/BuilderWindowHost.h"
#include "project/ui/WizardHost.h"

class Editor;
class FrmLights;
class FrmNew;
class FrmPaint;
class FrmScatter;
class ScatterWindowLink;
class FrmSculpt;
class FrmTerrainBuilder;
class HelpWindows;
class ToolBox;

class ToolWindows : public BuilderWindowHost,
                    public WizardHost,
                    public PaintWindowHost,
                    public SculptWindowHost,
                    public LightChoice {
 public:
  // The tool windows switch the tools of `tools` (each claims the view's left button while its
  // window is open).
  ToolWindows(MainWindowAccess& window, Editor& editor, ToolBox& tools);
  ~ToolWindows() override;
  ToolWindows(const ToolWindows&) = delete;
  ToolWindows& operator=(const ToolWindows&) = delete;

  FrmTerrainBuilder& Builder() const { return *builder_; }
  FrmLights& Lights() const { return *lights_; }
  FrmSculpt& Sculpt() const { return *sculpt_; }
  FrmScatter& Scatter() const { return *scatter_; }
  FrmPaint& Paint() const { return *paint_; }
  FrmNew& Wizard() const { return *wizard_; }
  HelpWindows& Help() const { return *help_; }

  // Shows the Lights window beside the main window (closing the Sculpt window).
  void ShowLights();
  // Shows the Sculpt window beside the main window (closing the Lights window): the sculpt tool
  // is on while it is open.
  void ShowSculpt();
  // Shows the Scatter window beside the main window (closing the other tool windows that claim
  // the left button): the scatter tool is on while it is open.
  void ShowScatter();
  // Shows the Paint window likewise: the paint tool is on while it is open.
  void ShowPaint();
  // The Terrain Builder with its own canvas ("New Terrain"), or with `picture` (the minimap).
  void ShowBuilder();
  void ShowBuilder(const QImage& picture);
  void ShowWizard();
  // While long work runs the windows that change the document take no input.
  void SetEnabled(bool enabled);
  // BuilderWindowHost: strokes become changes of the open project.
  bool CommitCanvas(const QImage& canvas) override;
  bool SaveCanvasAs(const QImage& canvas, const std::string& path) override;

  // WizardHost: projects open through the editor; "Exit QORV" ends as "&Exit" does.
  bool MaySetAsideChanges() override;
  bool OpenProject(const std::string& path) override;
  void EndProcess() override;

  // PaintWindowHost: the document's ground layers, changed through the editor's history.
  const GroundLayers& Layers() const override;
  bool ChangeLayers(GroundLayers after, const QString& text) override;
  void PreviewLayers(GroundLayers layers) override;
  void EndPreview() override;
  std::string TerrainPicture() const override;
  int ChosenLayer() const override;
  void ChooseLayer(int layer) override;
  bool TerrainHeights(FillGround& ground) const override;
  void PaintSwitched(bool on) override;
  // SculptWindowHost.
  void SculptSwitched(bool on) override;
  // LightChoice: the Lights window's light while it is open.
  int ChosenLight() const override;
  float PlacementHeight() const override;
  // Shows the state of the tool in the window that holds it (its brush after a key, its light
  // after a drag).
  void ShowToolState(const ViewTool& tool);

 private:
  void Connect();
  // Puts `tool` beside the main window's right edge the first time, kept on its screen.
  void PlaceBeside(QWidget& tool, bool& placed);
  // Shows `tool` beside the main window and hides the other windows whose tool takes the left
  // button in the 3D view: one of them is open at a time.
  void ShowClaimingTool(QWidget& tool, bool& placed);

  MainWindowAccess& window_;
  Editor& editor_;
  ToolBox& toolBox_;
  std::unique_ptr<FrmTerrainBuilder> builder_;
  std::unique_ptr<FrmLights> lights_;
  bool lightsPlaced_ = false;  // the Lights window was put beside the main window
  std::unique_ptr<FrmSculpt> sculpt_;
  bool sculptPlaced_ = false;
  std::unique_ptr<ScatterWindowLink> scatterLink_;
  std::unique_ptr<FrmScatter> scatter_;
  bool scatterPlaced_ = false;
  std::unique_ptr<FrmPaint> paint_;
  bool paintPlaced_ = false;
  std::unique_ptr<FrmNew> wizard_;
  std::unique_ptr<HelpWindows> help_;
};
