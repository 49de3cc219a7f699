// The import window: shown when Add Object is given a model of another format. It shows what
// the model becomes (size in units and terrain cells, triangles, textures) for the chosen up
// axis and scale, and where the converted model goes; Import writes it there.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "import/ImportedModel.h"

class Dialogs;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Reads `source`, shows the import window and writes the model when the user chooses Import.
// Returns the full path of the written model file; nothing when the user cancels or the source
// cannot be read (the message has then been shown through `dialogs`).
std::optional<std::string> ImportModelInteractively(const std::string& source, Dialogs& dialogs,
                                                    QWidget* parent);

class FrmImportModel : public QDialog {
  Q_OBJECT

 public:
  // The window opens with the up axis and scale the user chose last time.
  FrmImportModel(const std::string& source, Dialogs& dialogs, QWidget* parent = nullptr);

  // Reads the source; false, with the message shown, when it cannot be read.
  bool Load();
  // The model file written by Import; empty before.
  const std::string& WrittenPath() const { return written_; }

  QComboBox* UpAxis;
  QDoubleSpinBox* Scale;
  QLabel* AxisUsed;
  QLabel* Size;
  QLabel* Counts;
  QLabel* MissingTextures;  // the textures that could not be found, shown only when there are any
  QLineEdit* Target;
  QPushButton* Browse;
  QPushButton* ImportButton;
  QPushButton* CancelButton;

  void ImportButton_Click();
  void Browse_Click();

 private:
  SourceUpAxis ChosenAxis() const;
  void UpAxis_Change();
  void ShowSummary();
  // The target to write to, asked for again when it holds a file the user has not agreed to
  // replace; empty when the user cancels.
  std::string ConfirmedTarget();
  void Remember() const;

  std::string source_;
  Dialogs& dialogs_;
  std::optional<ImportedModel> model_;
  int shownAxis_ = 0;         // the axis entry the shown model was read with
  std::string agreedTarget_;  // a path the user chose in a save dialog, which asked about replacing
  std::string written_;
};
