#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "import/ImportFixture.h"
#include "import/ui/FrmImportModel.h"
#include "objects/ModelFile.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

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

  static void LoadAndWait(FrmImportModel& window) {
    window.Load();
    window.WaitForWork();
  }

  ScriptedDialogs dialogs_;
};

// Holds the work on the worker until cancel is asked.
void HoldUntilCancelled(Progress& progress) {
  while (!progress.CancelAsked()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Clicks Import of the modal import window once its model has been read.
void ImportOnceRead() {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll] {
    auto* window = qobject_cast<FrmImportModel*>(QApplication::activeModalWidget());
    if (!window || !window->Loaded() || window->Busy()) return;
    window->ImportButton->click();
    poll->deleteLater();
  });
  poll->start(1);
}
}  // namespace

// What the model becomes, shown before anything is written; Import writes it to the proposed
// place, and the next window starts with the axis and scale chosen.
TEST_F(ImportWindowTest, ShowsTheResultWritesItAndRemembersAxisAndScale) {
  const std::string cube = WriteObjCube();
  {
    FrmImportModel window(cube, dialogs_);
    LoadAndWait(window);
    ASSERT_TRUE(window.Loaded());
    EXPECT_EQ(window.Target->text().toStdString(), Proposed());
    EXPECT_EQ(window.Counts->text(), "12 triangles, 2 textures");
    EXPECT_FALSE(window.MissingTextures->isVisibleTo(&window));
    window.Scale->setValue(150);  // the box is 2 wide, 4 deep and 3 high
    EXPECT_TRUE(window.Size->text().startsWith("300 × 600 × 450 units (1 × 2 × 1.5 terrain cells)"))
        << window.Size->text().toStdString();
    window.UpAxis->setCurrentIndex(2);  // Z: the box stands 4 high
    window.WaitForWork();
    EXPECT_TRUE(window.Size->text().startsWith("300 × 450 × 600 units")) << window.Size->text().toStdString();
    EXPECT_FALSE(fs::exists(ModelsFolder()));
    window.ImportButton_Click();
    window.WaitForWork();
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
  LoadAndWait(window);
  dialogs_.AnswerChoice("Cancel");
  window.ImportButton_Click();
  EXPECT_NE(window.result(), QDialog::Accepted);
  EXPECT_EQ(ReadWholeFile(Proposed()), "A,\"mine\"\r\n");
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_NE(dialogs_.Requests()[0].text.find("cube.vtr already exists"), std::string::npos);

  dialogs_.AnswerChoice("Replace");
  window.ImportButton_Click();
  window.WaitForWork();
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
  ImportOnceRead();
  EXPECT_EQ(ImportModelInteractively(cube, dialogs_, nullptr), Proposed());
  EXPECT_TRUE(fs::exists(Proposed()));
}

// Textures that cannot be found are listed before the user accepts; the rest imports.
TEST_F(ImportWindowTest, ListsMissingTexturesBeforeImporting) {
  FrmImportModel window(WriteObjFromAnotherMachine(), dialogs_);
  LoadAndWait(window);
  EXPECT_TRUE(window.MissingTextures->isVisibleTo(&window));
  EXPECT_TRUE(window.MissingTextures->text().contains("C:\\Users\\me\\gone.jpg"))
      << window.MissingTextures->text().toStdString();
  EXPECT_EQ(window.Counts->text(), "2 triangles, 1 textures");
  window.ImportButton_Click();
  window.WaitForWork();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs_.Requests().empty());
}

// The window's thread goes on handling events while the model is read: the read here waits until
// a timer of that thread has fired a few times.
TEST_F(ImportWindowTest, TheWindowHandlesEventsWhileTheModelIsRead) {
  FrmImportModel window(WriteObjCube(), dialogs_);
  std::atomic<int> ticks{0};
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(1);
  window.SetWorkGate([&](Progress& progress) {
    while (ticks < 3) {
      progress.StopIfCancelled();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ImportOnceRead();
  EXPECT_EQ(RunImportWindow(window), Proposed());
  EXPECT_GE(ticks, 3);
}

// Cancel while the first read runs closes the window with nothing imported and nothing said,
// whether by the progress bar's Cancel or by leaving the window.
TEST_F(ImportWindowTest, CancelledFirstReadClosesTheWindow) {
  const std::string cube = WriteObjCube();
  for (const bool byLeaving : {false, true}) {
    SCOPED_TRACE(byLeaving ? "leaving the window" : "progress bar's Cancel");
    FrmImportModel window(cube, dialogs_);
    window.SetWorkGate(HoldUntilCancelled);
    QTimer::singleShot(0, &window, [&] {
      if (byLeaving) {
        window.reject();
      } else {
        window.CancelWork->click();
      }
    });
    EXPECT_EQ(RunImportWindow(window), std::nullopt);
  }
  EXPECT_TRUE(dialogs_.Requests().empty());
  EXPECT_FALSE(fs::exists(ModelsFolder()));
}

// A cancelled change of up axis keeps the model and axis shown; a cancelled Import writes
// nothing. The window stays open, its controls usable again.
TEST_F(ImportWindowTest, CancelledWorkKeepsTheWindowAsItWas) {
  FrmImportModel window(WriteObjCube(), dialogs_);
  int closed = 0;
  QObject::connect(&window, &QDialog::finished, [&] { ++closed; });
  LoadAndWait(window);
  const QString size = window.Size->text();
  window.SetWorkGate(HoldUntilCancelled);

  window.UpAxis->setCurrentIndex(2);
  EXPECT_TRUE(window.Busy());
  EXPECT_FALSE(window.ImportButton->isEnabled());
  window.CancelWork->click();
  window.WaitForWork();
  EXPECT_EQ(window.UpAxis->currentIndex(), 0);
  EXPECT_EQ(window.Size->text(), size);

  window.ImportButton_Click();
  EXPECT_TRUE(window.Busy());
  window.CancelWork->click();
  window.WaitForWork();
  EXPECT_FALSE(fs::exists(ModelsFolder()));
  EXPECT_TRUE(window.WrittenPath().empty());

  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(window.ImportButton->isEnabled());
  EXPECT_TRUE(window.UpAxis->isEnabled());
  EXPECT_TRUE(dialogs_.Requests().empty());
}
