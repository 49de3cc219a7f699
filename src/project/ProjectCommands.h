// The main window's project commands: Open, Save, Save As, OpenProject, NewProject and the
// start-up load of the default project. They work on a Scene, ask through Dialogs and touch the
// window only through ProjectHost. Failures are shown in a message box naming the file and line;
// the scene, ProjectFile, CurrentProjectName and caption then stay as they were.
#pragma once

#include <string>
#include <vector>

#include "platform/FileError.h"

class Dialogs;
class ProjectHost;
class Scene;

class ProjectCommands {
 public:
  ProjectCommands(Scene& scene, Dialogs& dialogs, ProjectHost& host);

  // "&Open" (MenOpen): asks for a project file and loads it. True when a project was loaded.
  bool Open();
  // Loads `FName`, or asks for a file when it is empty. True when a project was loaded.
  bool OpenProject(const std::string& FName);
  // Shows the project wizard and returns at once.
  void NewProject();
  // "S&ave" (MenuSavea): writes to ProjectFile; with no ProjectFile yet it runs Save As.
  bool Save();
  // "&Save As" (MenuSave): asks for the file, and for the name while the project is unnamed.
  bool SaveAs();
  // Start-up: loads "\default.qorv" of the program folder; when it is missing or broken, says
  // so and starts with a flat terrain.
  void LoadDefaultProject();

 private:
  bool LoadChosen(const std::string& path);
  // One message listing every file a loaded project names that could not be read.
  void ShowProblems(const std::vector<FileError>& problems, const std::string& title);
  bool WriteTo(const std::string& path, const std::string& name);
  std::string AskProjectName(const std::string& offered = {});

  Scene& scene_;
  Dialogs& dialogs_;
  ProjectHost& host_;
  std::string openFileName_;  // shown by the open dialog the next time it opens
};
