/*
 * Builds the scatter brush's tool window and keeps its fields in step with state the host holds:
 * the listed models and their weights, the project's models to choose from, and the brush
 * settings. Refresh reloads every control from the host with refreshing_ set, so the change
 * signals it fires are ignored. Most edits write to the host and then call Refresh, so the window
 * shows what the host kept. Showing and hiding the window switch the brush on and off through the
 * host.
 */
#include "project/ui/FrmScatter.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "project/ui/ScatterWindowHost.h"

namespace {
QSpinBox* WholeField(QWidget* parent, const char* name, int low, int high) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  field->setRange(low, high);
  return field;
}

// One decimal place in steps of 0.1; the value is still read back as a double.
QDoubleSpinBox* TenthsField(QWidget* parent, const char* name, double low, double high) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(name);
  field->setDecimals(1);
  field->setSingleStep(0.1);
  field->setRange(low, high);
  return field;
}
}  // namespace

FrmScatter::FrmScatter(ScatterWindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      host_(host) {
  setWindowTitle(Title);
  BuildControls();
  Refresh();
}

void FrmScatter::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* modelsLabel = new QLabel("&Models to scatter:", this);
  layout->addWidget(modelsLabel);
  models_ = new QListWidget(this);
  models_->setObjectName("Models");
  modelsLabel->setBuddy(models_);
  models_->setMinimumHeight(90);
  connect(models_, &QListWidget::currentRowChanged, this, &FrmScatter::Models_RowChanged);
  layout->addWidget(models_);

  auto* weightRow = new QHBoxLayout;
  weight_ = TenthsField(this, "Weight", 0, 100);
  connect(weight_, &QDoubleSpinBox::valueChanged, this, &FrmScatter::Weight_Changed);
  auto* weightLabel = new QLabel("&Weight:", this);
  weightLabel->setBuddy(weight_);
  weightRow->addWidget(weightLabel);
  weightRow->addWidget(weight_);
  auto* remove = new QPushButton("&Remove", this);
  remove->setObjectName("Remove");
  connect(remove, &QPushButton::clicked, this, &FrmScatter::Remove_Click);
  weightRow->addWidget(remove);
  layout->addLayout(weightRow);

  auto* addRow = new QHBoxLayout;
  projectModels_ = new QComboBox(this);
  projectModels_->setObjectName("ProjectModels");
  addRow->addWidget(projectModels_, 1);
  auto* use = new QPushButton("&Use", this);
  use->setObjectName("UseProjectModel");
  use->setToolTip("List the project's model chosen beside");
  connect(use, &QPushButton::clicked, this, &FrmScatter::UseProjectModel_Click);
  addRow->addWidget(use);
  auto* add = new QPushButton("&Add Model...", this);
  add->setObjectName("AddModel");
  connect(add, &QPushButton::clicked, this, &FrmScatter::AddModel_Click);
  addRow->addWidget(add);
  layout->addLayout(addRow);

  auto* form = new QFormLayout;
  size_ = WholeField(this, "Size", 1, 40);
  // Density's limits come from ScatterSettings, so the field cannot offer a value outside them.
  density_ = TenthsField(this, "Density", ScatterSettings::MinDensity, ScatterSettings::MaxDensity);
  spacing_ = TenthsField(this, "Spacing", 0, 40);
  spin_ = WholeField(this, "Spin", 0, 360);
  minSlope_ = WholeField(this, "MinSlope", 0, 90);
  maxSlope_ = WholeField(this, "MaxSlope", 0, 90);
  // Heights are levels from 0 to 255.
  minHeight_ = WholeField(this, "MinHeight", 0, 255);
  maxHeight_ = WholeField(this, "MaxHeight", 0, 255);
  // A range's row: its label's key goes to the low end (a form row of a layout has no buddy).
  auto range = [this, form](const char* text, QWidget* low, QWidget* high) {
    auto* label = new QLabel(text, this);
    label->setBuddy(low);
    auto* row = new QHBoxLayout;
    row->addWidget(low);
    row->addWidget(new QLabel("to", this));
    row->addWidget(high);
    form->addRow(label, row);
  };
  form->addRow("Si&ze (cells):", size_);
  form->addRow("&Density (per 10 x 10 cells):", density_);
  form->addRow("S&pacing (cells):", spacing_);
  form->addRow("Sp&in (degrees):", spin_);
  range("S&lope (degrees):", minSlope_, maxSlope_);
  range("&Height (levels):", minHeight_, maxHeight_);
  layout->addLayout(form);
  // Any change in any field sends the whole form to TakeFields, not just the field that moved.
  for (QSpinBox* field : {size_, spin_, minSlope_, maxSlope_, minHeight_, maxHeight_}) {
    connect(field, &QSpinBox::valueChanged, this, [this] { TakeFields(); });
  }
  for (QDoubleSpinBox* field : {density_, spacing_}) {
    connect(field, &QDoubleSpinBox::valueChanged, this, [this] { TakeFields(); });
  }

  auto* note = new QLabel(
      "Drag with the left button in the 3D view to scatter the listed models. Ctrl erases their "
      "objects, Ctrl+Shift every object under the brush. [ ] size, - = density.",
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
}

void FrmScatter::Refresh() {
  refreshing_ = true;
  const int row = models_->currentRow();
  models_->clear();
  const std::vector<ScatterWindowHost::Listed> listed = host_.ListedModels();
  for (const auto& model : listed) models_->addItem(QString::fromStdString(model.name));
  // The selected row is kept across the reload, clamped into the new list: row 5 in a list now 3
  // long becomes 2, and an empty list gives -1, meaning no selection.
  models_->setCurrentRow(std::min(std::max(row, 0), models_->count() - 1));
  weight_->setEnabled(!listed.empty());
  // With no models the weight field is disabled and keeps its last value.
  if (models_->currentRow() >= 0) weight_->setValue(listed[std::size_t(models_->currentRow())].weight);

  const QString chosen = projectModels_->currentText();
  projectModels_->clear();
  for (const std::string& path : host_.ProjectModels()) projectModels_->addItem(QString::fromStdString(path));
  // The chosen project model stays chosen while its path is still in the new list; otherwise the
  // first entry added is current.
  if (const int at = projectModels_->findText(chosen); at >= 0) projectModels_->setCurrentIndex(at);

  const ScatterSettings& s = host_.Settings();
  // int() drops any fraction, so a setting of 7.9 would show as 7.
  size_->setValue(int(s.radius));
  density_->setValue(s.density);
  spacing_->setValue(s.spacing);
  spin_->setValue(int(s.spin));
  minSlope_->setValue(int(s.minSlope));
  maxSlope_->setValue(int(s.maxSlope));
  minHeight_->setValue(int(s.minHeight));
  maxHeight_->setValue(int(s.maxHeight));
  refreshing_ = false;
}

void FrmScatter::TakeFields() {
  // Refresh's own setValue calls fire valueChanged. Without this guard, each one would write
  // half-loaded fields back to the host.
  if (refreshing_) return;
  ScatterSettings& s = host_.Settings();
  s.radius = size_->value();
  s.density = density_->value();
  s.spacing = spacing_->value();
  s.spin = spin_->value();
  s.minSlope = minSlope_->value();
  // The top of a range can't go below its bottom: min 30 and max 20 store 30 as max, and the
  // Refresh below then shows 30 in the max field.
  s.maxSlope = std::max(maxSlope_->value(), minSlope_->value());
  s.minHeight = minHeight_->value();
  s.maxHeight = std::max(maxHeight_->value(), minHeight_->value());
  Refresh();
}

void FrmScatter::UseProjectModel_Click() {
  if (projectModels_->currentIndex() < 0) return;
  // When the host does not list the model, the window is left as it was.
  if (!host_.ListModel(projectModels_->currentText().toStdString())) return;
  Refresh();
  // The newly listed model is taken to be last. Selecting it fires Models_RowChanged, which loads
  // its weight.
  models_->setCurrentRow(models_->count() - 1);
}

void FrmScatter::AddModel_Click() {
  if (!host_.AskAndListModel()) return;
  Refresh();
  models_->setCurrentRow(models_->count() - 1);
}

void FrmScatter::Remove_Click() {
  if (models_->currentRow() < 0) return;
  // The Refresh that follows keeps the same row number, which is now the next model, or the last
  // one when the removed model was last.
  host_.RemoveModel(std::size_t(models_->currentRow()));
  Refresh();
}

void FrmScatter::Models_RowChanged(int row) {
  // A row change only reloads, so the weight field picks up the new row's weight. Signals from
  // Refresh itself, and the -1 of a cleared list, are ignored.
  if (refreshing_ || row < 0) return;
  Refresh();
}

void FrmScatter::Weight_Changed(double weight) {
  // Only the selected model's weight is sent. No Refresh follows, so the field keeps what was
  // typed.
  if (refreshing_ || models_->currentRow() < 0) return;
  host_.SetWeight(std::size_t(models_->currentRow()), weight);
}

void FrmScatter::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The host is told the brush is on before Refresh reloads every field from the host's state.
  host_.Switched(true);
  Refresh();
}

void FrmScatter::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hiding the window, by its close button or otherwise, switches the brush off.
  host_.Switched(false);
}
