// The Paint window: the ground's layers (thumbnails, the topmost first) with Add, Remove, Move
// Up/Down, tiling, Import Weights and Fill by slope and height, and the paint brush's size,
// strength and falloff. While it is shown the left button in the 3D view paints the chosen layer.
#pragma once

#include <QWidget>
#include <functional>

#include "brushes/GroundBrush.h"
#include "brushes/ui/PaintWindowHost.h"

class Dialogs;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QSpinBox;

class FrmPaint : public QWidget {
 public:
  static constexpr const char* Title = "Paint Ground";
  static constexpr const char* PictureFilter =
      "Pictures|*.bmp;*.png;*.jpg;*.jpeg;*.tga;*.tif;*.tiff;*.webp|All Files|*.*";

  // `brush` and `host` must outlive the window; the host is told when the window opens and closes.
  FrmPaint(GroundBrush& brush, PaintWindowHost& host, Dialogs& dialogs, QWidget* parent = nullptr);

  // Shows the layers and the brush as they are now: after undo, a key, another project.
  void Refresh();

  // Handlers, named after their controls. The controls call them; so may tests.
  void AddLayer_Click();
  void RemoveLayer_Click();
  void Move_Click(int by);  // +1 up, -1 down
  void Tiling_Edited();
  void ImportWeights_Click();
  void Fill_Click();
  // Fills the chosen layer as `fill` says, one undo step.
  bool Fill(const struct GroundFill& fill);

  QListWidget* LayerList() const { return list_; }
  QSpinBox* Size() const { return size_; }
  QSpinBox* Strength() const { return strength_; }
  QComboBox* Falloff() const { return falloff_; }
  QDoubleSpinBox* Tiling() const { return tiling_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  QPushButton* Button(const char* name, const char* text);
  int LayerOfRow(int row) const;
  int RowOfLayer(int layer) const;
  bool Change(GroundLayers after, const QString& text, int chosen);

  GroundBrush& brush_;
  PaintWindowHost& host_;
  Dialogs& dialogs_;
  QListWidget* list_ = nullptr;
  QPushButton *remove_ = nullptr, *up_ = nullptr, *down_ = nullptr, *import_ = nullptr, *fill_ = nullptr;
  QDoubleSpinBox* tiling_ = nullptr;
  QSpinBox* size_ = nullptr;
  QSpinBox* strength_ = nullptr;
  QComboBox* falloff_ = nullptr;
  bool refreshing_ = false;
};
