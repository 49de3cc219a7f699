// While the editor works (here: loading a project) it lets the window repaint, but the user's
// clicks and mouse moves wait: real input from the display server arrives in the middle of the
// work and must reach its handlers only once the work is done.
#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#include "EditorFixture.h"

namespace {
void Xdotool(const QStringList& arguments) {
  QProcess::execute(QStandardPaths::findExecutable("xdotool"), arguments);
}

}  // namespace

TEST_F(EditorTest, InputDuringWorkWaitsUntilTheWorkIsDone) {
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) QORV_SKIP() << "xdotool is missing";
  FrmMain& w = Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const std::string project = WriteProject("valley.qorv", "Valley");
  const QPoint view = w.View()->mapToGlobal(QPoint(200, 150));
  const QPoint exitButton =
      Find<QPushButton>("exitButton")->mapToGlobal(Find<QPushButton>("exitButton")->rect().center());

  // At the first pump of the load: the mouse moves over the 3D view, then clicks Exit; the
  // display server has them before the pump runs.
  bool sent = false;
  std::vector<std::string> readoutsWhileWorking;
  pumping = [&] {
    readoutsWhileWorking.push_back(Find<QLabel>("cursorLabel")->text().toStdString());
    if (sent) return;
    sent = true;
    Xdotool({"mousemove", QString::number(view.x()), QString::number(view.y())});
    Xdotool({"mousemove", QString::number(exitButton.x()), QString::number(exitButton.y()), "click", "1"});
    QThread::msleep(300);
  };
  const std::string before = Find<QLabel>("cursorLabel")->text().toStdString();
  w.OpenProject(project);

  ASSERT_TRUE(sent);
  EXPECT_EQ(Shown(w), "Valley - Qorvane");  // the load finished
  EXPECT_EQ(ends, 0) << "Exit ran in the middle of the load";
  for (const std::string& readout : readoutsWhileWorking) EXPECT_EQ(readout, before);

  // Once the work is done the input arrives: the read-outs follow the mouse and Exit ends.
  QDeadlineTimer deadline(5000);
  while (ends == 0 && !deadline.hasExpired()) QTest::qWait(20);
  EXPECT_EQ(ends, 1);
  EXPECT_NE(Find<QLabel>("cursorLabel")->text().toStdString(), before);
}
