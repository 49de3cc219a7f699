// The editor's side of scattering: the models the Scatter window lists, asked for and refused
// as Add Object asks for and refuses them.
#include "app/editor/Editor.h"
#include "app/editor/ScatterEditing.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"

namespace {
constexpr const char* ScatterTitle = "Scatter Objects";
}

bool Editor::ListScatterModel(const std::string& stored) {
  try {
    scatter_->AddModel(stored);
    return true;
  } catch (const FileError& e) {
    dialogs_.MessageBox(std::string(e.what()) + "\n\nThe model was not listed for scattering.", ScatterTitle);
    return false;
  }
}

bool Editor::AskScatterModel() {
  if (Busy()) return false;
  const std::optional<std::string> path = AskModelFile(ScatterTitle);
  return path && ListScatterModel(StoredPathFor(*path));
}
