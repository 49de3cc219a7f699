// The dialogs the editor asks the user through: file choosers, message box, input box and a
// question with named answers.
// The Qt implementation shows real dialogs; tests use a scripted one filled with answers.
#pragma once

#include <string>
#include <vector>

struct FileDialogOptions {
  std::string title;
  std::string filter;  // "QORV Project|*.qorv": description and pattern pairs split by bars
  std::string initialFolder;
  std::string fileName;  // shown as the current file name
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen full path, or empty text when the user cancels.
  virtual std::string OpenFile(const FileDialogOptions& options) = 0;
  virtual std::string SaveFile(const FileDialogOptions& options) = 0;
  virtual void MessageBox(const std::string& text, const std::string& title) = 0;
  // The typed text, or empty text when the user cancels. The edit field starts with `initialText`.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& initialText = {}) = 0;
  // Asks `text` with one button per answer; returns the index of the one chosen. Closing the
  // box chooses the last answer, which is therefore the one that changes nothing.
  virtual int Choose(const std::string& text, const std::string& title,
                     const std::vector<std::string>& answers) = 0;
};
