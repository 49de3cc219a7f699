// What the project commands need from the editor: the wizard, and where Save writes the
// heightmap. The editor implements it.
#pragma once

#include <optional>
#include <string>

class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
  // The stored path Save writes the document's heightmap to: empty when its file holds it
  // already; nothing when the user cancelled choosing one (the save does not happen).
  virtual std::optional<std::string> HeightmapFileForSave() = 0;
};
