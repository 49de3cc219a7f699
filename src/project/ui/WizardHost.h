// What the project wizard needs from the editor: the question about unsaved changes, opening
// the project it made or chose, and the end of the program.
#pragma once

#include <string>

class WizardHost {
 public:
  virtual ~WizardHost() = default;
  // Asks about unsaved changes; false when the user keeps the open project. Changes the user
  // discards go only once OpenProject has a project to open: a cancel on the way keeps them.
  virtual bool MaySetAsideChanges() = 0;
  // Opens `path` (empty: asks for a project) without asking about unsaved changes again. True
  // when a project was loaded; a failure was shown to the user.
  virtual bool OpenProject(const std::string& path) = 0;
  // "Exit QORV": ends the program as the main window's "&Exit" does.
  virtual void EndProcess() = 0;
};
