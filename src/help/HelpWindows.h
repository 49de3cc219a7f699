// The Help menu's windows and messages, and the instructions window of the main window's
// "Click Me Please!" button. Each window is made when it is first shown and then kept.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "help/HelpSettings.h"

class Dialogs;
class Form1;
class Form3;
class FrmAbout;
class QMenu;
class QWidget;

class HelpWindows {
 public:
  // The windows are top-level windows of `parent` (the main window); messages go through `dialogs`.
  HelpWindows(Dialogs& dialogs, QWidget* parent);
  ~HelpWindows();

  // Fills the "&Online Help" submenu with one action per entry of the help settings.
  void AddOnlineHelpEntries(QMenu* submenu);
  // The entry `index` (from 0): shows the one online help window at its address.
  void ShowOnlineHelp(int index);
  // "O&ffline Help".
  void ShowOfflineHelp();
  // "&About".
  void ShowAbout();
  // The main window's "Click Me Please!" button.
  void ShowInstructions();

  const std::vector<HelpEntry>& Entries() const { return entries_; }
  // The windows once made (null before their first showing).
  Form1* OnlineHelp() const { return onlineHelp_.get(); }
  Form3* Instructions() const { return instructions_.get(); }
  FrmAbout* About() const { return about_.get(); }

 private:
  Dialogs& dialogs_;
  QWidget* parent_;
  std::vector<HelpEntry> entries_;
  std::unique_ptr<Form1> onlineHelp_;
  std::unique_ptr<Form3> instructions_;
  std::unique_ptr<FrmAbout> about_;
};
