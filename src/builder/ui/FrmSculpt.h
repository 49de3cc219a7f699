// The Sculpt window: a tool window holding the sculpt brush's tool, size, strength and falloff.
// While it is shown the left button in the 3D view sculpts; it says so when it opens and closes.
#pragma once

#include <QWidget>
#include <functional>

#include "builder/SculptBrush.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

class FrmSculpt : public QWidget {
 public:
  static constexpr const char* Title = "Sculpt Terrain";

  // `brush` must outlive the window; `toolSwitched(true)` when the window opens, false when it
  // closes.
  FrmSculpt(SculptBrush& brush, std::function<void(bool on)> toolSwitched, QWidget* parent = nullptr);

  // Shows the brush as it is now; call it after the keys changed it.
  void Refresh();

  // Handlers, named after their controls. The controls call them; so may tests.
  void Tool_Click(SculptTool tool);
  void Size_Edited();
  void Strength_Edited();
  void Falloff_Changed(int index);

  QButtonGroup* Tools() const { return tools_; }
  QLineEdit* Size() const { return size_; }
  QLineEdit* Strength() const { return strength_; }
  QSlider* StrengthSlider() const { return strengthSlider_; }
  QComboBox* Falloff() const { return falloff_; }
  // The line that says why a typed value was refused; empty otherwise.
  QLabel* Problem() const { return problem_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  // A whole number typed into `field` within low..high, or the reason it is refused.
  bool TakeTyped(QLineEdit* field, int low, int high, const QString& what, int& into);

  SculptBrush& brush_;
  std::function<void(bool)> toolSwitched_;
  QButtonGroup* tools_ = nullptr;
  QLineEdit* size_ = nullptr;
  QSlider* sizeSlider_ = nullptr;
  QLineEdit* strength_ = nullptr;
  QSlider* strengthSlider_ = nullptr;
  QComboBox* falloff_ = nullptr;
  QLabel* problem_ = nullptr;
};
