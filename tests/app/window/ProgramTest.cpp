// The real program under the test's display, started as a user would with a project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "support/TestSupport.h"

namespace {
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(10000);
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Share of pixels in `area` that are not black.
double Lit(const QImage& image, const QRect& area) {
  int lit = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); y += 4) {
    for (int x = area.left(); x <= area.right(); x += 4) {
      ++all;
      if (QColor(image.pixel(x, y)).value() > 16) ++lit;
    }
  }
  return all ? double(lit) / all : 0;
}
}  // namespace

TEST(Program, OpensTheProjectOnItsCommandLineAndShowsTheTerrain) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (xdotool.isEmpty()) QORV_SKIP() << "xdotool is missing (scripts/setup.sh installs it)";

  TempFolder folder;
  const std::string project = folder.Write("my valley.qorv",
                                           "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n"
                                           "\"a\",\"Valley\"\r\n"
                                           "\"c\",11850,3000,-1200,0,-.4226183,.9063078,80\r\n");
  QProcess program;
  // The program's per-user files (recovery copies, recent projects) are the test's own: a copy
  // left by an editor that once ended badly on this machine must not stop it with a question.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", QString::fromStdString(folder.File("data")));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.File("config")));
  program.setProcessEnvironment(environment);
  program.start(QString::fromStdString(BuiltProgramFolder() + "/qorvproto"),
                {QString::fromStdString(project)});
  ASSERT_TRUE(program.waitForStarted(10000));

  // Wait (with a generous limit) for the window with the project's caption, then for terrain.
  QString window;
  double lit = 0;
  QImage shot;
  QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired() && lit < 0.2) {
    QTest::qWait(250);
    if (window.isEmpty()) {
      window = Output(xdotool, {"search", "--name", "^Valley - Qorvane$"}).section('\n', 0, 0);
      continue;
    }
    shot = QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
    if (shot.width() < 640) continue;
    // The 3D view: the left 633 pixels below the menu bar.
    lit = Lit(shot, QRect(8, shot.height() - 664 + 8, 633, 633));
  }
  EXPECT_FALSE(window.isEmpty()) << "no window captioned \"Valley - Qorvane\"";
  if (!window.isEmpty()) EXPECT_EQ(Output(xdotool, {"getwindowname", window}), "Valley - Qorvane");
  EXPECT_GE(lit, 0.2) << "the 3D view stayed black";

  program.kill();
  program.waitForFinished(10000);
}
