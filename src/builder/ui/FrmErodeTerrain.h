// The "Erode Terrain" dialog: hydraulic and thermal erosion of the whole terrain with a preset
// or settings of the user's, previewed live: each change erodes a copy of the heights on the
// editor's worker (progress shown, Cancel stops it) and shows the result. OK hands the eroded
// heightmap over; Cancel leaves the heights as they were.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "terrain/Erosion.h"

class BackgroundTask;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

// How the dialog runs erosion: `start` erodes a copy of the heights on `work` and calls back
// with the result (false when it could not start).
struct ErosionRunner {
  BackgroundTask& work;
  std::function<bool(const ErosionSettings&, std::function<void(const QImage&)>)> start;
};

class FrmErodeTerrain : public QDialog {
 public:
  static constexpr const char* Title = "Erode Terrain";

  FrmErodeTerrain(ErosionRunner runner, QWidget* parent = nullptr);

  // The settings the controls show.
  ErosionSettings Settings() const;
  // The eroded heightmap for the settings shown; null until its preview has finished.
  const QImage& Result() const { return result_; }

  // Handlers, named after their controls.
  void Preset_Changed(int index);
  void Setting_Changed();
  // Starts the preview of the settings shown (after the one running has stopped).
  void Preview();

  QComboBox* Preset() const { return preset_; }
  QSpinBox* Droplets() const { return droplets_; }
  QSpinBox* Seed() const { return seed_; }

 protected:
  void done(int result) override;

 private:
  void BuildControls();
  void Show(const ErosionSettings& settings);
  void Finished(const QImage& eroded, int generation);

  ErosionRunner runner_;
  QImage result_;
  bool acceptWhenDone_ = false;
  bool previewAgain_ = false;
  int generation_ = 0;  // counts the changes of the settings: a preview is for one of them
  QTimer* delay_ = nullptr;
  QLabel* preview_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QComboBox* preset_ = nullptr;
  QSpinBox* droplets_ = nullptr;
  QDoubleSpinBox* inertia_ = nullptr;
  QDoubleSpinBox* capacity_ = nullptr;
  QDoubleSpinBox* erodeSpeed_ = nullptr;
  QDoubleSpinBox* depositSpeed_ = nullptr;
  QDoubleSpinBox* evaporation_ = nullptr;
  QSpinBox* thermalPasses_ = nullptr;
  QDoubleSpinBox* restingAngle_ = nullptr;
  QSpinBox* seed_ = nullptr;
  QPushButton* ok_ = nullptr;
};
