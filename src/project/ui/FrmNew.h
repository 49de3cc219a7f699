// The project wizard: the small window that greets the user when the editor starts without a
// project. It starts a new terrain project, opens an existing one or leaves the program; the
// buttons for other kinds of project are there but disabled. Its first showing registers
// project files with the desktop.
#pragma once

#include <QWidget>
#include <string>

class Dialogs;
class QCheckBox;
class QPushButton;
class WizardHost;

class FrmNew : public QWidget {
 public:
  // Dialogs ask through `dialogs`; loading goes through `host`. The wizard shows over `parent`
  // (the main window) and is never modal.
  FrmNew(Dialogs& dialogs, WizardHost& host, QWidget* parent = nullptr);

  // NewProject: shows the wizard, centred on the screen, and returns at once.
  void ShowWizard();

  // Handlers, named after their controls. The buttons call them; so may tests.
  void newTerrainButton_Click();   // new terrain project
  void openProjectButton_Click();  // open a project
  void exitButton_Click();         // "Exit QORV"

 private:
  void BuildControls();
  void Form_Load();
  std::string AskProjectName();

  Dialogs& dialogs_;
  WizardHost& host_;
  bool loaded_ = false;
  QPushButton* newTerrainButton_ = nullptr;
  QPushButton* openProjectButton_ = nullptr;
  QCheckBox* SixteenBit_ = nullptr;  // a new terrain's heights at 16 bits
};
