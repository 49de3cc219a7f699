// The dialogs shown with Qt: native file choosers, a message box and a one-line input box.
#pragma once

#include "platform/Dialogs.h"

class QWidget;

class QtDialogs : public Dialogs {
 public:
  // Dialogs are centred over `parent` (may be null).
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  std::string OpenFile(const FileDialogOptions& options) override;
  std::string SaveFile(const FileDialogOptions& options) override;
  void MessageBox(const std::string& text, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initialText = {}) override;
  int Choose(const std::string& text, const std::string& title,
             const std::vector<std::string>& answers) override;

 private:
  QWidget* parent_;
};

// "QORV Project|*.qorv|All Files|*.*" in Qt's form: "QORV Project (*.qorv);;All Files (*.*)".
// A description that already shows its pattern in parentheses is kept as it is.
std::string QtFileFilter(const std::string& barFilter);
