// The main window as the tests drive it: recording device, scripted dialogs, frames stepped by
// hand, and an end of the program that is only counted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <string>

#include "app/FrmMain.h"
#include "platform/ScriptedDialogs.h"
#include "project/Scene.h"
#include "support/TestSupport.h"

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) GTEST_SKIP() << "needs a display";
  }

  // Builds the window and runs its start-up with `commandLine`.
  FrmMain& Start(const std::string& commandLine = "/debug", ViewDevice device = ViewDevice::Recording) {
    FrmMainOptions options;
    options.device = device;
    options.dialogs = &dialogs;
    options.endProcess = [this] { ++ends; };
    options.manualFrames = true;
    window = std::make_unique<FrmMain>(options);
    QObject::connect(window.get(), &FrmMain::WizardRequested, [this] { ++wizards; });
    window->Load(commandLine);
    return *window;
  }

  Scene& scene() { return window->CurrentScene(); }
  CameraState& camera() { return scene().Camera; }

  // Runs what is queued (a loop state change is noticed after its handler), then one loop step.
  void Step() {
    QCoreApplication::processEvents();
    window->Loop().Step();
    QCoreApplication::processEvents();
  }

  // A mouse event on the 3D view as the window system delivers it.
  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at) {
    QMouseEvent event(type, at, window->GameView->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window->GameView, &event);
  }

  // A project in a temporary folder naming the program folder's terrain and models.
  std::string WriteProject(const std::string& file, const std::string& name) {
    return folder.Write(file,
                        "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n"
                        "\"o\",\"\\models\\crate.vtr\",1000,200,1000,1,0,0\r\n"
                        "\"o\",\"\\models\\tower.vtr\",2000,200,2000,1,0,0\r\n"
                        "\"a\",\"" +
                            name +
                            "\"\r\n"
                            "\"c\",150,0,75,0,0,1,80\r\n");
  }

  TempFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<FrmMain> window;
  int ends = 0;
  int wizards = 0;
};
