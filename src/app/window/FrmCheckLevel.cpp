/*
 * Builds the Check Level window: a summary label, a four-column list of problems, and a row with
 * the coplanar threshold and a Check Again button. ShowProblems takes the problems and adds one
 * row per problem in the same order, so a row's index picks the problem that a double click hands
 * to the chosen callback. The threshold is read from and written to the per-user settings. Both
 * finishing an edit of the threshold and the button call recheck.
 */
#include "app/window/FrmCheckLevel.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Each call opens the same per-user INI store, so the value written after an edit is the one read
// the next time the window is built.
QSettings UserSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Qorvane", "qorvproto");
}
constexpr const char* kCoplanarKey = "levelCheck/coplanarDegrees";
}  // namespace

FrmCheckLevel::FrmCheckLevel(QWidget* parent, std::function<void(const LevelProblem&)> chosen,
                             std::function<void()> recheck)
    : QWidget(parent, Qt::Tool), chosen_(std::move(chosen)) {
  setObjectName("checkLevelWindow");
  setWindowTitle("Check Level");
  resize(820, 420);
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel;
  summary_->setObjectName("checkSummary");
  summary_->setWordWrap(true);
  layout->addWidget(summary_);

  list_ = new QTreeWidget;
  list_->setObjectName("problemList");
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"Kind", "Severity", "Where", "What to do"});
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(0, 80);
  list_->setColumnWidth(1, 70);
  list_->setColumnWidth(2, 260);
  list_->setWordWrap(true);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const int index = list_->indexOfTopLevelItem(item);
    // The bounds check skips an item that is not at the top level (indexOfTopLevelItem gives -1)
    // and any row past the stored problems.
    if (index >= 0 && static_cast<std::size_t>(index) < problems_.size()) chosen_(problems_[index]);
  });
  layout->addWidget(list_);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Nearly coplanar below:"));
  coplanar_ = new QDoubleSpinBox;
  coplanar_->setObjectName("coplanarDegrees");
  coplanar_->setRange(0.001, 10);
  coplanar_->setDecimals(3);
  coplanar_->setSingleStep(0.01);
  coplanar_->setSuffix(" degrees");
  // With nothing stored, the default of LevelCheckSettings is shown; setRange clamps any stored
  // value to 0.001 through 10.
  coplanar_->setValue(UserSettings().value(kCoplanarKey, LevelCheckSettings{}.coplanarDegrees).toDouble());
  connect(coplanar_, &QDoubleSpinBox::editingFinished, this, [this, recheck] {
    UserSettings().setValue(kCoplanarKey, coplanar_->value());
    recheck();
  });
  row->addWidget(coplanar_);
  row->addStretch();
  auto* again = new QPushButton("Check &Again");
  again->setObjectName("checkAgainButton");
  connect(again, &QPushButton::clicked, this, [recheck] { recheck(); });
  row->addWidget(again);
  layout->addLayout(row);
}

void FrmCheckLevel::ShowProblems(std::vector<LevelProblem> problems, const QString& checked) {
  problems_ = std::move(problems);
  list_->clear();
  int errors = 0;
  for (const LevelProblem& p : problems_) {
    const bool error = p.severity == ProblemSeverity::Error;
    // The bool adds as 0 or 1, so errors counts the error rows; every other severity counts as a
    // warning below.
    errors += error;
    auto* item = new QTreeWidgetItem({QString::fromStdString(p.kind), error ? "error" : "warning",
                                      QString::fromStdString(p.where), QString::fromStdString(p.what)});
    item->setToolTip(3, QString::fromStdString(p.what));
    if (error) item->setForeground(1, QColor(200, 0, 0));
    list_->addTopLevelItem(item);
  }
  // With 5 problems, 2 of them errors, the summary reads "2 errors and 3 warnings".
  const int warnings = static_cast<int>(problems_.size()) - errors;
  summary_->setText(problems_.empty()
                        ? "No problems found in " + checked + "."
                        : QString("%1 errors and %2 warnings in %3. Double-click a problem to fly there.")
                              .arg(errors)
                              .arg(warnings)
                              .arg(checked));
}

LevelCheckSettings FrmCheckLevel::Settings() const { return {.coplanarDegrees = coplanar_->value()}; }
