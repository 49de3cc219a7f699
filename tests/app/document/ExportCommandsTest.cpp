// The export buttons as the editor runs them: the file is asked for, written, and a failure (or
// no object chosen) is said in a message box.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/document/ExportCommands.h"
#include "export/ObjectExport.h"
#include "project/ProjectFixture.h"
#include "support/ScriptedDialogs.h"

namespace {
using ExportCommandsTest = ProjectTest;

TEST_F(ExportCommandsTest, AskWriteAndReportEachFailure) {
  ScriptedDialogs dialogs;
  ExportCommands commands(dialogs);
  // "JMS .2" with nothing selected: the message and no dialog.
  EXPECT_FALSE(commands.SelectedObjectJms(nullptr, "\t"));
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Error! No Object selected."});

  // A cancelled dialog writes nothing.
  dialogs.AnswerSaveFile("");
  EXPECT_FALSE(commands.TerrainJms(*scene_.Landscape, "\t"));
  EXPECT_EQ(dialogs.Requests().back().options.title, "Export JMS");
  EXPECT_EQ(dialogs.Requests().back().options.filter, "JMS|*.jms");

  // A failure is reported with the file's name.
  const std::string path = files_.Full("\\t.jms");
  dialogs.AnswerSaveFile(path);
  EXPECT_FALSE(commands.TerrainTriangles(*scene_.Landscape));
  EXPECT_EQ(dialogs.Messages().back().rfind("Error exporting file: " + path + ": ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(path));

  files_.Write("\\models\\m.vtr", BoxModelText(20, 40));  // closed: the check before the export passes
  EObject object(scene_.Textures());
  float dx = 0, dy = 0, dz = 1;
  object.Init("\\models\\m.vtr", 0, 0, 0, dx, dy, dz);
  dialogs.AnswerSaveFile(path);
  EXPECT_TRUE(commands.SelectedObjectJms(&object, "\t"));
  EXPECT_EQ(ReadWholeFile(path), ObjectJmsText(object, "\t"));

  // "J M S" only shows the dialog.
  dialogs.AnswerSaveFile(files_.Full("\\ignored.jms"));
  commands.ShowJmsDialog();
  EXPECT_TRUE(dialogs.AllAnswered());
  EXPECT_FALSE(std::filesystem::exists(files_.Full("\\ignored.jms")));
}
}  // namespace
