/*
 * Builds the level export dialog and converts between its check boxes and a LevelOptions value.
 * The roof height field follows the Sealed box and the Join box follows the Objects box through
 * toggled connections. Both start disabled to match their unchecked boxes. SetOptions goes through
 * setChecked, so loading options also updates which fields are enabled. Options reports joining
 * only when objects are exported too.
 */
#include "app/LevelOptionsDialog.h"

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
  // Whole units from 1 to 100000, starting at 1000.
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
  join_ = new QCheckBox("&Join objects to the ground: cut each closed object into the ground and each other");
  join_->setObjectName("joinCheck");
  join_->setEnabled(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText("Export...");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // toggled fires only on a change, which is why both dependent fields are disabled by hand to
  // start with.
  connect(sealed_, &QCheckBox::toggled, roofHeight_, &QWidget::setEnabled);
  connect(objects_, &QCheckBox::toggled, join_, &QWidget::setEnabled);
  roofHeight_->setEnabled(false);
  layout->addWidget(sealed_);
  layout->addLayout(roof);
  layout->addWidget(normals_);
  layout->addWidget(objects_);
  layout->addWidget(join_);
  layout->addWidget(buttons);
}

LevelOptions LevelOptionsDialog::Options() const {
  // C++20 designated initializers must follow LevelOptions' declaration order, so a reordered
  // struct needs this list reordered too.
  return {.objects = objects_->isChecked(),
          .sealed = sealed_->isChecked(),
          .roofHeight = static_cast<float>(roofHeight_->value()),
          .trueNormals = normals_->isChecked(),
          .joinObjects = objects_->isChecked() && join_->isChecked()};
}

void LevelOptionsDialog::SetOptions(const LevelOptions& options) {
  sealed_->setChecked(options.sealed);
  // A zero or negative height keeps the field's current value, and heights above 100000 are
  // clamped by the spin box.
  if (options.roofHeight > 0) roofHeight_->setValue(options.roofHeight);
  normals_->setChecked(options.trueNormals);
  objects_->setChecked(options.objects);
  join_->setChecked(options.joinObjects);
}
