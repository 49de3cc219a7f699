// File > Check Level: every problem the level check found, with its kind, severity, where it is
// and what to do. A double click on a problem hands it to `chosen` (the main window flies the
// camera there and marks its faces); "Check Again" and a new coplanar threshold ask `recheck`.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "export/LevelCheck.h"

class QDoubleSpinBox;
class QLabel;
class QTreeWidget;

class FrmCheckLevel : public QWidget {
 public:
  FrmCheckLevel(QWidget* parent, std::function<void(const LevelProblem&)> chosen,
                std::function<void()> recheck);

  // Lists `problems`; `checked` says what was checked ("the terrain and 12 objects").
  void ShowProblems(std::vector<LevelProblem> problems, const QString& checked);
  // The setting of the coplanar check, kept per user.
  LevelCheckSettings Settings() const;
  const std::vector<LevelProblem>& Problems() const { return problems_; }
  QTreeWidget& List() const { return *list_; }

 private:
  std::function<void(const LevelProblem&)> chosen_;
  std::vector<LevelProblem> problems_;
  QLabel* summary_;
  QDoubleSpinBox* coplanar_;
  QTreeWidget* list_;
};
