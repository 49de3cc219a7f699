/*
 * Drives the export buttons and the File menu of the main window. Each file dialog is answered in
 * advance through ScriptedDialogs, and each answer is used by the next request. Results are
 * checked by reading the written files back and by looking at the recorded requests and messages.
 * AllAnswered confirms that every queued answer was used.
 */
#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include "EditorFixture.h"

TEST_F(EditorTest, EachJmsButtonWritesItsFile) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  struct Case {
    QPushButton* button;
    std::string file;
    std::string starts;
  };
  // Each button's file must be non-empty and start with its prefix. The empty prefix of
  // terrain.txt matches any text, so that file is only checked for being non-empty.
  const Case cases[] = {
      {w.Command9, "terrain.jms", "8200\r\n3251\r\n"},
      {w.Command12, "terrain.txt", ""},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File(c.file);
    dialogs.AnswerSaveFile(path);
    c.button->click();
    const std::string text = ReadWholeFile(path);
    EXPECT_FALSE(text.empty()) << c.file;
    // rfind from position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.file;
    EXPECT_EQ(dialogs.Requests().back().options.title, "Export JMS");
  }
  EXPECT_NE(ReadWholeFile(folder.File("terrain.jms")).find("0.000000\t0.000000\t0.000000\t1.000000"),
            std::string::npos);

  // "J M S" only asks.
  dialogs.AnswerSaveFile(folder.File("ignored.jms"));
  w.Command10->click();
  // Command10 uses up the queued answer (AllAnswered below depends on that) but writes nothing.
  EXPECT_TRUE(ReadWholeFile(folder.File("ignored.jms")).empty());

  // "JMS .2": the chosen object, or a message when none is chosen.
  w.Command13->click();
  // With no row chosen, no save dialog is asked for and exactly one message is shown.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "Error! No Object selected.");
  w.ObjectList->setCurrentRow(0);
  dialogs.AnswerSaveFile(folder.File("crate.jms"));
  w.Command13->click();
  const std::string crate = ReadWholeFile(folder.File("crate.jms"));
  EXPECT_NE(crate.find("\r\n36\r\n"), std::string::npos);  // 12 triangles, 36 vertices
  EXPECT_TRUE(dialogs.AllAnswered());
}

TEST_F(EditorTest, AnExportThatCannotBeWrittenIsReported) {
  FrmMain& w = Start();
  dialogs.AnswerSaveFile(folder.File("missing/folder/terrain.jms"));
  // The parent folders do not exist, so the write fails. The message names the file, and the
  // window stays open.
  w.Command9->click();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("terrain.jms"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(EditorTest, FileMenuOpensAndSavesProjects) {
  FrmMain& w = Start(WriteProject("valley.qorv", "Valley"));
  const std::string other = WriteProject("hills.qorv", "Hills");
  dialogs.AnswerOpenFile(other);
  w.MenOpen->trigger();
  // The caption takes the project's "a" name, and both "o" rows become list entries.
  EXPECT_EQ(Shown(w), "Hills - Qorvane");
  EXPECT_EQ(w.ObjectList->count(), 2);
  EXPECT_EQ(dialogs.Requests().back().options.title, "QORV - Open Project");

  camera().CamPos = {1, 2, 3};
  w.MenuSavea->trigger();
  // Save writes back to the file that was opened, with the camera row showing the new position.
  EXPECT_NE(ReadWholeFile(other).find("\"c\",1,2,3,"), std::string::npos);

  const std::string copy = folder.File("copy.qorv");
  dialogs.AnswerSaveFile(copy);
  w.MenuSave->trigger();
  EXPECT_EQ(dialogs.Requests().back().options.title, "QORV - Save Project");
  // Save As asks for a path and keeps the project's name in the copy.
  EXPECT_NE(ReadWholeFile(copy).find("\"a\",\"Hills\""), std::string::npos);

  // A broken project is reported with its file; the scene stays.
  const std::string broken = folder.Write("broken.qorv", "\"c\",1,2\r\n");
  dialogs.AnswerOpenFile(broken);
  w.MenOpen->trigger();
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_NE(dialogs.Messages().back().find("broken.qorv"), std::string::npos);
  EXPECT_EQ(Shown(w), "Hills - Qorvane");
  EXPECT_EQ(scene().ObjectCount(), 2);
}

TEST_F(EditorTest, MenusCarryTheirShortcuts) {
  FrmMain& w = Start();
  EXPECT_EQ(w.MenuSave->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
  EXPECT_EQ(w.MenOpen->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3));
  EXPECT_EQ(w.MenuExit->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
  // Shift+F1 reaches the Exit item from the window.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_F1, Qt::ShiftModifier);
  // The fixture only counts the end of the program, so Exit raises ends to 1 and the test keeps
  // running.
  EXPECT_EQ(ends, 1);
}
