// The Scatter window's view of the editor: the scatter tool's list and brush, the project's
// models, and the editor's dialogs for adding a model.
#pragma once

#include <functional>

#include "project/ui/ScatterWindowHost.h"

class Editor;

class ScatterWindowLink : public ScatterWindowHost {
 public:
  // `switched` is told when the window opened or closed, after the tool followed.
  ScatterWindowLink(Editor& editor, std::function<void()> switched);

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
  std::function<void()> switched_;
};
