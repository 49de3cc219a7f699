// What the document needs from the window that shows it: the status banner (also start-up's),
// the 3D view's device made at start-up, the minimap, the project wizard and the import window. FrmMain
// implements it; tests use a fake.
#pragma once

#include <optional>
#include <string>

#include "engine/EngineHost.h"
class QImage;

class DocumentView : public EngineHost {
 public:
  // Shows the document's heightmap in the minimap, top-left aligned.
  virtual void ShowMinimap(const QImage& picture) = 0;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
  // Turns the model `source` of another format into one of ours (the import window): the written
  // model's full path, or nothing when the user cancelled or the problem was shown.
  virtual std::optional<std::string> ImportModel(const std::string& source) = 0;
};
