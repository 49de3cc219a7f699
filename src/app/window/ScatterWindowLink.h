// The Scatter window's view of the editor: the scatter tool's list and brush, the project's
// models, and the editor's way of asking for a model.
#pragma once

#include "project/ui/ScatterWindowHost.h"

class Dialogs;
class Editor;
class ToolBox;

class ScatterWindowLink : public ScatterWindowHost {
 public:
  // `dialogs` say why a model was not listed.
  ScatterWindowLink(Editor& editor, ToolBox& tools, Dialogs& dialogs);

  ScatterSettings& Settings() override;
  std::vector<Listed> ListedModels() const override;
  std::vector<std::string> ProjectModels() const override;
  bool ListModel(const std::string& path) override;
  bool AskAndListModel() override;
  void RemoveModel(std::size_t index) override;
  void SetWeight(std::size_t index, double weight) override;
  void Switched(bool on) override;

 private:
  Editor& editor_;
  ToolBox& tools_;
  Dialogs& dialogs_;
};
