// "Export Level...": which parts the level file holds, asked before the file is chosen; Check
// Level checks the level with the options last chosen here.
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
  QCheckBox *sealed_, *normals_, *objects_, *join_, *cleanGround_;
  // Their ranges are the batch tool's, so they cannot hold a value it would refuse.
  QDoubleSpinBox *roofHeight_, *tolerance_, *minFold_;
};
