// Unsaved changes: the question before they are set aside, the recent projects, the recovery
// copy and its offer at the next start.
#include <QDir>
#include <filesystem>
#include <functional>

#include "EditorFixture.h"
#include "app/document/RecoveryStore.h"
#include "objects/EObject.h"

class DocumentTest : public EditorCoreTest {
 protected:
  // The valley opened and one object moved.
  void OpenAndChange() {
    Start();
    ASSERT_TRUE(OpenNow(*editor, WriteValley()));
    editor->ChooseObject(0);
    editor->MoveChosen(0, 1, 0, 25);
    ASSERT_TRUE(editor->IsModified());
  }
  std::string Other() {
    return files.Write("\\other.qorv",
                       "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n\"a\",\"Other\"\r\n");
  }
};

TEST_F(DocumentTest, SaveDiscardAndCancelBeforeOpeningAnotherProject) {
  struct Case {
    const char* answer;
    bool opened;
    float savedY;  // the first object's height in the valley's file afterwards
  };
  for (const Case c : {Case{"Save", true, 225}, Case{"Discard", true, 200}, Case{"Cancel", false, 200}}) {
    SCOPED_TRACE(c.answer);
    OpenAndChange();
    const std::string valley = files.Full("\\valley.qorv");
    dialogs.AnswerChoice(c.answer);
    EXPECT_EQ(OpenNow(*editor, Other()), c.opened);
    EXPECT_EQ(scene().Project.CurrentProjectName, c.opened ? "Other" : "Valley");
    EXPECT_EQ(editor->IsModified(), !c.opened);
    EXPECT_NE(
        ReadWholeFile(valley).find("\"o\",\"\\models\\box.vtr\",1000," + std::to_string(int(c.savedY)) + ","),
        std::string::npos)
        << ReadWholeFile(valley);
    EXPECT_TRUE(dialogs.AllAnswered());
  }
}

TEST_F(DocumentTest, TheQuestionNamesTheProjectAndAFailedSaveKeepsEverything) {
  OpenAndChange();
  // The project's file turned into a folder: Save fails.
  const std::string valley = files.Full("\\valley.qorv");
  std::filesystem::remove(valley);
  std::filesystem::create_directory(valley);
  dialogs.AnswerChoice("Save");
  EXPECT_FALSE(editor->MaySetAsideChanges());
  EXPECT_EQ(dialogs.Requests().front().text, "Save changes to Valley?");
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(editor->History().count(), 1);
}

TEST_F(DocumentTest, NoQuestionWithoutChanges) {
  Start();
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  EXPECT_TRUE(editor->MaySetAsideChanges());
  EXPECT_TRUE(dialogs.Requests().empty());
}

TEST_F(DocumentTest, RecentProjectsNewestFirstAndAMissingOneIsDropped) {
  Start();
  const std::string valley = WriteValley(), other = Other();
  ASSERT_TRUE(OpenNow(*editor, valley));
  ASSERT_TRUE(OpenNow(*editor, other));
  ASSERT_TRUE(OpenNow(*editor, valley));
  EXPECT_EQ(editor->RecentProjectList(), (std::vector<std::string>{valley, other}));

  std::filesystem::remove(other);
  EXPECT_FALSE(editor->OpenRecent(other));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("no longer exists"), std::string::npos);
  EXPECT_EQ(editor->RecentProjectList(), std::vector<std::string>{valley});
}

TEST_F(DocumentTest, ARecoveryCopyIsWrittenAfterAChangeAndGoesOnSave) {
  Start({.recoveryDelayMs = 0});
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  const QDir folder(QString::fromStdString(RecoveryStore::Folder()));
  editor->ChooseObject(0);
  editor->MoveChosen(1, 0, 0, 5);
  QCoreApplication::processEvents();
  ASSERT_EQ(folder.entryList({"*.qorv"}, QDir::Files).size(), 1);
  ASSERT_TRUE(editor->Save());
  EXPECT_TRUE(folder.entryList({"*.qorv"}, QDir::Files).isEmpty());
}

TEST_F(DocumentTest, ACopyLeftByARunThatDidNotEndIsOfferedAndRestored) {
  // What a run that crashed leaves: a copy and its description, and no live lock.
  const std::string valley = WriteValley();
  const std::string folder = RecoveryStore::Folder();
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(files.Write("\\crashed.qorv",
                                         "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n"
                                         "\"o\",\"\\models\\box.vtr\",5,6,7,1,0,0\r\n"
                                         "\"a\",\"Valley\"\r\n\"c\",150,0,75,0,0,1,80\r\n"),
                             folder + "/crashed.qorv");
  std::filesystem::copy_file(
      files.Write("\\crashed.json", "{\"projectFile\": \"" + valley + "\", \"savedAt\": \"yesterday\"}"),
      folder + "/crashed.json");

  // "Decide Later" keeps it for the next start; "Restore" opens it as it was, modified.
  Start();
  dialogs.AnswerChoice("Decide Later");
  EXPECT_FALSE(editor->OfferRecovery());
  dialogs.AnswerChoice("Restore");
  ASSERT_TRUE(editor->OfferRecovery());
  ASSERT_TRUE(editor->WaitForWork());
  EXPECT_NE(dialogs.Requests().back().text.find(valley), std::string::npos);
  EXPECT_EQ(scene().Project.ProjectFile, valley);
  EXPECT_EQ(scene().ObjectCount(), 1);
  EXPECT_FLOAT_EQ(scene().Object(1).Position().x, 5);
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(editor->Caption().toStdString(), "Valley[*] - Qorvane");
  EXPECT_FALSE(std::filesystem::exists(folder + "/crashed.qorv"));
  EXPECT_EQ(view.banner, "Restored the unsaved changes to valley.qorv");

  // Saving writes the project where it was.
  ASSERT_TRUE(editor->Save());
  EXPECT_NE(ReadWholeFile(valley).find("\"o\",\"\\models\\box.vtr\",5,6,7"), std::string::npos);
}

// An answer of Discard throws the changes away only once there is a project to open: a cancelled
// file dialog or a file that cannot be read leaves them as they were, still unsaved.
TEST_F(DocumentTest, DiscardThenCancelKeepsTheChanges) {
  const std::string broken = files.Write("\\broken.qorv", "\"o\",\"\\models\\box.vtr\",x\r\n");
  struct Case {
    const char* what;
    std::string openAnswer;  // empty: cancelled
    std::function<bool(Editor&)> open;
  };
  const Case cases[] = {
      {"Open, cancelled", "", [](Editor& e) { return OpenNow(e); }},
      {"Open, unreadable", broken, [](Editor& e) { return OpenNow(e); }},
      {"wizard's Open, cancelled", "",
       [](Editor& e) { return e.MaySetAsideChanges() && OpenNow(e, "", false); }},
      {"command line, unreadable", "-", [&](Editor& e) { return OpenNow(e, broken); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenAndChange();
    const std::size_t messages = dialogs.Messages().size();
    dialogs.AnswerChoice("Discard");
    if (c.openAnswer != "-") dialogs.AnswerOpenFile(c.openAnswer);
    EXPECT_FALSE(c.open(*editor));
    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_EQ(dialogs.Messages().size(), messages + (c.openAnswer.empty() ? 0 : 1));
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->History().index(), 1);
    EXPECT_FLOAT_EQ(scene().Object(1).Position().y, 225);
    EXPECT_EQ(scene().Project.CurrentProjectName, "Valley");
  }

  // Once the wizard has a project to open, the discarded changes go and it opens.
  dialogs.AnswerChoice("Discard");
  ASSERT_TRUE(editor->MaySetAsideChanges());
  EXPECT_TRUE(editor->IsModified());
  ASSERT_TRUE(OpenNow(*editor, Other(), false));
  EXPECT_EQ(scene().Project.CurrentProjectName, "Other");
  EXPECT_FALSE(editor->IsModified());
  EXPECT_NE(ReadWholeFile(files.Full("\\valley.qorv")).find("\"o\",\"\\models\\box.vtr\",1000,200,"),
            std::string::npos);
}

// The caption names the project once it has a name of record, "[null]" included; only a project
// never named is the unsaved project. The question keeps a friendly name.
TEST_F(DocumentTest, CaptionOfAnUnnamedProject) {
  Start();
  EXPECT_EQ(editor->Caption().toStdString(), "Qorvane - Unsaved Project[*]");
  const std::string unnamed = files.Write("\\unnamed.qorv",
                                          "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n"
                                          "\"o\",\"\\models\\box.vtr\",1000,200,1000,1,0,0\r\n"
                                          "\"a\",\"[null]\"\r\n");
  ASSERT_TRUE(OpenNow(*editor, unnamed));
  EXPECT_EQ(editor->Caption().toStdString(), "[null][*] - Qorvane");
  editor->ChooseObject(0);
  editor->MoveChosen(1, 0, 0, 5);
  ASSERT_TRUE(editor->IsModified());
  dialogs.AnswerChoice("Cancel");
  EXPECT_FALSE(editor->MaySetAsideChanges());
  EXPECT_EQ(dialogs.Requests().back().text, "Save changes to unnamed.qorv?");
}
