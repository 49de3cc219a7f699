// What the tool windows need of the main window: the widget they hang from and are placed
// beside, the dialogs to ask through, the size of the 3D view their clicks land in, and the end
// of the program. FrmMain implements it; the tool windows never see its controls.
#pragma once

#include <QSize>

class Dialogs;
class QWidget;

class MainWindowAccess {
 public:
  virtual ~MainWindowAccess() = default;
  virtual QWidget& Widget() = 0;
  virtual Dialogs& Ask() const = 0;
  virtual QSize ViewSize() const = 0;
  // Ends the program as "&Exit" does: unsaved changes are asked about first.
  virtual void RequestExit() = 0;
};
