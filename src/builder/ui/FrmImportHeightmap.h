// The "Import Heightmap" dialog: the picture or RAW file chosen, resampled to the terrain, shown
// as it will stand with its flips and height range; a RAW file's width, height and byte order
// (guessed as a square from its length). Nothing changes before OK; a refused file says why.
// The file is read and resampled on a worker of the dialog's own, its progress shown, so that a
// picture of thousands of samples a side leaves the window responsive.
#pragma once

#include <QDialog>
#include <QImage>
#include <optional>
#include <string>

#include "terrain/HeightmapImport.h"

class BackgroundTask;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QSpinBox;

class FrmImportHeightmap : public QDialog {
 public:
  static constexpr const char* Title = "Import Heightmap";

  explicit FrmImportHeightmap(const std::string& path, QWidget* parent = nullptr);

  // The heightmap as it will come in (16-bit); null while the file is read or refused.
  const QImage& Result() const { return result_; }
  // Why the file is refused; empty when it is not.
  QString Problem() const;
  // The file is being read; Result and Problem tell of it once this is false.
  bool Reading() const;

  // Handlers: the file read again (a RAW size changed), the options applied again.
  void Read();
  void Apply();

  QCheckBox* FlipVertical() const { return flipVertical_; }
  QCheckBox* FlipHorizontal() const { return flipHorizontal_; }
  QSpinBox* Low() const { return low_; }
  QSpinBox* High() const { return high_; }
  QSpinBox* RawWidth() const { return rawWidth_; }
  QSpinBox* RawHeight() const { return rawHeight_; }
  QCheckBox* BigEndian() const { return bigEndian_; }

 private:
  void BuildControls();
  void StartReading();
  void Refused(std::exception_ptr error);

  std::string path_;
  bool raw_;
  std::optional<ResampledHeights> heights_;
  QImage result_;
  QLabel* preview_ = nullptr;
  QLabel* problem_ = nullptr;
  QLabel* range_ = nullptr;
  QCheckBox* flipVertical_ = nullptr;
  QCheckBox* flipHorizontal_ = nullptr;
  QSpinBox* low_ = nullptr;
  QSpinBox* high_ = nullptr;
  QSpinBox* rawWidth_ = nullptr;
  QSpinBox* rawHeight_ = nullptr;
  QCheckBox* bigEndian_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QProgressBar* progress_ = nullptr;
  BackgroundTask* reading_ = nullptr;  // a child: it stops and waits for its worker when the dialog goes
  bool readAgain_ = false;             // the running read is for a RAW size no longer shown
};
