// The main window as the tests drive it: recording device, scripted dialogs, frames stepped by
// hand, and an end of the program that is only counted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/window/FrmMain.h"
#include "app/window/ToolWindows.h"
#include "engine/AudioDevice.h"
#include "project/Scene.h"
#include "project/ui/FrmNew.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

// One sound output for every editor a test program starts, as the program has one for its run
// (opening and closing OpenAL's output again and again races with its mixer thread on some
// versions). It plays into OpenAL's silent output and is never closed.
inline std::shared_ptr<AudioDevice> SharedSoundOutput() {
  static const auto* output = [] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return new std::shared_ptr<AudioDevice>(std::make_shared<AudioDevice>());
  }();
  return *output;
}

// The caption as the window system shows it: Qt's "[*]" becomes "*" while the document is
// modified and disappears otherwise.
inline std::string Shown(const QWidget& window) {
  QString caption = window.windowTitle();
  return caption.replace("[*]", window.isWindowModified() ? "*" : "").toStdString();
}

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
  }

  // Builds the window and runs its start-up with `commandLine`.
  FrmMain& Start(const std::string& commandLine = "/debug", ViewDevice device = ViewDevice::Recording) {
    FrmMainOptions options;
    options.device = device;
    options.dialogs = &dialogs;
    options.endProcess = [this] { ++ends; };
    options.manualFrames = true;
    options.sound = SharedSoundOutput();
    window = std::make_unique<FrmMain>(options);
    QObject::connect(window.get(), &FrmMain::WizardRequested, [this] { ++wizards; });
    if (beforeLoad) beforeLoad(*window);
    window->Load(commandLine);
    // A project of the command line is read on a worker.
    window->Document().WaitForWork();
    // Start-up shows the wizard (counted in `wizards`). Unless a test keeps it, it goes before
    // it reaches the screen, as if the user had closed it: the keyboard focus of the display,
    // which the tests running beside this one share, stays where it was.
    if (!keepWizard) window->Tools().Wizard().hide();
    return *window;
  }

  Scene& scene() { return window->CurrentScene(); }

  // A control or menu entry of the main window, by its object name.
  template <typename T>
  T* Find(const char* name) const {
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    if (!control) throw std::logic_error(std::string("the main window has no ") + name);
    return control;
  }
  CameraState& camera() { return scene().Camera; }

  // Runs what is queued (a loop state change is noticed after its handler), then one loop step.
  void Step() {
    QCoreApplication::processEvents();
    window->Loop().Step();
    QCoreApplication::processEvents();
  }

  // A mouse event on the 3D view as the window system delivers it.
  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at) {
    QMouseEvent event(type, at, window->View()->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window->View(), &event);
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

  // The wizard that start-up shows registers project files with the desktop: here, for a
  // throw-away user.
  TempFolder user;
  EnvOverride dataHome{"XDG_DATA_HOME", user.File("data")};
  EnvOverride configHome{"XDG_CONFIG_HOME", user.File("config")};
  TempFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<FrmMain> window;
  int ends = 0;
  int wizards = 0;
  bool keepWizard = false;
  // Runs on the window before its start-up.
  std::function<void(FrmMain&)> beforeLoad;
};
