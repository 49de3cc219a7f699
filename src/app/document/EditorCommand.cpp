#include "app/document/EditorCommand.h"

#include <exception>

void EditorCommand::redo() { Run(&EditorCommand::Do); }

void EditorCommand::undo() { Run(&EditorCommand::Undo); }

void EditorCommand::Run(void (EditorCommand::*step)()) {
  outcome_.failed = false;
  if (skipNext_) {
    skipNext_ = false;
    doneOnce_ = true;
    return;
  }
  try {
    (this->*step)();
    doneOnce_ = true;
  } catch (const std::exception& e) {
    outcome_.message = e.what();
    outcome_.failed = true;
    // A change that could not be made the first time never enters the history.
    if (!doneOnce_) setObsolete(true);
  }
}
