/*
 * A modal dialog that builds a GroundFill from five spin boxes. Every change reruns FillCoverage
 * over the ground, redraws a grey preview and hands the coverage to the previewed callback. The
 * ground is held by reference, so it must outlive the dialog, and Fill reads the fields as they
 * stand when asked.
 */
#include "brushes/ui/FrmFillLayer.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

FrmFillLayer::FrmFillLayer(const FillGround& ground,
                           std::function<void(const std::vector<float>& coverage)> previewed, QWidget* parent)
    : QDialog(parent), ground_(ground), previewed_(std::move(previewed)) {
  setWindowTitle("Fill by Slope and Height");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The fields start at GroundFill's defaults, so an untouched dialog fills as a default
  // GroundFill would.
  const GroundFill defaults;
  auto field = [&](const char* name, double low, double high, double value) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setDecimals(1);
    box->setValue(value);
    // setValue comes before connect, so building the fields fires no preview; the constructor
    // draws the first preview itself at its end.
    connect(box, &QDoubleSpinBox::valueChanged, this, &FrmFillLayer::UpdatePreview);
    return box;
  };
  minSlope_ = field("MinSlope", 0, 90, defaults.minSlope);
  maxSlope_ = field("MaxSlope", 0, 90, defaults.maxSlope);
  minLevel_ = field("MinLevel", 0, 255, defaults.minLevel);
  maxLevel_ = field("MaxLevel", 0, 255, defaults.maxLevel);
  softEdge_ = field("SoftEdge", 0, 90, defaults.softEdge);
  form->addRow("Slope &from (degrees):", minSlope_);
  form->addRow("Slope &to (degrees):", maxSlope_);
  form->addRow("Height f&rom (level):", minLevel_);
  form->addRow("Height t&o (level):", maxLevel_);
  form->addRow("Soft &edge (degrees, levels):", softEdge_);
  layout->addLayout(form);
  previewLabel_ = new QLabel(this);
  previewLabel_->setObjectName("Preview");
  layout->addWidget(previewLabel_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  UpdatePreview();
}

GroundFill FrmFillLayer::Fill() const {
  return {.minSlope = minSlope_->value(),
          .maxSlope = maxSlope_->value(),
          .minLevel = minLevel_->value(),
          .maxLevel = maxLevel_->value(),
          .softEdge = softEdge_->value()};
}

void FrmFillLayer::UpdatePreview() {
  const std::vector<float> coverage = FillCoverage(ground_, Fill());
  // Seen from above as the minimap shows the heightmap: pixel (x, y) is sample (row y, column x).
  preview_ = QImage(WeightMapSize, WeightMapSize, QImage::Format_Grayscale8);
  for (int y = 0; y < WeightMapSize; ++y) {
    uchar* line = preview_.scanLine(y);
    for (int x = 0; x < WeightMapSize; ++x)
      line[x] = static_cast<uchar>(coverage[WeightIndex(y, x)] * 255 + 0.5f);
  }
  // scaled's default fast transformation shows each sample as a sharp 3x3 block, three times the
  // map's size.
  previewLabel_->setPixmap(QPixmap::fromImage(preview_.scaled(3 * WeightMapSize, 3 * WeightMapSize)));
  // The callback may be empty; the dialog still previews itself.
  if (previewed_) previewed_(coverage);
}
