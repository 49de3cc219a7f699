/*
 * Clicks the export buttons and File menu actions of the main window against a temporary project
 * folder. Dialog answers are queued in advance through the fixture's dialogs object, and each test
 * then reads the files written and the messages reported. It also checks the menus' shortcuts and
 * access keys, and that Ctrl+S saves from the 3D view, where Ctrl otherwise flies the camera.
 */
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <map>

#include "MainWindowFixture.h"

TEST_F(EditorTest, EachJmsButtonWritesItsFile) {
  Start(WriteProject("valley.qorv", "Valley"));
  struct Case {
    QPushButton* button;
    std::string file;
    std::string starts;
  };
  const Case cases[] = {
      {Find<QPushButton>("terrainJmsButton"), "terrain.jms", "8200\r\n3251\r\n"},
      {Find<QPushButton>("terrainModelButton"), "terrain.txt", ""},
  };
  // The save answer is queued before each click; rfind at position 0 tests that the file begins
  // with the expected text, so an empty start only needs a non-empty file.
  for (const auto& c : cases) {
    const std::string path = folder.File(c.file);
    dialogs.AnswerSaveFile(path);
    c.button->click();
    const std::string text = ReadWholeFile(path);
    EXPECT_FALSE(text.empty()) << c.file;
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.file;
    EXPECT_EQ(dialogs.Requests().back().options.title, "Export JMS");
  }
  // The terrain file holds a row of 0, 0, 0 and 1, written with six decimals and separated by
  // tabs.
  EXPECT_NE(ReadWholeFile(folder.File("terrain.jms")).find("0.000000\t0.000000\t0.000000\t1.000000"),
            std::string::npos);

  // "J M S" only asks.
  dialogs.AnswerSaveFile(folder.File("ignored.jms"));
  // This button uses up the queued answer but writes nothing to that path.
  Find<QPushButton>("jmsDialogButton")->click();
  EXPECT_TRUE(ReadWholeFile(folder.File("ignored.jms")).empty());

  // "JMS .2": the chosen object, or a message when none is chosen.
  Find<QPushButton>("objectJmsButton")->click();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "Error! No Object selected.");
  Find<QListWidget>("objectList")->setCurrentRow(0);
  dialogs.AnswerSaveFile(folder.File("crate.jms"));
  Find<QPushButton>("objectJmsButton")->click();
  const std::string crate = ReadWholeFile(folder.File("crate.jms"));
  EXPECT_NE(crate.find("\r\n36\r\n"), std::string::npos);  // 12 triangles, 36 vertices
  // Every queued answer was used, so each button asked exactly for the files it was given.
  EXPECT_TRUE(dialogs.AllAnswered());
}

TEST_F(EditorTest, AnExportThatCannotBeWrittenIsReported) {
  FrmMain& w = Start();
  // The parent folders do not exist, so the write fails; the message names the file and the window
  // stays open.
  dialogs.AnswerSaveFile(folder.File("missing/folder/terrain.jms"));
  Find<QPushButton>("terrainJmsButton")->click();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("terrain.jms"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(EditorTest, FileMenuOpensAndSavesProjects) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  const std::string other = WriteProject("hills.qorv", "Hills");
  dialogs.AnswerOpenFile(other);
  Find<QAction>("openAction")->trigger();
  // Opening runs as document work, so the test waits before reading the title and the list.
  window->Document().WaitForWork();
  EXPECT_EQ(Shown(w), "Hills - Qorvane");
  EXPECT_EQ(Find<QListWidget>("objectList")->count(), 2);
  EXPECT_EQ(dialogs.Requests().back().options.title, "QORV - Open Project");

  camera().CamPos = {1, 2, 3};
  Find<QAction>("saveAction")->trigger();
  // The saved camera record carries the position set just before, 1,2,3.
  EXPECT_NE(ReadWholeFile(other).find("\"c\",1,2,3,"), std::string::npos);

  const std::string copy = folder.File("copy.qorv");
  dialogs.AnswerSaveFile(copy);
  Find<QAction>("saveAsAction")->trigger();
  EXPECT_EQ(dialogs.Requests().back().options.title, "QORV - Save Project");
  EXPECT_NE(ReadWholeFile(copy).find("\"a\",\"Hills\""), std::string::npos);

  // A broken project is reported with its file; the scene stays.
  const std::string broken = folder.Write("broken.qorv", "\"c\",1,2\r\n");
  dialogs.AnswerOpenFile(broken);
  Find<QAction>("openAction")->trigger();
  window->Document().WaitForWork();
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_NE(dialogs.Messages().back().find("broken.qorv"), std::string::npos);
  EXPECT_EQ(Shown(w), "Hills - Qorvane");
  EXPECT_EQ(scene().ObjectCount(), 2);
}

TEST_F(EditorTest, MenusCarryTheirShortcuts) {
  FrmMain& w = Start();
  using Keys = QList<QKeySequence>;
  // The design's shortcut first (the menu shows it), then the one every desktop program uses.
  EXPECT_EQ(Find<QAction>("saveAction")->shortcuts(), Keys{QKeySequence(Qt::CTRL | Qt::Key_S)});
  EXPECT_EQ(Find<QAction>("saveAsAction")->shortcuts(),
            (Keys{QKeySequence(Qt::SHIFT | Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}));
  EXPECT_EQ(Find<QAction>("openAction")->shortcuts(),
            (Keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)}));
  EXPECT_EQ(Find<QAction>("exitAction")->shortcuts(),
            (Keys{QKeySequence(Qt::SHIFT | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Q)}));
  // Shift+F1 reaches the Exit item from the window.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The first shortcut of Exit works from the window; ends counting one shows that Exit ran once.
  QTest::keyClick(&w, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(ends, 1);
}

// Ctrl+S saves while the keyboard focus is in the 3D view, where Ctrl also flies the camera (only
// while the middle button is held).
TEST_F(EditorTest, CtrlSFromTheViewSavesTheChange) {
  const std::string valley = WriteProject("valley.qorv", "Valley");
  FrmMain& w = Start(valley);
  Find<QListWidget>("objectList")->setCurrentRow(0);
  Find<QPushButton>("moveXButton")->click();
  ASSERT_TRUE(w.Document().IsModified());
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.View()->setFocus();
  // Without the middle button, Ctrl is not taken by flying, so the press saves and the file holds
  // the moved object at 1001.
  QTest::keyClick(w.View(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(w.Document().IsModified());
  EXPECT_NE(ReadWholeFile(valley).find("\"o\",\"\\models\\crate.vtr\",1001,"), std::string::npos);
  EXPECT_EQ(Shown(w), "Valley - Qorvane");
}

TEST_F(EditorTest, NoMenuHasAnAccessKeyTwiceAndTheLevelMenuHoldsTheLevelsCommands) {
  FrmMain& w = Start();
  for (QMenu* menu : w.findChildren<QMenu*>()) {
    std::map<QChar, QString> keys;
    for (QAction* action : menu->actions()) {
      const QString text = action->text();
      const qsizetype amp = text.indexOf('&');
      // Actions with no ampersand, or one in last place, have no access key and are skipped.
      if (amp < 0 || amp + 1 >= text.size()) continue;
      // Case is ignored, so &S and &s clash.
      const QChar key = text[amp + 1].toLower();
      EXPECT_FALSE(keys.contains(key)) << menu->title().toStdString() << ": \"" << text.toStdString()
                                       << "\" and \"" << keys[key].toStdString() << "\"";
      keys[key] = text;
    }
  }
  auto* level = Find<QMenu>("levelMenu");
  for (const char* name : {"checkLevelAction", "exportLevelAction", "exportMaterialsAction"})
    EXPECT_TRUE(level->actions().contains(Find<QAction>(name))) << name;
}
