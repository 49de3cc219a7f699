/*
 * Gives the Scatter window the scatter tool's model list and settings and the models the open
 * project uses. It lists new models through the tool and reports file errors in a message box
 * titled "Scatter Objects", and it switches the tool on or off as the window asks.
 */
#include "app/window/ScatterWindowLink.h"

#include <set>

#include "app/document/Editor.h"
#include "app/tools/ScatterTool.h"
#include "app/tools/ToolBox.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "project/Scene.h"

namespace {
constexpr const char* ScatterTitle = "Scatter Objects";
}

ScatterWindowLink::ScatterWindowLink(Editor& editor, ToolBox& tools, Dialogs& dialogs)
    : editor_(editor), tools_(tools), dialogs_(dialogs) {}

ScatterSettings& ScatterWindowLink::Settings() { return tools_.Scatter().Settings(); }

std::vector<ScatterWindowHost::Listed> ScatterWindowLink::ListedModels() const {
  std::vector<Listed> listed;
  for (const ScatterModel& model : tools_.Scatter().Models()) {
    // A model with a name shows as the name, two blanks and the path. A model without a name shows
    // as the path alone.
    const std::string& name = model.read->file.Name;
    listed.push_back({name.empty() ? model.path : name + "  " + model.path, model.weight});
  }
  return listed;
}

std::vector<std::string> ScatterWindowLink::ProjectModels() const {
  std::set<std::string> seen;
  std::vector<std::string> paths;
  // Before the editor has started there is no scene to read, so nothing is offered.
  if (!editor_.Started()) return paths;
  for (const auto& object : editor_.CurrentScene().Objects) {
    // Placeholders are skipped. The set keeps each path once, in the order the objects first use
    // it.
    if (!object->IsPlaceholder() && seen.insert(object->ModelPath()).second)
      paths.push_back(object->ModelPath());
  }
  return paths;
}

bool ScatterWindowLink::ListModel(const std::string& path) {
  try {
    tools_.Scatter().AddModel(path);
    return true;
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string(e.what()) + "\n\nThe model was not listed for scattering.", ScatterTitle);
    return false;
  }
}

bool ScatterWindowLink::AskAndListModel() {
  // While the editor is busy no file is asked for. A cancelled file dialog gives no path and so
  // returns false.
  if (editor_.Busy()) return false;
  const std::optional<std::string> path = editor_.AskModelFile(ScatterTitle);
  // The chosen path is turned into its stored form before it is listed.
  return path && ListModel(StoredPathFor(*path));
}

void ScatterWindowLink::RemoveModel(std::size_t index) { tools_.Scatter().RemoveModel(index); }

void ScatterWindowLink::SetWeight(std::size_t index, double weight) {
  tools_.Scatter().SetWeight(index, weight);
}

void ScatterWindowLink::Switched(bool on) { tools_.Switch(tools_.Scatter(), on); }
