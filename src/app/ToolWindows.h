// The windows that open from the main window: the Terrain Builder, the project wizard and the
// help windows. They are made once the editor has started and are kept for the run; the main
// window's menus, buttons and signals lead to them. Also what the builder and the wizard ask of
// the editor.
#pragma once

#include <memory>
#include <string>

#include "builder/ui/BuilderWindowHost.h"
#include "project/ui/WizardHost.h"

class Editor;
class FrmMain;
class FrmNew;
class FrmTerrainBuilder;
class HelpWindows;

class ToolWindows : public BuilderWindowHost, public WizardHost {
 public:
  ToolWindows(FrmMain& window, Editor& editor);
  ~ToolWindows() override;
  ToolWindows(const ToolWindows&) = delete;
  ToolWindows& operator=(const ToolWindows&) = delete;

  FrmTerrainBuilder& Builder() const { return *builder_; }
  FrmNew& Wizard() const { return *wizard_; }
  HelpWindows& Help() const { return *help_; }

  // BuilderWindowHost: strokes become changes of the open project.
  bool CommitCanvas(const QImage& canvas) override;
  void HeightmapSavedAs(const std::string& stored) override;

  // WizardHost: projects open through the editor; "Exit QORV" ends as "&Exit" does.
  bool MaySetAsideChanges() override;
  bool OpenProject(const std::string& path) override;
  void EndProcess() override;

 private:
  void Connect();

  FrmMain& window_;
  Editor& editor_;
  std::unique_ptr<FrmTerrainBuilder> builder_;
  std::unique_ptr<FrmNew> wizard_;
  std::unique_ptr<HelpWindows> help_;
};
