/*
 * Runs the import window: the constructor builds the controls, restores the last up axis and scale
 * and proposes a target path; Load reads the source on a BackgroundTask; Import writes the
 * converted model on the same task. Each work function runs on the worker and returns a function
 * that the task later runs to put the result into the window. Start and WorkEnded bracket every
 * run, disabling the controls and showing the progress row after a delay. The window closes as
 * rejected when the first read yields no model, and as accepted once a write has succeeded.
 */
#include "import/ui/FrmImportModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "import/ModelImport.h"
#include "import/SceneConversion.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTitle = "Import Model";
constexpr double kCellSize = 300.0;    // units per terrain cell
// A single-shot timer with this interval shows the work row, so a read that ends sooner never
// shows it.
constexpr int kShowWorkAfterMs = 500;  // work quicker than this shows no progress bar
// The progress bar runs from 0 to this, so a fraction of 0.37 shows as 370.
constexpr int kProgressSteps = 1000;
// Entries of the up axis box, in order, with the names the settings keep.
constexpr const char* kAxisKeys[] = {"file", "y", "z"};

// The same INI file in the user's scope is read by the constructor and written by Remember, both
// under the group "ModelImport".
QSettings UserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Qorvane", "qorvproto");
}

// Four significant figures: 1234.5678 shows as "1235" and 0.000123456 as "0.0001235".
QString Figure(double value) { return QString::number(value, 'g', 4); }

std::string WithModelExtension(std::string path) {
  // An empty path stays empty so that it still means "nothing chosen"; "a.obj" becomes
  // "a.obj.vtr".
  if (!path.empty() && fs::path(path).extension() != ".vtr") path += ".vtr";
  return path;
}
}  // namespace

std::optional<std::string> ImportModelInteractively(const std::string& source, Dialogs& dialogs,
                                                    QWidget* parent) {
  FrmImportModel window(source, dialogs, parent);
  return RunImportWindow(window);
}

std::optional<std::string> RunImportWindow(FrmImportModel& window) {
  // The read starts before the window runs its own event loop; a failed or cancelled first read
  // then rejects the window from WorkEnded.
  window.Load();
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  // Set only by a successful write, just before accept.
  return window.WrittenPath();
}

FrmImportModel::FrmImportModel(const std::string& source, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), source_(source), dialogs_(dialogs) {
  setWindowTitle(QString(kTitle) + " - " + QString::fromStdString(fs::path(source).filename().string()));
  UpAxis = new QComboBox(this);
  UpAxis->addItems({"As the file says", "Y", "Z"});
  Scale = new QDoubleSpinBox(this);
  Scale->setDecimals(4);
  Scale->setRange(0.0001, 1000000);
  AxisUsed = new QLabel(this);
  Size = new QLabel(this);
  Counts = new QLabel(this);
  MissingTextures = new QLabel(this);
  MissingTextures->setWordWrap(true);
  MissingTextures->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Target = new QLineEdit(this);
  Browse = new QPushButton("Browse...", this);
  ImportButton = new QPushButton("Import", this);
  CancelButton = new QPushButton("Cancel", this);
  ImportButton->setDefault(true);
  workRow_ = new QWidget(this);
  WorkText = new QLabel(workRow_);
  WorkProgress = new QProgressBar(workRow_);
  WorkProgress->setRange(0, kProgressSteps);
  CancelWork = new QPushButton("Cancel", workRow_);
  showWork_ = new QTimer(this);
  showWork_->setSingleShot(true);
  showWork_->setInterval(kShowWorkAfterMs);

  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(Target, 1);
  targetRow->addWidget(Browse);
  auto* form = new QFormLayout;
  form->addRow("Up axis:", UpAxis);
  form->addRow("", AxisUsed);
  form->addRow("Scale:", Scale);
  form->addRow("Size:", Size);
  form->addRow("Contents:", Counts);
  form->addRow("", MissingTextures);
  form->addRow("Save as:", targetRow);
  auto* workLayout = new QHBoxLayout(workRow_);
  workLayout->setContentsMargins(0, 0, 0, 0);
  workLayout->addWidget(WorkText);
  workLayout->addWidget(WorkProgress, 1);
  workLayout->addWidget(CancelWork);
  workRow_->hide();
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ImportButton, QDialogButtonBox::AcceptRole);
  buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(workRow_);
  layout->addWidget(buttons);
  setMinimumWidth(520);

  QSettings settings = UserSettings();
  settings.beginGroup("ModelImport");
  const QString axis = settings.value("UpAxis", kAxisKeys[0]).toString();
  // A stored key that matches no entry leaves the box on its first entry.
  for (int i = 0; i < 3; ++i) {
    if (axis == kAxisKeys[i]) UpAxis->setCurrentIndex(i);
  }
  Scale->setValue(settings.value("Scale", 1.0).toDouble());
  // Matching shownAxis_ to the restored entry keeps UpAxis_Change from starting a second read
  // before Load's read has finished.
  shownAxis_ = UpAxis->currentIndex();
  // The proposed target is the source's stem with the model extension, in the models folder of the
  // program folder.
  Target->setText(QString::fromStdString(
      (fs::path(ProgramFolder()) / "models" / (fs::path(source).stem().string() + ".vtr")).string()));

  connect(UpAxis, &QComboBox::currentIndexChanged, this, [this] { UpAxis_Change(); });
  connect(Scale, &QDoubleSpinBox::valueChanged, this, [this] { ShowSummary(); });
  connect(Browse, &QPushButton::clicked, this, [this] { Browse_Click(); });
  connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The work row's Cancel goes straight to the task; it is not among the controls SetWorking
  // disables.
  connect(CancelWork, &QPushButton::clicked, &task_, &BackgroundTask::Cancel);
  connect(showWork_, &QTimer::timeout, workRow_, &QWidget::show);
  connect(&task_, &BackgroundTask::progressed, this, [this](const QString& text, double fraction) {
    WorkText->setText(text);
    // A fraction of 1 fills the bar exactly.
    WorkProgress->setValue(static_cast<int>(fraction * kProgressSteps));
  });
  connect(&task_, &BackgroundTask::ended, this, [this](bool done) { WorkEnded(done); });
}

SourceUpAxis FrmImportModel::ChosenAxis() const {
  static constexpr SourceUpAxis axes[] = {SourceUpAxis::FromFile, SourceUpAxis::Y, SourceUpAxis::Z};
  // An index of -1 (no current entry) maps to the first axis.
  return axes[std::max(0, UpAxis->currentIndex())];
}

void FrmImportModel::Load() {
  const int entry = UpAxis->currentIndex();
  Start(
      "Reading the model",
      [this, source = source_, axis = ChosenAxis(), entry, gate = gate_](Progress& progress) {
        if (gate) gate(progress);
        auto model = std::make_shared<const ImportedModel>(ReadImportSource(source, axis, progress));
        // Runs only when the read succeeded; it records which box entry this model was read with,
        // so WorkEnded can return the box to it after a later failure.
        return [this, model, entry] {
          model_ = model;
          shownAxis_ = entry;
          ShowSummary();
        };
      },
      "The model was not imported.");
}

void FrmImportModel::Start(const std::string& text, BackgroundTask::Work work,
                           const std::string& afterFailure) {
  const bool started = task_.Start(text, std::move(work), [this, afterFailure](std::exception_ptr error) {
    try {
      // Rethrowing the stored exception is how its message is recovered for the box shown to the
      // user.
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      dialogs_.MessageBox(std::string(e.what()) + "\n\n" + afterFailure, kTitle);
    } catch (...) {
      dialogs_.MessageBox("An unknown error stopped the work.\n\n" + afterFailure, kTitle);
    }
  });
  if (!started) return;  // the controls that start work are disabled while work runs
  WorkText->setText(QString::fromStdString(text));
  WorkProgress->setValue(0);
  SetWorking(true);
}

void FrmImportModel::WorkEnded(bool done) {
  SetWorking(false);
  if (!done) {
    // The blocker keeps the reset from calling UpAxis_Change, which would start another read of
    // the axis just abandoned.
    QSignalBlocker keep(UpAxis);
    UpAxis->setCurrentIndex(shownAxis_);
  }
  // After a failed write or a failed later read a model is still shown, so the window stays open.
  if (!model_) QDialog::reject();  // the first read did not end in a model
}

void FrmImportModel::SetWorking(bool working) {
  // Cancel is among the controls disabled while work runs, so leaving the window then goes only
  // through reject, which cancels the work.
  for (QWidget* control :
       std::initializer_list<QWidget*>{UpAxis, Scale, Target, Browse, ImportButton, CancelButton})
    control->setEnabled(!working);
  if (working) {
    showWork_->start();
  } else {
    showWork_->stop();
    workRow_->hide();
  }
}

void FrmImportModel::reject() {
  // Cancelling does not close the window: WorkEnded then closes it only if no model was ever read.
  if (task_.Busy()) {
    task_.Cancel();
    return;
  }
  QDialog::reject();
}

void FrmImportModel::UpAxis_Change() {
  // Choosing the entry the shown model was read with starts no read.
  if (UpAxis->currentIndex() != shownAxis_) Load();
}

void FrmImportModel::ShowSummary() {
  if (!model_) return;
  // Example: a model 600 units high shows as 2 terrain cells in the third figure.
  const D3DVECTOR size = ImportedSize(*model_, Scale->value());
  AxisUsed->setText("Up is " + QString::fromStdString(model_->upAxis) + ".");
  Size->setText(Figure(size.x) + " × " + Figure(size.y) + " × " + Figure(size.z) + " units (" +
                Figure(size.x / kCellSize) + " × " + Figure(size.y / kCellSize) + " × " +
                Figure(size.z / kCellSize) + " terrain cells), the last figure the height");
  Counts->setText(QString::number(model_->model.Triangles.size()) + " triangles, " +
                  QString::number(model_->textures.size()) + " textures");
  QStringList missing;
  for (const std::string& texture : model_->missingTextures) missing << QString::fromStdString(texture);
  // The label is also hidden when empty, so it takes no room in the form.
  MissingTextures->setText(
      missing.isEmpty() ? QString()
                        : "Not found, so their materials are imported untextured: " + missing.join(", ") +
                              ". Put them beside the model to keep them.");
  MissingTextures->setVisible(!missing.isEmpty());
}

void FrmImportModel::Browse_Click() {
  const fs::path current(Target->text().toStdString());
  const std::string chosen =
      WithModelExtension(dialogs_.SaveFile({std::string(kTitle) + " - Save As", "Vantor (*.vtr)|*.vtr",
                                            current.parent_path().string(), current.filename().string()}));
  if (chosen.empty()) return;
  Target->setText(QString::fromStdString(chosen));
  // The save dialog has already asked about replacing this path, so ConfirmedTarget does not ask
  // again.
  agreedTarget_ = chosen;
}

std::string FrmImportModel::ConfirmedTarget() {
  const std::string target = WithModelExtension(Target->text().trimmed().toStdString());
  std::error_code ec;
  // When the existence check fails, the error code makes exists return false and the target is
  // used as if it were free.
  if (target.empty() || target == agreedTarget_ || !fs::exists(target, ec)) return target;
  const int answer = dialogs_.Choose(target + " already exists.\n\nReplace it with the imported model?",
                                     kTitle, {"Replace", "Cancel"});
  // Answer 0 is "Replace"; any other answer, including closing the box, cancels the import.
  if (answer != 0) return {};
  agreedTarget_ = target;
  return target;
}

void FrmImportModel::ImportButton_Click() {
  // Import does nothing before a model is read or while work runs.
  if (!model_ || task_.Busy()) return;
  if (Target->text().trimmed().isEmpty()) {
    dialogs_.MessageBox("Choose where to save the model.", kTitle);
    return;
  }
  const std::string target = ConfirmedTarget();
  if (target.empty()) return;
  Start(
      "Writing the model",
      [this, model = model_, scale = Scale->value(), target, gate = gate_](Progress& progress) {
        if (gate) gate(progress);
        WriteImportedModel(*model, scale, target, progress);
        return [this, target] {
          // The chosen axis and scale are remembered only once a write has succeeded.
          Remember();
          written_ = target;
          accept();
        };
      },
      "Nothing was written. Choose another place or name.");
}

void FrmImportModel::Remember() const {
  QSettings settings = UserSettings();
  settings.beginGroup("ModelImport");
  // An index of -1 is stored as the first key, as ChosenAxis treats it.
  settings.setValue("UpAxis", kAxisKeys[std::max(0, UpAxis->currentIndex())]);
  settings.setValue("Scale", Scale->value());
}
