#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <filesystem>

#include "import/ImportFixture.h"
#include "import/ui/FrmImportModel.h"
#include "objects/ModelFile.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"

namespace fs = std::filesystem;

namespace {
// Windows need a display; the user's settings go to the test's folder.
class ImportWindowTest : public ImportTest {
 protected:
  void SetUp() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "no display";
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(folder_.File("settings")));
  }
  std::string Proposed() const { return ProgramFolder() + "/models/cube.vtr"; }

  ScriptedDialogs dialogs_;
};
}  // namespace

// What the model becomes, shown before anything is written; Import writes it to the proposed
// place, and the next window starts with the axis and scale chosen.
TEST_F(ImportWindowTest, ShowsTheResultWritesItAndRemembersAxisAndScale) {
  const std::string cube = WriteObjCube();
  {
    FrmImportModel window(cube, dialogs_);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.Target->text().toStdString(), Proposed());
    EXPECT_EQ(window.Counts->text(), "12 triangles, 2 textures");
    EXPECT_FALSE(window.MissingTextures->isVisibleTo(&window));
    window.Scale->setValue(150);  // the box is 2 wide, 4 deep and 3 high
    EXPECT_TRUE(window.Size->text().startsWith("300 × 600 × 450 units (1 × 2 × 1.5 terrain cells)"))
        << window.Size->text().toStdString();
    window.UpAxis->setCurrentIndex(2);  // Z: the box stands 4 high
    EXPECT_TRUE(window.Size->text().startsWith("300 × 450 × 600 units")) << window.Size->text().toStdString();
    EXPECT_FALSE(fs::exists(ModelsFolder()));
    window.ImportButton_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.WrittenPath(), Proposed());
  }
  EXPECT_EQ(ReadModelFile(Proposed()).Triangles.size(), 12u);
  FrmImportModel next(cube, dialogs_);
  EXPECT_EQ(next.UpAxis->currentIndex(), 2);
  EXPECT_EQ(next.Scale->value(), 150);
  EXPECT_TRUE(dialogs_.Requests().empty());
}

// An existing model is replaced only when the user says so.
TEST_F(ImportWindowTest, AnExistingModelIsReplacedOnlyWhenTheUserAgrees) {
  const std::string cube = WriteObjCube();
  folder_.Write("models/cube.vtr", "A,\"mine\"\r\n");
  FrmImportModel window(cube, dialogs_);
  ASSERT_TRUE(window.Load());
  dialogs_.AnswerChoice("Cancel");
  window.ImportButton_Click();
  EXPECT_NE(window.result(), QDialog::Accepted);
  EXPECT_EQ(ReadWholeFile(Proposed()), "A,\"mine\"\r\n");
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_NE(dialogs_.Requests()[0].text.find("cube.vtr already exists"), std::string::npos);

  dialogs_.AnswerChoice("Replace");
  window.ImportButton_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(ReadModelFile(Proposed()).Name, "cube");
}

// The entry Add Object calls: an unreadable source is one message and nothing else; a readable
// one returns the written model once the user imports it.
TEST_F(ImportWindowTest, InteractiveImportReturnsTheWrittenModel) {
  const std::string broken = Source("broken.fbx", "garbage");
  EXPECT_FALSE(ImportModelInteractively(broken, dialogs_, nullptr));
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_NE(dialogs_.Messages()[0].find("broken.fbx"), std::string::npos);
  EXPECT_FALSE(fs::exists(ModelsFolder()));

  const std::string cube = WriteObjCube();
  QTimer::singleShot(0, [] {
    auto* window = qobject_cast<FrmImportModel*>(QApplication::activeModalWidget());
    if (window) window->ImportButton->click();
  });
  EXPECT_EQ(ImportModelInteractively(cube, dialogs_, nullptr), Proposed());
  EXPECT_TRUE(fs::exists(Proposed()));
}

// Textures that cannot be found are listed before the user accepts; the rest imports.
TEST_F(ImportWindowTest, ListsMissingTexturesBeforeImporting) {
  FrmImportModel window(WriteObjFromAnotherMachine(), dialogs_);
  ASSERT_TRUE(window.Load());
  EXPECT_TRUE(window.MissingTextures->isVisibleTo(&window));
  EXPECT_TRUE(window.MissingTextures->text().contains("C:\\Users\\me\\gone.jpg"))
      << window.MissingTextures->text().toStdString();
  EXPECT_EQ(window.Counts->text(), "2 triangles, 1 textures");
  window.ImportButton_Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs_.Requests().empty());
}
