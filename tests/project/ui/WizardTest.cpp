// The project wizard: a new terrain project made through scripted dialogs, opening, leaving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "platform/ProgramFolder.h"
#include "project/ProjectFixture.h"
#include "project/ui/FrmNew.h"
#include "project/ui/WizardHost.h"
#include "support/ScriptedDialogs.h"

namespace {
// Loads into the scene, as the editor does once it has asked about changes; an empty path (the
// editor would ask for a project) is only noted.
class CountingWizardHost : public WizardHost {
 public:
  explicit CountingWizardHost(Scene& scene) : scene_(scene) {}
  // Always lets the wizard go on, as if unsaved changes may be set aside.
  bool MaySetAsideChanges() override { return true; }
  // Every requested path is recorded first, even an empty one. A load that throws therefore leaves
  // ProjectFile unchanged.
  bool OpenProject(const std::string& path) override {
    opened.push_back(path);
    if (path.empty()) return false;
    LoadProject(scene_, path);
    scene_.Project.ProjectFile = path;
    return true;
  }
  // Counts instead of ending the process, so the exit button can be tested.
  void EndProcess() override { ++ends; }
  Scene& scene_;
  std::vector<std::string> opened;
  int ends = 0;
};

class WizardTest : public ProjectTest {
 protected:
  // The wizard is a widget, so each test is skipped unless a full QApplication exists.
  void SetUp() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
  }

  // Names of the files directly in the program folder, sorted by name, so two lists compare equal
  // when nothing was written.
  QStringList ProgramFolderFiles() const {
    return QDir(QString::fromStdString(files_.Folder().Path())).entryList(QDir::Files, QDir::Name);
  }

  ScriptedDialogs dialogs_;
  // Members are built in declaration order: the host needs scene_ and the wizard needs dialogs_
  // and the host, so these three must stay in this order.
  CountingWizardHost wizardHost_{scene_};
  FrmNew wizard_{dialogs_, wizardHost_};
};
}  // namespace

// The scripted answers are used in order: project file, heightmap file, then the name typed into
// the input box.
TEST_F(WizardTest, NewTerrainProjectLoadsFlatWithItsName) {
  const std::string project = files_.Full("\\valley.qorv");
  dialogs_.AnswerSaveFile(project);
  dialogs_.AnswerSaveFile(files_.Full("\\valley.hmp"));
  dialogs_.AnswerInputBox("Valley");
  wizard_.show();
  wizard_.newTerrainButton_Click();

  // The project names its heightmap and ground texture by stored paths, followed by the name
  // given.
  EXPECT_EQ(ReadWholeFile(project), "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n\"a\",\"Valley\"\r\n");
  const QImage heightmap(QString::fromStdString(files_.Full("\\valley.hmp")), "BMP");
  // The new heightmap is 80 × 80 and black, so every height read back is 0.
  ASSERT_EQ(heightmap.size(), QSize(80, 80));
  EXPECT_EQ(heightmap.pixel(40, 40), qRgb(0, 0, 0));

  EXPECT_TRUE(dialogs_.Messages().empty());
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Valley");
  EXPECT_EQ(scene_.Project.ProjectFile, project);
  EXPECT_EQ(scene_.Project.ProjectHeightFile, "\\valley.hmp");
  for (int face : {1, 40, 79}) EXPECT_EQ(scene_.Landscape->GetY(face, face, 1), 0.0f) << face;
  EXPECT_FALSE(wizard_.isVisible());

  // Two save dialogs and the name box; asked[1] is the heightmap's dialog.
  const auto& asked = dialogs_.Requests();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].options.title, "New QORV Project");
  EXPECT_EQ(asked[1].options.filter, "TB HMP|*.hmp");
  EXPECT_EQ(asked[1].options.initialFolder, ProgramFolder());

  EXPECT_EQ(wizardHost_.opened, std::vector<std::string>{project});
}

TEST_F(WizardTest, ACancelledDialogWritesNothing) {
  // Pass 0 cancels the project dialog; pass 1 answers it and cancels the heightmap dialog.
  for (int answered = 0; answered < 2; ++answered) {
    SCOPED_TRACE(answered);
    // A fresh dialogs, host and wizard each pass, so answers and requests do not carry over.
    ScriptedDialogs dialogs;
    CountingWizardHost host(scene_);
    FrmNew wizard(dialogs, host);
    const QStringList before = ProgramFolderFiles();
    if (answered == 1) dialogs.AnswerSaveFile(files_.Full("\\valley.qorv"));
    dialogs.AnswerSaveFile("");
    wizard.newTerrainButton_Click();
    EXPECT_EQ(ProgramFolderFiles(), before);
    EXPECT_EQ(dialogs.Requests().size(), static_cast<std::size_t>(answered + 1));  // no name prompt
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(WizardTest, AHeightmapOutsideTheProgramFolderStillLoads) {
  TempFolder elsewhere;
  dialogs_.AnswerSaveFile(files_.Full("\\far.qorv"));
  dialogs_.AnswerSaveFile(elsewhere.File("far.hmp"));
  // An empty name is accepted and kept as the project's name.
  dialogs_.AnswerInputBox("");
  wizard_.newTerrainButton_Click();

  EXPECT_TRUE(dialogs_.Messages().empty());
  // A heightmap outside the program folder is stored relative to it, climbing out with "\..\".
  EXPECT_EQ(scene_.Project.ProjectHeightFile.rfind("\\..\\", 0), 0u) << scene_.Project.ProjectHeightFile;
  EXPECT_TRUE(scene_.Landscape->IsLoaded());
  EXPECT_EQ(scene_.Project.CurrentProjectName, "");
}

TEST_F(WizardTest, TheSameFileForProjectAndHeightmapIsRefused) {
  const std::string both = files_.Full("\\both.qorv");
  dialogs_.AnswerSaveFile(both);
  dialogs_.AnswerSaveFile(both);
  dialogs_.AnswerInputBox("Both");
  wizard_.newTerrainButton_Click();
  // Refused before anything is written, with a single message naming the file.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(both)));
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_NE(dialogs_.Messages()[0].find("both.qorv"), std::string::npos);
}

TEST_F(WizardTest, ShowingRegistersProjectFilesAndTheButtonsWork) {
  const QString home = QString::fromStdString(files_.Folder().File("user"));
  // Only the terrain button gets a picture, so the open button falls back to its text.
  files_.WriteTexture("\\appfiles\\terrainbutton.bmp");  // and no picture for "Open a project"
  {
    // While showing, HOME and the XDG folders point inside the temporary folder, so the desktop
    // entry is written there; the overrides end with this block.
    EnvOverride userHome("HOME", home.toStdString());
    EnvOverride data("XDG_DATA_HOME", (home + "/.local/share").toStdString());
    EnvOverride config("XDG_CONFIG_HOME", (home + "/.config").toStdString());
    wizard_.ShowWizard();
  }

  EXPECT_TRUE(QFileInfo::exists(home + "/.local/share/applications/qorvproto.desktop"));
  EXPECT_EQ(wizard_.windowTitle(), "QORV - Project Wizard Version .1");
  EXPECT_TRUE(wizard_.isVisible());
  for (const char* name : {"newBipedButton", "newVehicleButton", "newSceneryButton", "newWeaponButton"}) {
    EXPECT_FALSE(wizard_.findChild<QPushButton*>(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(wizard_.findChild<QPushButton*>("newTerrainButton")->icon().isNull());
  EXPECT_EQ(wizard_.findChild<QPushButton*>("openProjectButton")->text(), "Open a project");

  // Hides the wizard and asks the host with an empty path, which the host only notes.
  wizard_.openProjectButton_Click();
  EXPECT_FALSE(wizard_.isVisible());
  EXPECT_EQ(wizardHost_.opened, std::vector<std::string>{""});

  wizard_.exitButton_Click();
  EXPECT_EQ(wizardHost_.ends, 1);
}
