// "Export Level...": which parts the level file holds, asked before the file is chosen.
#pragma once

#include <QDialog>

#include "export/LevelMesh.h"

class QCheckBox;
class QDoubleSpinBox;

class LevelOptionsDialog : public QDialog {
 public:
  explicit LevelOptionsDialog(QWidget* parent = nullptr);

  LevelOptions Options() const;
  void SetOptions(const LevelOptions& options);

 private:
  QCheckBox *sealed_, *normals_, *objects_, *join_;
  QDoubleSpinBox* roofHeight_;
};
