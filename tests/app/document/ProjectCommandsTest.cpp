/*
 * Tests the project commands (Save, Save As, open, the start-up default project and New Project)
 * through a ScriptedDialogs that records each request and message and replays queued answers, and
 * a host that counts wizard calls. The fixture writes a model and an unnamed project, one with no
 * "a" line, before each test. Open replays the editor's open order on this thread: Readable parses
 * the file, then OpenStarted, then OpenFinished with the parsed result. Each test checks which
 * questions were asked and in what order, what the scene's Project fields hold, and what reached
 * the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/document/ProjectCommands.h"
#include "app/document/ProjectHost.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "project/ProjectFixture.h"
#include "support/ScriptedDialogs.h"

namespace {
using Kind = ScriptedDialogs::Kind;

class RecordingProjectHost : public ProjectHost {
 public:
  // Counts ShowWizard calls so NewProjectShowsTheWizard can check that exactly one was made.
  void ShowWizard() override { ++wizards; }
  // Always returns an engaged optional holding an empty string, not std::nullopt.
  std::optional<std::string> HeightmapFileForSave() override { return std::string(); }
  int wizards = 0;
};

class ProjectCommandsTest : public ProjectTest {
 protected:
  ProjectCommandsTest() {
    // The model named by the project's "o" line, so opening yields one object whose name is "Box".
    files_.WriteModel("\\models\\box.vtr", "Box", 1);
    // With no "a" line the project opens unnamed, which is why later checks expect "[null]" and
    // Named false.
    unnamed_ = WriteProject({"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"",
                             "\"o\",\"\\models\\box.vtr\",1,2,3,0,0,1", "\"c\",1,2,3,0,0,1,80"},
                            "unnamed.qorv");
  }

  // Keeps only the kind of each recorded request, in asking order, so whole question sequences can
  // be compared in one assertion.
  std::vector<Kind> Asked() const {
    std::vector<Kind> kinds;
    for (const auto& r : dialogs_.Requests()) kinds.push_back(r.kind);
    return kinds;
  }

  // An open as the editor runs it, on this thread.
  bool Open(const std::string& path) {
    // A parse failure returns here with no scene change; FailedOpenSaysWhereAndKeepsTheProject
    // relies on that to keep the old project.
    std::optional<ProjectText> text = commands_.Readable(path);
    if (!text) return false;
    commands_.OpenStarted(path);
    commands_.OpenFinished(
        path, ReadProject(*text, path, scene_.Landscape->Successor(), scene_.Textures(), progress_));
    return true;
  }

  ScriptedDialogs dialogs_;
  RecordingProjectHost host_;
  // Must stay declared after dialogs_ and host_, because members are built in declaration order
  // and commands_ takes both at construction.
  ProjectCommands commands_{scene_, dialogs_, host_};
  NullProgress progress_;
  std::string unnamed_;
};

TEST_F(ProjectCommandsTest, SaveAsAsksFileAndNameThenSaveWritesThereWithoutAsking) {
  ASSERT_TRUE(Open(unnamed_));
  const std::string target = files_.Full("\\valley.qorv");
  // Answers are consumed in the order the questions come: the file dialog first, then the name
  // box.
  dialogs_.AnswerSaveFile(target);
  dialogs_.AnswerInputBox("Valley");
  ASSERT_TRUE(commands_.SaveAs());

  ASSERT_EQ(Asked(), (std::vector<Kind>{Kind::SaveFile, Kind::InputBox}));
  EXPECT_EQ(dialogs_.Requests()[0].options.title, "QORV - Save Project");
  EXPECT_EQ(dialogs_.Requests()[0].options.filter, "QORV Project|*.qorv");
  EXPECT_EQ(dialogs_.Requests()[1].text, "Enter A Project Name");
  EXPECT_EQ(dialogs_.Requests()[1].title, "QORV - Save Project");
  EXPECT_EQ(scene_.Project.ProjectFile, target);
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Valley");
  EXPECT_TRUE(scene_.Project.Named);
  EXPECT_EQ(ReadWholeFile(target), SavedText());
  // The name is stored quoted on an "a" line, ended by CRLF.
  EXPECT_NE(ReadWholeFile(target).find("\"a\",\"Valley\"\r\n"), std::string::npos);

  // Save asks nothing (an unexpected question would throw) and writes the moved object.
  scene_.Object(1).MoveNColor(5, 0, 0);
  // The object was at x 1 and moved by 5, so the saved line must read 6.
  ASSERT_TRUE(commands_.Save());
  // Still two requests: a Save on a file that already has a name asked nothing.
  EXPECT_EQ(dialogs_.Requests().size(), 2u);
  EXPECT_NE(ReadWholeFile(target).find("\"o\",\"\\models\\box.vtr\",6,2,3,"), std::string::npos);

  // Once named, Save As asks for the file only.
  dialogs_.AnswerSaveFile(files_.Full("\\copy.qorv"));
  ASSERT_TRUE(commands_.SaveAs());
  EXPECT_EQ(Asked().back(), Kind::SaveFile);
  EXPECT_EQ(scene_.Project.ProjectFile, files_.Full("\\copy.qorv"));
}

TEST_F(ProjectCommandsTest, SaveWithoutAFileRunsSaveAs) {
  ASSERT_TRUE(scene_.Project.ProjectFile.empty());
  dialogs_.AnswerSaveFile(files_.Full("\\first.qorv"));
  dialogs_.AnswerInputBox("First");
  ASSERT_TRUE(commands_.Save());
  EXPECT_EQ(scene_.Project.ProjectFile, files_.Full("\\first.qorv"));
  EXPECT_TRUE(scene_.Project.Named);
  EXPECT_TRUE(std::filesystem::exists(files_.Full("\\first.qorv")));
}

// Saving an opened unnamed project keeps its path and writes "[null]" as the name, yet still marks
// the project Named.
TEST_F(ProjectCommandsTest, UnnamedSaveWritesNullAndReopensUnnamed) {
  ASSERT_TRUE(Open(unnamed_));
  ASSERT_TRUE(commands_.Save());
  EXPECT_NE(ReadWholeFile(unnamed_).find("\"a\",\"[null]\"\r\n"), std::string::npos);
  EXPECT_TRUE(scene_.Project.Named);
  // Reopening reads "[null]" back, so Save As must ask for the name again, ending on an InputBox.
  ASSERT_TRUE(Open(unnamed_));
  dialogs_.AnswerSaveFile(files_.Full("\\named.qorv"));
  dialogs_.AnswerInputBox("Named");
  ASSERT_TRUE(commands_.SaveAs());
  EXPECT_EQ(Asked().back(), Kind::InputBox);
}

TEST_F(ProjectCommandsTest, NamePromptAnswers) {
  struct Case {
    std::vector<std::string> answers;
    std::string name;
    int messages;
  };
  // Each case gives the name-box answers in order, the name expected to be stored, and how many
  // messages must appear.
  const Case cases[] = {
      {{""}, "", 0},                          // cancelled: the empty name
      {{"Va\"lley", "Valley"}, "Valley", 1},  // a double quote is refused and asked again
      {{"Hill, North"}, "Hill, North", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    // A fresh dialog script and command object per case, so one case's answers and messages do not
    // count in the next.
    ProjectCommands commands(scene_, dialogs, host_);
    // "[null]" makes Save As ask for a name.
    scene_.Project.CurrentProjectName = "[null]";
    dialogs.AnswerSaveFile(files_.Full("\\named.qorv"));
    for (const std::string& answer : c.answers) dialogs.AnswerInputBox(answer);
    ASSERT_TRUE(commands.SaveAs());
    // All answers consumed proves a refused name led to a second question.
    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_EQ(dialogs.Messages().size(), static_cast<std::size_t>(c.messages));
    EXPECT_EQ(scene_.Project.CurrentProjectName, c.name);
    EXPECT_TRUE(scene_.Project.Named);
    // Loading the saved file checks that the name round-trips, including the empty name and the
    // comma.
    LoadProject(scene_, files_.Full("\\named.qorv"));
    EXPECT_EQ(scene_.Project.CurrentProjectName, c.name);
  }
}

// A name read from a file may hold a double quote the file cannot store: Save As asks for the
// name again, offering it without the quote.
TEST_F(ProjectCommandsTest, SaveAsOffersANameWithAQuoteWithoutIt) {
  // An unquoted item runs to the line end, quotes and all.
  ASSERT_TRUE(Open(files_.Write("\\quoted.qorv", "\"a\",Hill\"s\r\n")));
  // The quote stays in the name because the item was unquoted.
  ASSERT_EQ(scene_.Project.CurrentProjectName, "Hill\"s");
  dialogs_.AnswerSaveFile(files_.Full("\\saved.qorv"));
  dialogs_.AnswerInputBox("Hills");
  ASSERT_TRUE(commands_.SaveAs());
  EXPECT_EQ(dialogs_.Requests().back().kind, ScriptedDialogs::Kind::InputBox);
  // The offered text is the old name with its quote removed: Hill"s becomes Hills.
  EXPECT_EQ(dialogs_.Requests().back().initialText, "Hills");
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Hills");
  EXPECT_NE(ReadWholeFile(files_.Full("\\saved.qorv")).find("\"a\",\"Hills\"\r\n"), std::string::npos);
}

TEST_F(ProjectCommandsTest, FailedSaveChangesNothingAndKeepsTheOldFile) {
  ASSERT_TRUE(Open(unnamed_));
  const std::string before = ReadWholeFile(unnamed_);

  // Save As into a folder that does not exist.
  dialogs_.AnswerSaveFile(files_.Full("\\no such folder\\x.qorv"));
  dialogs_.AnswerInputBox("Valley");
  EXPECT_FALSE(commands_.SaveAs());
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  // rfind(prefix, 0) == 0 checks that the message starts with this text.
  EXPECT_EQ(dialogs_.Messages()[0].rfind("Error saving file: " + files_.Full("\\no such folder\\x.qorv"), 0),
            0u);
  EXPECT_EQ(scene_.Project.ProjectFile, unnamed_);
  EXPECT_EQ(scene_.Project.CurrentProjectName, "[null]");
  EXPECT_FALSE(scene_.Project.Named);
  // A failed Save As must not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(files_.Full("\\no such folder")));

  // Save of an object whose path cannot be stored: the old file stays whole.
  files_.WriteModel("\\models\\a\"b.vtr", "Quoted", 1);
  auto object = std::make_unique<EObject>(scene_.Textures());
  float dx = 1, dy = 0, dz = 0;
  object->Init("\\models\\a\"b.vtr", 0, 0, 0, dx, dy, dz);
  scene_.Objects.push_back(std::move(object));
  // The new object's path holds a quote the file format cannot store, so Save fails before it
  // replaces the file.
  EXPECT_FALSE(commands_.Save());
  EXPECT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_EQ(ReadWholeFile(unnamed_), before);
  EXPECT_FALSE(scene_.Project.Named);
}

TEST_F(ProjectCommandsTest, OpenAsksInTheProgramFolderAndRemembersTheNamedFile) {
  // An empty answer stands for a cancelled dialog; AskProjectToOpen then returns an empty path.
  dialogs_.AnswerOpenFile("");
  EXPECT_EQ(commands_.AskProjectToOpen(), "");
  EXPECT_EQ(dialogs_.Requests()[0].options.title, "QORV - Open Project");
  EXPECT_EQ(dialogs_.Requests()[0].options.filter, "QORV Project|*.qorv");
  EXPECT_EQ(dialogs_.Requests()[0].options.initialFolder, ProgramFolder());

  ASSERT_TRUE(Open(unnamed_));
  EXPECT_EQ(scene_.Project.ProjectFile, unnamed_);
  EXPECT_EQ(ObjectNames(), std::vector<std::string>{"Box"});

  // The dialog now shows the file opened before.
  const std::string other =
      WriteProject({"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"a\",\"Other\""}, "o.qorv");
  dialogs_.AnswerOpenFile(other);
  ASSERT_EQ(commands_.AskProjectToOpen(), other);
  ASSERT_TRUE(Open(other));
  // The second open dialog starts on the file opened before.
  EXPECT_EQ(dialogs_.Requests()[1].options.fileName, unnamed_);
  EXPECT_EQ(scene_.Project.ProjectFile, other);
  // Opening replaces the scene's objects instead of adding to them.
  EXPECT_EQ(scene_.ObjectCount(), 0);
  EXPECT_TRUE(ObjectNames().empty());
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Other");
}

TEST_F(ProjectCommandsTest, FailedOpenSaysWhereAndKeepsTheProject) {
  ASSERT_TRUE(Open(unnamed_));
  const std::string broken = WriteProject(
      {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\box.vtr\",x"}, "broken.qorv");
  // Checking it first says the same as opening it.
  EXPECT_FALSE(commands_.Readable(broken));
  EXPECT_FALSE(Open(broken));
  // Two identical messages: one from the bare Readable call, one from Open's own Readable.
  ASSERT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_EQ(dialogs_.Messages()[0], dialogs_.Messages()[1]);
  EXPECT_EQ(dialogs_.Messages()[0].rfind(broken + ":2: expected the object's x position, found \"x\"", 0),
            0u);
  // Both the file and the scene of the earlier project are left as they were.
  EXPECT_TRUE(commands_.Readable(unnamed_));
  EXPECT_EQ(scene_.Project.ProjectFile, unnamed_);
  EXPECT_EQ(scene_.ObjectCount(), 1);
  EXPECT_EQ(ObjectNames(), std::vector<std::string>{"Box"});
}

TEST_F(ProjectCommandsTest, DefaultProjectAtStartUp) {
  // Missing: say so and start flat.
  commands_.LoadDefaultProject(progress_);
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_EQ(dialogs_.Messages()[0].rfind(ProgramFolder() + "/default.qorv: ", 0), 0u)
      << dialogs_.Messages()[0];
  ASSERT_TRUE(scene_.Landscape->IsLoaded());
  EXPECT_EQ(scene_.Landscape->GetY(40, 40, 3), 0);
  EXPECT_EQ(scene_.Project.CurrentProjectName, "[null]");

  // Present: loaded, no message, ProjectFile still empty.
  files_.WriteHeightmap("\\default.hmp", 2);
  files_.Write("\\default.qorv",
               "\"m\",\"\\default.hmp\",\"\\blood ground.bmp\"\r\n\"c\",1,2,3,0,0,1,90\r\n");
  // With the files present, no further message appears.
  commands_.LoadDefaultProject(progress_);
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
  // The heightmap written with level 2 gives a height of 24 here, not the flat 0.
  EXPECT_EQ(scene_.Landscape->GetY(40, 40, 3), 24);
  EXPECT_EQ(scene_.Camera.ViewHeight, 90);
  // The default project does not become the current file, so a later Save would go through Save
  // As.
  EXPECT_TRUE(scene_.Project.ProjectFile.empty());
}

TEST_F(ProjectCommandsTest, NewProjectShowsTheWizard) {
  commands_.NewProject();
  EXPECT_EQ(host_.wizards, 1);
  // New Project opens the wizard only, with no dialog request.
  EXPECT_TRUE(dialogs_.Requests().empty());
}
}  // namespace

namespace {
// A project naming files that cannot be read opens with the rest; one message lists them all, in
// line order, under the title of the command that opened it.
TEST_F(ProjectCommandsTest, OneMessageListsTheFilesAProjectCouldNotLoad) {
  const std::vector<std::string> lines = {"\"m\",\"\\none.hmp\",\"\\blood ground.bmp\"",
                                          "\"o\",\"\\models\\gone.vtr\",1,2,3,0,0,1",
                                          "\"o\",\"\\models\\box.vtr\",1,2,3,0,0,1"};
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* title;
  };
  const std::string path = WriteProject(lines, "gaps.qorv");
  // The same text as default.qorv, so the open and start-up paths see the same missing files.
  files_.Write("\\default.qorv", ReadWholeFile(path));
  const Case cases[] = {
      {"open", [&] { ASSERT_TRUE(Open(path)); }, "QORV - Open Project"},
      {"start-up", [&] { commands_.LoadDefaultProject(progress_); }, "Qorvane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = dialogs_.Requests().size();
    c.open();
    // Exactly one request is added: a single message that covers both missing files.
    ASSERT_EQ(dialogs_.Requests().size(), before + 1);
    const auto& message = dialogs_.Requests().back();
    EXPECT_EQ(message.kind, Kind::MessageBox);
    EXPECT_EQ(message.title, c.title);
    EXPECT_EQ(message.text.rfind(
                  "The project was opened, but some of the files it names could not be loaded:\n", 0),
              0u);
    const std::size_t heightmap = message.text.find(":1: "), model = message.text.find(":2: ");
    EXPECT_NE(heightmap, std::string::npos) << message.text;
    EXPECT_LT(heightmap, model) << message.text;
    EXPECT_NE(message.text.find("gone.vtr"), std::string::npos);
    // Both objects are kept, the one whose model failed included, and loading again in the second
    // case replaces them rather than adding to them.
    EXPECT_EQ(scene_.ObjectCount(), 2);
  }
}
}  // namespace
