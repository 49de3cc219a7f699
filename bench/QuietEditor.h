// The editor without a window, for benchmarks of what it runs on its worker: no view, no keys,
// nothing shown, its per-user files and program folder in the project benchmarks' folder, which
// holds an empty default project on a hilly terrain.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ProjectBenchFolder.h"
#include "app/document/Editor.h"
#include "app/view/EditorView.h"
#include "support/ScriptedDialogs.h"

class QuietView : public EditorView {
 public:
  void SetLoadingText(const std::string&) override {}
  void ShowMinimap(const QImage&) override {}
  GraphicsDevice* CreateDevice() override { return nullptr; }
  bool MovementAllowed() const override { return false; }
  int SpeedSliderValue() const override { return 0; }
  void SetSpeedSliderValue(int) override {}
  void EscapePressed() override {}
  const KeyState& HeldKeys() const override { return keys_; }
  bool PresentsFrames(const GraphicsDevice*) const override { return false; }
  void ShowWizard() override {}
  std::optional<std::string> ImportModel(const std::string&) override { return std::nullopt; }
  void ShowCursor() override {}
  void LoopEnded() override {}

 private:
  KeyState keys_{};
};

// Sets an environment variable for the lifetime of the object.
class UserFolder {
 public:
  UserFolder(const char* name, const std::filesystem::path& path) : name_(name) {
    std::filesystem::create_directories(path);
    setenv(name, path.c_str(), 1);
  }
  ~UserFolder() { unsetenv(name_); }

 private:
  const char* name_;
};

// The folders and the view an editor needs, and the editor, started; `editor` may be reset to
// time its close.
struct QuietEditor {
  explicit QuietEditor(const ProjectBenchFolder& folder)
      : home(folder),
        config("XDG_CONFIG_HOME", folder.Path() / "config"),
        data("XDG_DATA_HOME", folder.Path() / "data") {
    std::ofstream(folder.Path() / "default.qorv", std::ios::binary)
        << "\"m\",\"\\hills.hmp\",\"\\blood ground.bmp\"\r\n";
    editor = std::make_unique<Editor>(view, dialogs);
    editor->Start({});  // no 3D view
  }

  ProjectBenchFolder::HomeOverride home;
  UserFolder config, data;
  QuietView view;
  ScriptedDialogs dialogs;
  std::unique_ptr<Editor> editor;
};
