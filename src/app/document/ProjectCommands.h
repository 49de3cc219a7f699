// The editor's project commands: choosing a project to open, OpenProject, Save, Save As,
// NewProject and the start-up load of the default project. They work on a Scene with the project
// library, ask through Dialogs and touch the window only through ProjectHost. Failures are shown
// in a message box naming the file and line; the scene, ProjectFile and CurrentProjectName then
// stay as they were.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FileError.h"
#include "project/ProjectFile.h"

class Dialogs;
class ProjectHost;
class Progress;
class Scene;

class ProjectCommands {
 public:
  ProjectCommands(Scene& scene, Dialogs& dialogs, ProjectHost& host);

  // "&Open": asks for a project file, in the program folder, showing the file opened last. The
  // chosen path, or empty text when the user cancelled.
  std::string AskProjectToOpen();
  // The project text of `FName`, read and parsed for the open to build from; nothing, and the
  // reason said as a failed open says it, when it cannot be read.
  std::optional<ProjectText> Readable(const std::string& FName);
  // An open of `FName` on a worker: it begins (the open dialog shows it next time), it ends with
  // what ReadProject built (taken into the scene, its problems shown), or it failed (said why).
  void OpenStarted(const std::string& FName);
  void OpenFinished(const std::string& FName, LoadedProject loaded);
  void OpenFailed(const FileError& error);
  // The project opened last, or being opened.
  const std::string& OpenFileName() const { return openFileName_; }
  // Shows the project wizard and returns at once.
  void NewProject();
  // "S&ave": writes to ProjectFile; with no ProjectFile yet it runs Save As.
  bool Save();
  // "&Save As": asks for the file, and for the name while the project is unnamed.
  bool SaveAs();
  // Start-up: loads "\default.qorv" of the program folder, telling `progress` what it does;
  // when it is missing or broken, says so and starts with a flat terrain.
  void LoadDefaultProject(Progress& progress);

 private:
  // One message listing every file a loaded project names that could not be read.
  void ShowProblems(const std::vector<FileError>& problems, const std::string& title);
  bool WriteTo(const std::string& path, const std::string& name);
  std::string AskProjectName(const std::string& offered = {});

  Scene& scene_;
  Dialogs& dialogs_;
  ProjectHost& host_;
  std::string openFileName_;  // shown by the open dialog the next time it opens
};
