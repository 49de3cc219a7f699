// The import window: shown when Add Object is given a model of another format. It shows what
// the model becomes (size in units and terrain cells, triangles, textures) for the chosen up
// axis and scale, and where the converted model goes; Import writes it there. Reading the
// source and writing the model run on a worker thread while the window goes on handling events,
// with a progress bar and a Cancel button for work that takes a while.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "import/ImportedModel.h"
#include "platform/BackgroundTask.h"

class Dialogs;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class FrmImportModel;

// Reads `source`, shows the import window and writes the model when the user chooses Import.
// Returns the full path of the written model file; nothing when the user cancels (the read
// included) or the source cannot be read (the message has then been shown through `dialogs`).
std::optional<std::string> ImportModelInteractively(const std::string& source, Dialogs& dialogs,
                                                    QWidget* parent);
// The same with a window already made.
std::optional<std::string> RunImportWindow(FrmImportModel& window);

class FrmImportModel : public QDialog {
  Q_OBJECT

 public:
  // Runs on the worker at the start of every read and write: tests hold the work there.
  using WorkGate = std::function<void(Progress&)>;

  // The window opens with the up axis and scale the user chose last time.
  FrmImportModel(const std::string& source, Dialogs& dialogs, QWidget* parent = nullptr);

  // Starts reading the source with the chosen up axis. When the first read fails (its message
  // shown) or is cancelled, the window closes as rejected; a later one keeps the model shown.
  void Load();
  bool Loaded() const { return model_ != nullptr; }
  bool Busy() const { return task_.Busy(); }
  // Blocks until the running read or write has ended and the window shows its outcome. For tests.
  void WaitForWork() { task_.Wait(); }
  void SetWorkGate(WorkGate gate) { gate_ = std::move(gate); }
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
  // Shown while a read or write runs, once it has taken a moment.
  QLabel* WorkText;
  QProgressBar* WorkProgress;
  QPushButton* CancelWork;

  void ImportButton_Click();
  void Browse_Click();
  // Leaving the window (Cancel, Escape, closing it) while work runs cancels the work instead.
  void reject() override;

 private:
  SourceUpAxis ChosenAxis() const;
  void Start(const std::string& text, BackgroundTask::Work work, const std::string& afterFailure);
  void WorkEnded(bool done);
  void SetWorking(bool working);
  void UpAxis_Change();
  void ShowSummary();
  // The target to write to, asked for again when it holds a file the user has not agreed to
  // replace; empty when the user cancels.
  std::string ConfirmedTarget();
  void Remember() const;

  std::string source_;
  Dialogs& dialogs_;
  std::shared_ptr<const ImportedModel> model_;  // shared with a write running on the worker
  int shownAxis_ = 0;                           // the axis entry the shown model was read with
  std::string agreedTarget_;  // a path the user chose in a save dialog, which asked about replacing
  std::string written_;
  WorkGate gate_;
  QWidget* workRow_;
  QTimer* showWork_;  // shows the work row once work has run for a moment
  // Last: it goes first, waiting for its worker, while the rest is still whole.
  BackgroundTask task_;
};
