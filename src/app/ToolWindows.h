// The windows that open from the main window: the Terrain Builder, the project wizard and the
// help windows. They are made once the scene and its commands exist and are kept for the run;
// the main window's menus, buttons and signals lead to them. Also what the builder and the
// wizard ask of the main window.
#pragma once

#include <memory>
#include <string>

#include "builder/TerrainBuilderHost.h"
#include "project/WizardHost.h"

class FrmMain;
class FrmNew;
class FrmTerrainBuilder;
class HelpWindows;
class ProjectCommands;

class ToolWindows : public TerrainBuilderHost, public WizardHost {
 public:
  ToolWindows(FrmMain& window, ProjectCommands& commands);
  ~ToolWindows() override;
  ToolWindows(const ToolWindows&) = delete;
  ToolWindows& operator=(const ToolWindows&) = delete;

  FrmTerrainBuilder& Builder() const { return *builder_; }
  FrmNew& Wizard() const { return *wizard_; }
  HelpWindows& Help() const { return *help_; }

  // TerrainBuilderHost: the project and terrain of the scene open right now.
  std::string ProjectHeightFile() const override;
  void SetProjectHeightFile(const std::string& stored) override;
  ELandScape& Landscape() override;

  // WizardHost: "Exit QORV" ends the program as the main window's "&Exit" does.
  void EndProcess() override;

 private:
  void Connect();

  FrmMain& window_;
  std::unique_ptr<FrmTerrainBuilder> builder_;
  std::unique_ptr<FrmNew> wizard_;
  std::unique_ptr<HelpWindows> help_;
};
