// The Sculpt window: a tool window holding the sculpt brush's tool, size, strength and falloff.
// While it is shown the left button in the 3D view sculpts; it says so when it opens and closes.
#pragma once

#include <QWidget>

#include "brushes/GroundBrush.h"
#include "brushes/ui/SculptWindowHost.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

class FrmSculpt : public QWidget {
 public:
  static constexpr const char* Title = "Sculpt Terrain";

  // `brush` and `host` must outlive the window; the host is told when the window opens and closes.
  FrmSculpt(GroundBrush& brush, SculptWindowHost& host, QWidget* parent = nullptr);

  // Shows the brush as it is now; call it after the keys changed it.
  void Refresh();

  // Handlers, named after their controls. The controls call them; so may tests.
  void Tool_Click(SculptMode tool);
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

  GroundBrush& brush_;
  SculptWindowHost& host_;
  QButtonGroup* tools_ = nullptr;
  QLineEdit* size_ = nullptr;
  QSlider* sizeSlider_ = nullptr;
  QLineEdit* strength_ = nullptr;
  QSlider* strengthSlider_ = nullptr;
  QComboBox* falloff_ = nullptr;
  QLabel* problem_ = nullptr;
};
