/*
 * Builds the Export Level dialog from check boxes and spin boxes that together stand for one
 * LevelOptions value. ExportLevelClicked in FrmMain fills it with SetOptions, runs it, and reads
 * the result back with Options only when it is accepted. Fields that depend on a box follow that
 * box's toggled signal and start disabled, so loading a checked box through SetOptions also
 * enables them.
 */
#include "app/window/LevelOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LevelOptionsDialog::LevelOptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("levelOptionsDialog");
  setWindowTitle("Export Level");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("The terrain as \"JMS .1\" writes it, and:"));
  sealed_ = new QCheckBox("&Sealed: walls on the four edges and a roof of +sky");
  sealed_->setObjectName("sealedCheck");
  roofHeight_ = new QDoubleSpinBox;
  roofHeight_->setObjectName("roofHeight");
  // Whole units from 1 to 100000; 1000 is shown until SetOptions gives a positive height.
  roofHeight_->setRange(1, 100000);
  roofHeight_->setDecimals(0);
  roofHeight_->setValue(1000);
  roofHeight_->setSuffix(" units");
  auto* roof = new QFormLayout;
  roof->addRow("Roof above the highest ground:", roofHeight_);
  normals_ = new QCheckBox("True &normals from the ground's shape (straight up otherwise)");
  normals_->setObjectName("normalsCheck");
  objects_ = new QCheckBox("Placed &objects, each texture its own material");
  objects_->setObjectName("objectsCheck");
  cleanGround_ = new QCheckBox("&Clean ground for the compiler: no nearly coplanar faces, fewer triangles");
  cleanGround_->setObjectName("cleanGroundCheck");
  const CleanGroundSettings defaults;
  tolerance_ = new QDoubleSpinBox;
  tolerance_->setObjectName("cleanTolerance");
  tolerance_->setDecimals(3);
  // The smallest tolerance is 0.001; the starting values come from a fresh CleanGroundSettings.
  tolerance_->setRange(0.001, kLargestCleanGroundTolerance);
  tolerance_->setValue(defaults.tolerance);
  tolerance_->setSuffix(" units");
  minFold_ = new QDoubleSpinBox;
  minFold_->setObjectName("cleanMinFold");
  minFold_->setDecimals(3);
  minFold_->setRange(kSmallestMinFold, kLargestMinFold);
  minFold_->setSingleStep(0.1);
  minFold_->setValue(defaults.minFoldDegrees);
  minFold_->setSuffix(" degrees");
  auto* clean = new QFormLayout;
  clean->addRow("Largest height error at a ground corner:", tolerance_);
  clean->addRow("Neighbouring faces one plane or folded by at least:", minFold_);
  // Each clean-ground field follows the box's toggled signal and starts disabled, because the box
  // starts unchecked.
  for (QWidget* field : {static_cast<QWidget*>(tolerance_), static_cast<QWidget*>(minFold_)}) {
    connect(cleanGround_, &QCheckBox::toggled, field, &QWidget::setEnabled);
    field->setEnabled(false);
  }
  join_ = new QCheckBox("&Join objects to the ground: cut each closed object into the ground and each other");
  join_->setObjectName("joinCheck");
  join_->setEnabled(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText("Export...");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(sealed_, &QCheckBox::toggled, roofHeight_, &QWidget::setEnabled);
  // Join depends on Objects. Disabling Join keeps its check mark, which Options then ignores.
  connect(objects_, &QCheckBox::toggled, join_, &QWidget::setEnabled);
  roofHeight_->setEnabled(false);
  layout->addWidget(sealed_);
  layout->addLayout(roof);
  layout->addWidget(normals_);
  layout->addWidget(objects_);
  layout->addWidget(cleanGround_);
  layout->addLayout(clean);
  layout->addWidget(join_);
  layout->addWidget(buttons);
}

LevelOptions LevelOptionsDialog::Options() const {
  // joinObjects is true only when Objects is checked as well, so a checked Join with Objects
  // unchecked gives false. The roof height is narrowed to float.
  return {.objects = objects_->isChecked(),
          .sealed = sealed_->isChecked(),
          .roofHeight = static_cast<float>(roofHeight_->value()),
          .trueNormals = normals_->isChecked(),
          .cleanGround = cleanGround_->isChecked(),
          .clean = {tolerance_->value(), minFold_->value()},
          .joinObjects = objects_->isChecked() && join_->isChecked()};
}

void LevelOptionsDialog::SetOptions(const LevelOptions& options) {
  sealed_->setChecked(options.sealed);
  // A height of zero or less keeps the spin box's current value, which is 1000 on a new dialog.
  if (options.roofHeight > 0) roofHeight_->setValue(options.roofHeight);
  normals_->setChecked(options.trueNormals);
  objects_->setChecked(options.objects);
  cleanGround_->setChecked(options.cleanGround);
  // setValue clamps into each range, so a stored tolerance of 0 comes back from Options as 0.001.
  tolerance_->setValue(options.clean.tolerance);
  minFold_->setValue(options.clean.minFoldDegrees);
  join_->setChecked(options.joinObjects);
}
