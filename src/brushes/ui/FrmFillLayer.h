// "Fill by slope and height...": the slopes and heights the chosen layer fills, with a soft edge,
// and a preview of where it lands (white: filled, black: untouched) before Ok.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "brushes/GroundPaint.h"

class QDoubleSpinBox;
class QLabel;

class FrmFillLayer : public QDialog {
 public:
  // `previewed` is handed the fill's coverage (FillCoverage) as the fields say, when the dialog
  // is made and at each change, so that the 3D view can show it too.
  FrmFillLayer(const FillGround& ground, std::function<void(const std::vector<float>& coverage)> previewed,
               QWidget* parent = nullptr);

  GroundFill Fill() const;
  // The preview of the fill as the fields say now.
  const QImage& Preview() const { return preview_; }

 private:
  void UpdatePreview();

  const FillGround& ground_;
  std::function<void(const std::vector<float>&)> previewed_;
  QDoubleSpinBox *minSlope_, *maxSlope_, *minLevel_, *maxLevel_, *softEdge_;
  QLabel* previewLabel_;
  QImage preview_;
};
