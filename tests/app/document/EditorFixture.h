// The editor without a window: a view that only counts what it is asked, the recording device,
// scripted dialogs, and a program folder and per-user folders of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/document/Editor.h"
#include "app/tools/ToolBox.h"
#include "app/view/EditorView.h"
#include "app/view/SceneView.h"
#include "builder/LevelPicture.h"
#include "platform/RecordingDevice.h"
#include "project/ProjectFile.h"
#include "project/ProjectFixture.h"
#include "project/Scene.h"
#include "support/ScriptedDialogs.h"

// Opens as the user does, then waits for the load, which runs on a worker: true when the
// project was loaded.
inline bool OpenNow(Editor& editor, const std::string& path = "", bool askAboutChanges = true) {
  return editor.OpenProject(path, askAboutChanges) && editor.WaitForWork();
}

// `heightmap` with a square of `side` pixels at (x, y) set to `level`: the canvas the Terrain
// Builder holds after one stroke.
inline QImage PaintedSquare(const QImage& heightmap, int x, int y, int side, int level) {
  LevelPicture canvas(81, 81);
  canvas.SetPicture(heightmap);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) canvas.SetLevel(x + i, y + j, level);
  return canvas.Image();
}

class FakeView : public EditorView {
 public:
  void SetLoadingText(const std::string& text) override {
    banner = text;
    banners.push_back(text);
  }
  void ShowMinimap(const QImage& picture) override { minimap = picture; }
  GraphicsDevice* CreateDevice() override {
    device = std::make_unique<RecordingDevice>(633);
    return device.get();
  }
  bool MovementAllowed() const override {
    if (failFrames) throw std::runtime_error("the view went away");
    return false;
  }
  int SpeedSliderValue() const override { return 0; }
  void SetSpeedSliderValue(int) override {}
  void EscapePressed() override {}
  const KeyState& HeldKeys() const override { return keys; }
  bool PresentsFrames(const GraphicsDevice*) const override { return false; }
  void ShowWizard() override { ++wizards; }
  std::optional<std::string> ImportModel(const std::string& source) override {
    return importModel ? importModel(source) : std::nullopt;
  }
  void ShowCursor() override {}
  void LoopEnded() override {}

  std::unique_ptr<RecordingDevice> device;
  std::string banner;
  QImage minimap;
  std::vector<std::string> banners;  // every text the banner showed, in order
  KeyState keys{};
  int wizards = 0;
  std::function<std::optional<std::string>(const std::string&)> importModel;  // none: refused
  bool failFrames = false;
};

class EditorCoreTest : public testing::Test {
 protected:
  EditorCoreTest() {
    files.WriteHeightmap("\\default.hmp", 40);
    files.Write("\\default.qorv",
                "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n\"c\",100,0,100,1,0,0,80\r\n");
    files.WriteHeightmap("\\valley.hmp", 10);
    files.WriteModel("\\models\\box.vtr", "Box", 3);
  }

  // The editor, the view's tools and its 3D view, whose frames run only when a test steps them.
  Editor& Start(EditorOptions options = {}) {
    sceneView.reset();
    tools.reset();
    editor = std::make_unique<Editor>(view, dialogs, options);
    tools = std::make_unique<ToolBox>(*editor);
    sceneView = std::make_unique<SceneView>(view, *editor, *tools, dialogs, true);
    editor->Start([this](EngineHost& host, CameraState& camera) { sceneView->MakeDevice(host, camera); });
    return *editor;
  }

  // The editor ends as the program's does: its view and tools first.
  void EndEditor() {
    sceneView.reset();
    tools.reset();
    editor.reset();
  }

  // A named project on the test's own heightmap with two boxes; returns its full path.
  std::string WriteValley(const std::string& stored = "\\valley.qorv") {
    return files.Write(stored,
                       "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n"
                       "\"o\",\"\\models\\box.vtr\",1000,200,1000,1,0,0\r\n"
                       "\"o\",\"\\models\\box.vtr\",2000,200,2000,0,0,1\r\n"
                       "\"a\",\"Valley\"\r\n"
                       "\"c\",150,0,75,0,0,1,80\r\n");
  }

  // A mouse event at pixel (x, y) of a `size` × `size` view, as the tool box hands it to a tool.
  ViewInput InputAt(double x, double y, int size, BrushKeys keys = {}) {
    return ViewInput(scene(), picker, x, y, size, size, keys);
  }

  std::string Bytes(const std::string& stored) const { return ReadWholeFile(files.Full(stored)); }
  Scene& scene() { return editor->CurrentScene(); }
  // One stroke's canvas on the document's heightmap.
  QImage Painted(int x, int y, int level, int side = 6) {
    return PaintedSquare(editor->Heightmap(), x, y, side, level);
  }
  // What Save would write now.
  std::string ProjectText() {
    return ProjectFileText(scene(), scene().Project.CurrentProjectName, "snapshot.qorv");
  }

  ProgramFiles files;
  TempFolder user;
  EnvOverride dataHome{"XDG_DATA_HOME", user.File("data")};
  EnvOverride configHome{"XDG_CONFIG_HOME", user.File("config")};
  FakeView view;
  ScriptedDialogs dialogs;
  std::unique_ptr<Editor> editor;
  std::unique_ptr<ToolBox> tools;
  std::unique_ptr<SceneView> sceneView;
  ObjectPicker picker;
};
