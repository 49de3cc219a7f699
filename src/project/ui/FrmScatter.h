// The Scatter window: the models a scatter stroke places, each with a weight (how often it is
// picked), and the brush: size, density, spacing, spin and the slope and height ranges the
// objects keep to. While it is shown the left button in the 3D view scatters.
#pragma once

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class ScatterWindowHost;

class FrmScatter : public QWidget {
 public:
  static constexpr const char* Title = "Scatter Objects";

  // `host` must outlive the window.
  explicit FrmScatter(ScatterWindowHost& host, QWidget* parent = nullptr);

  // Shows the list and the brush as they are now; call it after the keys or the project changed
  // them.
  void Refresh();

  // Handlers, named after their controls. The controls call them; so may tests.
  void UseProjectModel_Click();
  void AddModel_Click();
  void Remove_Click();
  void Models_RowChanged(int row);
  void Weight_Changed(double weight);

  QListWidget* Models() const { return models_; }
  QComboBox* ProjectModels() const { return projectModels_; }
  QDoubleSpinBox* Weight() const { return weight_; }
  QSpinBox* Size() const { return size_; }
  QDoubleSpinBox* Density() const { return density_; }
  QDoubleSpinBox* Spacing() const { return spacing_; }
  QSpinBox* Spin() const { return spin_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  // The brush's numbers from the fields; a range whose low end passed its high end follows.
  void TakeFields();

  ScatterWindowHost& host_;
  QListWidget* models_ = nullptr;
  QComboBox* projectModels_ = nullptr;
  QDoubleSpinBox* weight_ = nullptr;
  QSpinBox* size_ = nullptr;
  QDoubleSpinBox* density_ = nullptr;
  QDoubleSpinBox* spacing_ = nullptr;
  QSpinBox* spin_ = nullptr;
  QSpinBox *minSlope_ = nullptr, *maxSlope_ = nullptr;
  QSpinBox *minHeight_ = nullptr, *maxHeight_ = nullptr;
  bool refreshing_ = false;
};
