// "Fill by slope and height...": the slopes and heights the chosen layer fills, with a soft edge,
// and a preview of where it lands (white: filled, black: untouched) before Ok.
#pragma once

#include <QDialog>

#include "builder/GroundPaint.h"

class QDoubleSpinBox;
class QLabel;

class FrmFillLayer : public QDialog {
 public:
  FrmFillLayer(const HeightArray& heights, float cellSize, QWidget* parent = nullptr);

  GroundFill Fill() const;
  // The preview of the fill as the fields say now.
  const QImage& Preview() const { return preview_; }

 private:
  void UpdatePreview();

  const HeightArray& heights_;
  float cellSize_;
  QDoubleSpinBox *minSlope_, *maxSlope_, *minLevel_, *maxLevel_, *softEdge_;
  QLabel* previewLabel_;
  QImage preview_;
};
