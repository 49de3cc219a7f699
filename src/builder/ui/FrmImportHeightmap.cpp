/*
 * The import dialog reads the chosen file on a BackgroundTask of its own and keeps the resampled
 * heights in heights_. Apply then turns those heights, with the flips and the low and high levels,
 * into result_, the preview and the Ok button's state. Read handles every change that needs the
 * file read again: the constructor, a RAW width or height edit, and the byte order. It clears the
 * old heights and problem, then either starts reading or cancels the running read and sets
 * readAgain_, so that the ended handler starts the new read. A read that succeeds hands its
 * heights over on the dialog's thread; a failed read goes to Refused, which shows the reason.
 */
#include "builder/ui/FrmImportHeightmap.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "platform/BackgroundTask.h"
#include "platform/FileError.h"
#include "terrain/HeightLevels.h"

namespace {
// Side in pixels of the square preview; Apply scales result_ to it whatever the heightmap's own
// size.
constexpr int PreviewSide = 3 * 81;

// Formats a fine level as its height with one decimal, for the range label.
QString Units(int level) { return QString::number(HeightOfFineLevel(level), 'f', 1); }
}  // namespace

FrmImportHeightmap::FrmImportHeightmap(const std::string& path, QWidget* parent)
    : QDialog(parent), path_(path), raw_(IsRawHeightmapName(path)) {
  setWindowTitle(Title);
  BuildControls();
  reading_ = new BackgroundTask(this);
  connect(reading_, &BackgroundTask::progressed, this,
          [this](const QString&, double fraction) { progress_->setValue(static_cast<int>(fraction * 100)); });
  // Hides the bar whatever the outcome; if a newer RAW size arrived while this read ran,
  // std::exchange clears the flag and starts the read for the sizes shown now.
  connect(reading_, &BackgroundTask::ended, this, [this](bool) {
    progress_->setVisible(false);
    if (std::exchange(readAgain_, false)) StartReading();
  });
  // The first read starts only after the controls exist and the task's signals are connected, so
  // its progress and end reach the bar.
  Read();
}

void FrmImportHeightmap::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  preview_ = new QLabel(this);
  preview_->setObjectName("Preview");
  preview_->setFixedSize(PreviewSide, PreviewSide);
  preview_->setFrameShape(QFrame::Box);
  layout->addWidget(preview_);

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QFileInfo(QString::fromStdString(path_)).fileName(), this));
  auto* form = new QFormLayout;
  flipVertical_ = new QCheckBox("Flip &vertical", this);
  flipHorizontal_ = new QCheckBox("Flip &horizontal", this);
  form->addRow(flipVertical_);
  form->addRow(flipHorizontal_);
  // Levels range over 0..MaxFineLevel; a change only re-applies, because the flips and the range
  // act on heights already read.
  auto level = [this](const char* name, int value) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(0, MaxFineLevel);
    box->setValue(value);
    connect(box, &QSpinBox::valueChanged, this, &FrmImportHeightmap::Apply);
    return box;
  };
  low_ = level("Low", 0);
  high_ = level("High", MaxFineLevel);
  form->addRow("Lowest value to level:", low_);
  form->addRow("Highest value to level:", high_);
  range_ = new QLabel(this);
  form->addRow(range_);
  for (QCheckBox* flip : {flipVertical_, flipHorizontal_})
    connect(flip, &QCheckBox::toggled, this, &FrmImportHeightmap::Apply);

  // A RAW file has no header: its size and byte order are the user's to say.
  auto rawSide = [this](const char* name) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    // At least 2 samples a side; the boxes are disabled for files that are not RAW, whose size
    // comes from the file itself.
    box->setRange(2, MaxImportSide);
    box->setEnabled(raw_);
    // Tied to editingFinished rather than valueChanged, so the file is read again once an edit
    // ends, not at every change of the value.
    connect(box, &QSpinBox::editingFinished, this, &FrmImportHeightmap::Read);
    return box;
  };
  rawWidth_ = rawSide("RawWidth");
  rawHeight_ = rawSide("RawHeight");
  bigEndian_ = new QCheckBox("RAW is big-endian", this);
  bigEndian_->setEnabled(raw_);
  connect(bigEndian_, &QCheckBox::toggled, this, &FrmImportHeightmap::Read);
  form->addRow("RAW width:", rawWidth_);
  form->addRow("RAW height:", rawHeight_);
  form->addRow(bigEndian_);
  if (raw_) {
    // The guess from the file's length fills both boxes; with no square fit both show 2, the
    // lowest the boxes allow. setValue emits no editingFinished, so the constructor's own Read
    // does the first read with these values.
    const std::optional<int> square = SquareRawSide(QFileInfo(QString::fromStdString(path_)).size());
    rawWidth_->setValue(square.value_or(2));
    rawHeight_->setValue(square.value_or(2));
  }
  side->addLayout(form);
  problem_ = new QLabel(this);
  problem_->setObjectName("Problem");
  problem_->setWordWrap(true);
  problem_->setStyleSheet("color: #b00000");
  side->addWidget(problem_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  progress_->setRange(0, 100);
  progress_->setVisible(false);
  side->addWidget(progress_);
  side->addStretch();
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  side->addWidget(buttons_);
  layout->addLayout(side);
}

QString FrmImportHeightmap::Problem() const { return problem_->text(); }

bool FrmImportHeightmap::Reading() const { return reading_->Busy(); }

void FrmImportHeightmap::Read() {
  // Dropping the heights and applying first blanks the preview and disables Ok, so a heightmap
  // read for an older RAW size cannot be accepted while the new read is pending.
  heights_.reset();
  problem_->clear();
  Apply();
  if (reading_->Busy()) {
    readAgain_ = true;
    reading_->Cancel();
    return;
  }
  StartReading();
}

void FrmImportHeightmap::StartReading() {
  // The path and RAW layout are copied into locals for the worker to capture, so the worker reads
  // no widgets and no members off the dialog's thread.
  const std::string path = path_;
  const std::optional<RawLayout> raw =
      raw_ ? std::optional(RawLayout{rawWidth_->value(), rawHeight_->value(), bigEndian_->isChecked()})
           : std::nullopt;
  progress_->setValue(0);
  progress_->setVisible(true);
  reading_->Start(
      "Reading the heightmap...",
      [this, path, raw](Progress& progress) -> BackgroundTask::Finish {
        // The worker's result goes into a shared_ptr that the finishing closure captures and then
        // moves into heights_.
        auto heights = std::make_shared<ResampledHeights>(ReadResampledHeights(path, raw, &progress));
        // Runs on the dialog's thread, and only for the read of the size shown.
        return [this, heights] {
          heights_ = std::move(*heights);
          Apply();
        };
      },
      [this](std::exception_ptr error) { Refused(error); });
}

// A FileError's text is shown as it stands; any other exception gets the path put before it, and
// an unknown throw gets a plain "cannot be read". For RAW files a hint about width and height
// follows. Apply runs afterwards so the preview stays empty and Ok stays off.
void FrmImportHeightmap::Refused(std::exception_ptr error) {
  QString reason;
  try {
    std::rethrow_exception(error);
  } catch (const FileError& e) {
    reason = QString::fromStdString(e.what());
  } catch (const std::exception& e) {
    reason = QString::fromStdString(path_ + ": cannot be read: " + e.what());
  } catch (...) {
    reason = QString::fromStdString(path_ + ": cannot be read");
  }
  problem_->setText(reason + (raw_ ? "\n\nGive the RAW file's width and height." : QString()));
  Apply();
}

void FrmImportHeightmap::Apply() {
  // Without heights the result is a null image; the options are passed in the order horizontal
  // flip, vertical flip, low, high.
  result_ = heights_ ? ImportedHeightmap(*heights_, {flipHorizontal_->isChecked(), flipVertical_->isChecked(),
                                                     low_->value(), high_->value()})
                     : QImage();
  // The label follows the spin boxes even while no file has been read.
  range_->setText("Heights " + Units(low_->value()) + " to " + Units(high_->value()) + " units");
  // QImage::scaled ignores the aspect ratio by default, so a non-square heightmap is stretched to
  // fill the square preview.
  preview_->setPixmap(result_.isNull() ? QPixmap()
                                       : QPixmap::fromImage(result_.scaled(PreviewSide, PreviewSide)));
  // Ok is enabled exactly while a result exists, so accept never returns a null heightmap.
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(!result_.isNull());
}
