/*
 * Answers the Scatter window's host calls from the editor. Listing, weights, removal and the
 * on/off state go to the editor's scatter tool, adding a model goes through the editor's own list
 * and ask methods, and the project's models are read from the current scene. Switched updates the
 * tool before it calls the callback.
 */
#include "app/ScatterWindowLink.h"

#include <set>

#include "app/editor/Editor.h"
#include "app/editor/ScatterEditing.h"
#include "project/Scene.h"

ScatterWindowLink::ScatterWindowLink(Editor& editor, std::function<void()> switched)
    : editor_(editor), switched_(std::move(switched)) {}

ScatterSettings& ScatterWindowLink::Settings() { return editor_.Scatter().Settings(); }

std::vector<ScatterWindowHost::Listed> ScatterWindowLink::ListedModels() const {
  std::vector<Listed> listed;
  for (const ScatterModel& model : editor_.Scatter().Models()) {
    const std::string& name = model.read->file.Name;
    // An entry reads "<name>  <path>" with two spaces between them, or the path alone when the
    // file has no name.
    listed.push_back({name.empty() ? model.path : name + "  " + model.path, model.weight});
  }
  return listed;
}

std::vector<std::string> ScatterWindowLink::ProjectModels() const {
  // The set drops repeated paths while the vector keeps first-seen order; placeholders are
  // skipped, and the list is empty before start-up.
  std::set<std::string> seen;
  std::vector<std::string> paths;
  if (!editor_.Started()) return paths;
  for (const auto& object : editor_.CurrentScene().Objects) {
    if (!object->IsPlaceholder() && seen.insert(object->ModelPath()).second)
      paths.push_back(object->ModelPath());
  }
  return paths;
}

bool ScatterWindowLink::ListModel(const std::string& path) { return editor_.ListScatterModel(path); }

bool ScatterWindowLink::AskAndListModel() { return editor_.AskScatterModel(); }

void ScatterWindowLink::RemoveModel(std::size_t index) { editor_.Scatter().RemoveModel(index); }

void ScatterWindowLink::SetWeight(std::size_t index, double weight) {
  editor_.Scatter().SetWeight(index, weight);
}

void ScatterWindowLink::Switched(bool on) {
  editor_.Scatter().SetOn(on);
  switched_();
}
