// The Lights window: a tool window listing the terrain's lights, with buttons to add and remove
// them, fields for the chosen light's position or direction, colour and intensity, and the
// "Use Shadows" choice. Every change goes through a LightsHost, which makes it an undo step.
#pragma once

#include <QWidget>

#include "terrain/LightsHost.h"
#include "terrain/ui/ChooseColour.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FrmLights : public QWidget {
 public:
  static constexpr const char* Title = "Lights";

  FrmLights(LightsHost& host, ChooseColour chooseColour, QWidget* parent = nullptr);

  // Shows the lights as the host holds them now; call it after a change made elsewhere (undo,
  // redo, a drag in the 3D view, another project). The chosen light stays chosen if it exists.
  void Refresh();
  // The light chosen in the list, −1 for none.
  int ChosenLight() const;
  void ChooseLight(int index);
  // How far above the ground a click in the 3D view puts the chosen point light.
  float PlacementHeight() const { return placementHeight_; }

  // Handlers, named after their controls. The controls call them; so may tests.
  void AddPoint_Click();
  void AddDirectional_Click();
  void AddAmbient_Click();
  void Remove_Click();
  void Colour_Click();
  void Coordinate_Edited(int axis);
  void Intensity_Edited();
  void Height_Edited();
  void Shadows_Click(bool on);

  QListWidget* LightList() const { return lightList_; }
  QLineEdit* Coordinate(int axis) const { return coordinates_[axis]; }
  QLineEdit* Intensity() const { return intensity_; }
  QLineEdit* Height() const { return height_; }
  QCheckBox* Shadows() const { return shadows_; }
  QPushButton* Colour() const { return colour_; }
  // The line that says why a typed value was refused; empty otherwise.
  QLabel* Problem() const { return problem_; }

 private:
  void BuildControls();
  void ShowChosenLight();
  void AddLight(const LightSource& light);
  void ChangeChosen(const LightSource& light);
  void Refuse(QLineEdit* field, const QString& why);

  LightsHost& host_;
  ChooseColour chooseColour_;
  float placementHeight_ = 500;

  QListWidget* lightList_ = nullptr;
  QPushButton* remove_ = nullptr;
  QLabel* placeLabel_ = nullptr;
  QLineEdit* coordinates_[3] = {};
  QPushButton* colour_ = nullptr;
  QLineEdit* intensity_ = nullptr;
  QLineEdit* height_ = nullptr;
  QCheckBox* shadows_ = nullptr;
  QLabel* problem_ = nullptr;
};
