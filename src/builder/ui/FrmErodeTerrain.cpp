/*
 * A dialog that previews terrain erosion. Each change of setting marks the kept result stale,
 * bumps a generation count and restarts a 250 ms timer. When the timer fires, the runner erodes in
 * the background, and only a result whose generation still matches is shown and kept. OK waits for
 * a current result before closing, and Cancel stops running work.
 */
#include "builder/ui/FrmErodeTerrain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/BackgroundTask.h"

namespace {
constexpr int PreviewSide = 3 * 81;
constexpr ErosionPreset Presets[] = {ErosionPreset::SoftSoil, ErosionPreset::Rock, ErosionPreset::Sand};
constexpr const char* PresetNames[] = {"Soft soil", "Rock", "Sand", "Custom"};
// The index of the last name, Custom; the names before it line up with Presets by index.
constexpr int CustomPreset = 3;
}  // namespace

FrmErodeTerrain::FrmErodeTerrain(ErosionRunner runner, QWidget* parent)
    : QDialog(parent), runner_(std::move(runner)) {
  setWindowTitle(Title);
  BuildControls();
  // Progress arrives as a fraction and shows as a percentage; 0.42 shows 42.
  connect(&runner_.work, &BackgroundTask::progressed, this,
          [this](const QString&, double fraction) { progress_->setValue(static_cast<int>(fraction * 100)); });
  connect(&runner_.work, &BackgroundTask::ended, this, [this](bool) {
    progress_->setVisible(false);
    // A preview asked for while the last one ran starts once that one has ended. The flag is
    // cleared so the rerun happens only once.
    if (std::exchange(previewAgain_, false)) Preview();
  });
  // Filling in the first preset sets every box and, through Setting_Changed, schedules the first
  // preview.
  Preset_Changed(0);
}

void FrmErodeTerrain::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  preview_ = new QLabel(this);
  preview_->setObjectName("Preview");
  preview_->setFixedSize(PreviewSide, PreviewSide);
  preview_->setFrameShape(QFrame::Box);
  left->addWidget(preview_);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setVisible(false);
  left->addWidget(progress_);
  left->addStretch();
  layout->addLayout(left);

  auto* form = new QFormLayout;
  preset_ = new QComboBox(this);
  preset_->setObjectName("Preset");
  for (const char* name : PresetNames) preset_->addItem(name);
  // Activated fires only on a choice by the user, so the index changes that code makes in
  // Preset_Changed do not call back here.
  connect(preset_, &QComboBox::activated, this, &FrmErodeTerrain::Preset_Changed);
  form->addRow("&Preset:", preset_);
  // Each helper adds a labelled box whose every value change goes to Setting_Changed. The helpers
  // hold `form` by reference and are used only within this method.
  auto whole = [&](const char* label, int low, int high) {
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    connect(box, &QSpinBox::valueChanged, this, &FrmErodeTerrain::Setting_Changed);
    form->addRow(label, box);
    return box;
  };
  auto share = [&](const char* label, double low, double high) {
    auto* box = new QDoubleSpinBox(this);
    box->setRange(low, high);
    box->setDecimals(3);
    box->setSingleStep(0.01);
    connect(box, &QDoubleSpinBox::valueChanged, this, &FrmErodeTerrain::Setting_Changed);
    form->addRow(label, box);
    return box;
  };
  droplets_ = whole("&Droplets:", 0, 500000);
  inertia_ = share("&Inertia:", 0, 1);
  capacity_ = share("Sediment &capacity:", 0, 64);
  erodeSpeed_ = share("&Erode speed:", 0, 1);
  depositSpeed_ = share("De&posit speed:", 0, 1);
  evaporation_ = share("E&vaporation:", 0, 1);
  thermalPasses_ = whole("&Thermal passes:", 0, 500);
  restingAngle_ = share("&Resting angle (degrees):", 1, 89);
  restingAngle_->setDecimals(1);
  restingAngle_->setSingleStep(1);
  seed_ = whole("&Seed:", 0, 1 << 30);
  droplets_->setObjectName("Droplets");
  seed_->setObjectName("Seed");

  auto* right = new QVBoxLayout;
  right->addLayout(form);
  auto* note = new QLabel("The heights are eroded at 16 bits: an 8-bit terrain becomes a 16-bit one.", this);
  note->setWordWrap(true);
  right->addWidget(note);
  right->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  right->addWidget(buttons);
  layout->addLayout(right);

  // A burst of changes (a spin box held down) previews once, when it settles.
  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(250);
  connect(delay_, &QTimer::timeout, this, &FrmErodeTerrain::Preview);
}

ErosionSettings FrmErodeTerrain::Settings() const {
  ErosionSettings settings;
  HydraulicErosion& water = settings.hydraulic;
  water.droplets = droplets_->value();
  water.inertia = inertia_->value();
  water.capacity = capacity_->value();
  water.erodeSpeed = erodeSpeed_->value();
  water.depositSpeed = depositSpeed_->value();
  water.evaporation = evaporation_->value();
  settings.thermal.passes = thermalPasses_->value();
  settings.thermal.restingAngleDegrees = restingAngle_->value();
  settings.seed = static_cast<std::uint32_t>(seed_->value());
  return settings;
}

void FrmErodeTerrain::Show(const ErosionSettings& settings) {
  // The boxes are blocked while a preset fills them, so the eight setValue calls do not each
  // restart the timer; Preset_Changed then calls Setting_Changed once itself.
  const QSignalBlocker blocks[] = {QSignalBlocker(droplets_),      QSignalBlocker(inertia_),
                                   QSignalBlocker(capacity_),      QSignalBlocker(erodeSpeed_),
                                   QSignalBlocker(depositSpeed_),  QSignalBlocker(evaporation_),
                                   QSignalBlocker(thermalPasses_), QSignalBlocker(restingAngle_)};
  droplets_->setValue(settings.hydraulic.droplets);
  inertia_->setValue(settings.hydraulic.inertia);
  capacity_->setValue(settings.hydraulic.capacity);
  erodeSpeed_->setValue(settings.hydraulic.erodeSpeed);
  depositSpeed_->setValue(settings.hydraulic.depositSpeed);
  evaporation_->setValue(settings.hydraulic.evaporation);
  thermalPasses_->setValue(settings.thermal.passes);
  restingAngle_->setValue(settings.thermal.restingAngleDegrees);
}

void FrmErodeTerrain::Preset_Changed(int index) {
  // Custom and out-of-range indices change nothing, and the boxes keep their values.
  if (index < 0 || index >= CustomPreset) return;
  preset_->setCurrentIndex(index);
  Show(PresetSettings(Presets[index]));
  // Setting_Changed switches the combo to Custom, so the chosen index is set again afterwards.
  Setting_Changed();
  preset_->setCurrentIndex(index);
}

void FrmErodeTerrain::Setting_Changed() {
  preset_->setCurrentIndex(CustomPreset);
  // Clearing the result makes OK wait for the new preview rather than take an outdated one.
  result_ = QImage();
  ++generation_;
  delay_->start();
}

void FrmErodeTerrain::Preview() {
  delay_->stop();
  if (runner_.work.Busy()) {
    // The running preview is for settings no longer shown: it stops, then this one starts.
    previewAgain_ = true;
    runner_.work.Cancel();
    return;
  }
  const ErosionSettings settings = Settings();
  progress_->setValue(0);
  progress_->setVisible(true);
  // The generation is captured now, so Finished can tell a result from before later edits and drop
  // it.
  const int generation = generation_;
  // When the runner refuses to start, the bar is hidden again and no result will come.
  if (!runner_.start(settings, [this, generation](const QImage& eroded) { Finished(eroded, generation); })) {
    progress_->setVisible(false);
  }
}

void FrmErodeTerrain::Finished(const QImage& eroded, int generation) {
  // Only the preview of the settings shown counts.
  if (generation != generation_) return;
  result_ = eroded;
  // Scaling to the square preview box ignores the picture's aspect ratio.
  preview_->setPixmap(QPixmap::fromImage(eroded.scaled(PreviewSide, PreviewSide)));
  // An OK pressed while waiting closes the dialog here, with the result just stored.
  if (std::exchange(acceptWhenDone_, false)) QDialog::done(Accepted);
}

void FrmErodeTerrain::done(int result) {
  if (result == Accepted && result_.isNull()) {
    // OK before the preview is in: it is taken as soon as it is.
    acceptWhenDone_ = true;
    // A pending timer is cut short, or an idle runner is started; work already running is left to
    // finish.
    if (delay_->isActive() || !runner_.work.Busy()) Preview();
    return;
  }
  acceptWhenDone_ = false;
  // Cancel drops running work and any queued rerun, so no preview starts after the dialog closes.
  if (result != Accepted && runner_.work.Busy()) {
    previewAgain_ = false;
    runner_.work.Cancel();
  }
  QDialog::done(result);
}
