// The Terrain Builder window driven with mouse events and scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "builder/ProjectHeightmap.h"
#include "builder/TerrainBuilderHost.h"
#include "builder/ui/BuilderWindowHost.h"
#include "builder/ui/FrmTerrainBuilder.h"
#include "builder/ui/PictureBox.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainHost.h"

namespace {
// Keeps every stroke at once, without a history: the window's part is what these tests check.
class FakeHost : public TerrainBuilderHost, public BuilderWindowHost {
 public:
  // Holds a reference to the dialogs; in the fixture dialogs is declared before host, so it is
  // built first and outlives it.
  explicit FakeHost(Dialogs& dialogs) : dialogs_(dialogs) {}
  std::string ProjectHeightFile() const override { return heightFile; }
  void SetProjectHeightFile(const std::string& stored) override { heightFile = stored; }
  ELandScape& Landscape() override { return landscape; }
  // Writes the canvas to the file heightFile names, then rebuilds the landscape from it; a
  // FileError becomes one message box titled "Terrain Builder" and a false return, which the
  // project-file test counts.
  bool CommitCanvas(const QImage& canvas) override {
    try {
      WriteProjectHeightmap(canvas, *this);
      RebuildFromProjectHeightmap(*this);
      return true;
    } catch (const FileError& e) {
      dialogs_.MessageBox(e.what(), "Terrain Builder");
      return false;
    }
  }
  // heightFile changes before committing, so this save and every later commit go to the chosen
  // file.
  bool SaveCanvasAs(const QImage& canvas, const std::string& path) override {
    heightFile = StoredPathFor(path);
    return CommitCanvas(canvas);
  }

  Dialogs& dialogs_;
  // Stored relative to the program folder with a leading backslash; the save test shows a file
  // outside it stored with a "\..\" prefix.
  std::string heightFile = "\\valley.hmp";
  // Must stay declared before landscape, which is built with a reference to it.
  NullTerrainHost terrainHost;
  ELandScape landscape{terrainHost};
};

// An ASSERT failing in this void helper returns only from the helper, so the calling test goes on.
void SavePicture(const std::string& path, QSize size, QRgb colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
}

class TerrainBuilderWindow : public testing::Test {
 protected:
  void SetUp() override {
    // These tests need a QApplication and a display, and are skipped without one.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
    std::filesystem::create_directories(home.File("brushes"));
    for (const char* name : {"brushes/hilltn.bmp", "brushes/pittn.bmp"}) {
      SavePicture(home.File(name), {32, 32}, qRgb(90, 140, 60));
    }
    // Red 177 is Neutral 127 + 50 and red 77 is 127 − 50, so one stroke of either brush moves a
    // level by 50; the 32 × 32 files beside them are thumbnails.
    SavePicture(home.File("brushes/hill.bmp"), {33, 33}, qRgb(177, 0, 0));  // raises by 50
    SavePicture(home.File("brushes/pit.bmp"), {33, 33}, qRgb(77, 0, 0));    // lowers by 50
    window = std::make_unique<FrmTerrainBuilder>(host, dialogs);
    window->ShowBuilder();
    canvas = window->findChild<PictureBox*>("Picture1");
    ASSERT_TRUE(canvas);
  }

  // Sends a move with only the given buttons held and none pressed, so each test picks exactly
  // which buttons a drag carries.
  void Move(Qt::MouseButtons buttons, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
  }

  // Reads the default "\valley.hmp" from the program folder; the QImage is null when no such file
  // exists.
  QImage SavedHeightmap() const { return QImage(QString::fromStdString(home.File("valley.hmp")), "BMP"); }

  TempFolder home;
  ProgramFolderOverride programFolder{home.Path()};
  ScriptedDialogs dialogs;
  FakeHost host{dialogs};
  std::unique_ptr<FrmTerrainBuilder> window;
  PictureBox* canvas = nullptr;
};
}  // namespace

// Two moves take 127 to 177 to 227, so the press itself adds no stroke; only the release writes
// the heightmap and rebuilds.
TEST_F(TerrainBuilderWindow, LeftDragPaintsAndTheReleaseSavesAndRebuilds) {
  window->hill_Click();
  QTest::mousePress(canvas, Qt::LeftButton, {}, {40, 40});
  Move(Qt::LeftButton, {40, 40});
  Move(Qt::LeftButton, {40, 40});
  EXPECT_EQ(window->Canvas().Level(40, 40), 227);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, {40, 40});

  const QImage saved = SavedHeightmap();
  ASSERT_EQ(saved.size(), QSize(81, 81));
  EXPECT_EQ(qRed(saved.pixel(40, 40)), 227);
  EXPECT_TRUE(host.landscape.IsLoaded());
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Moves with the right button, both buttons or none leave 127; only a left-only move paints, 127 −
// 50 = 77.
TEST_F(TerrainBuilderWindow, OtherButtonsDoNotPaint) {
  window->pit_Click();
  Move(Qt::LeftButton | Qt::RightButton, {40, 40});
  Move(Qt::RightButton, {40, 40});
  Move(Qt::NoButton, {40, 40});
  EXPECT_EQ(window->Canvas().Level(40, 40), 127);
  Move(Qt::LeftButton, {40, 40});
  EXPECT_EQ(window->Canvas().Level(40, 40), 77);
}

// A right click commits the untouched canvas; a changed Generation shows the landscape was
// rebuilt.
TEST_F(TerrainBuilderWindow, RightClickWritesAndRebuilds) {
  const uint64_t before = host.landscape.Generation();
  QTest::mouseClick(canvas, Qt::RightButton, {}, {10, 10});
  const QImage saved = SavedHeightmap();
  ASSERT_EQ(saved.size(), QSize(81, 81));
  EXPECT_EQ(qRed(saved.pixel(10, 10)), 127);
  EXPECT_TRUE(host.landscape.IsLoaded());
  EXPECT_NE(host.landscape.Generation(), before);
}

// After a save outside the program folder, valley.hmp is never created, and the next mouse-up
// writes the pit stroke (77 at 0,0) into the chosen file.
TEST_F(TerrainBuilderWindow, SaveOutsideTheProgramFolderKeepsNamingThatFile) {
  TempFolder elsewhere;
  const std::string chosen = elsewhere.File("ridge.hmp");
  dialogs.AnswerSaveFile(chosen);
  window->CmdSave_Click();
  ASSERT_EQ(SavedHeightmap().isNull(), true);  // nothing written into the program folder
  EXPECT_EQ(host.heightFile.rfind("\\..\\", 0), 0u) << host.heightFile;

  window->pit_Click();
  Move(Qt::LeftButton, {0, 0});
  window->Picture1_MouseUp();
  const QImage saved(QString::fromStdString(chosen), "BMP");
  ASSERT_EQ(saved.size(), QSize(81, 81));
  EXPECT_EQ(qRed(saved.pixel(0, 0)), 77);
  EXPECT_TRUE(host.landscape.IsLoaded());
}

// An empty answer is a cancelled dialog: the stored name stays and no file appears.
TEST_F(TerrainBuilderWindow, CancelledSaveWritesNothing) {
  dialogs.AnswerSaveFile("");
  window->CmdSave_Click();
  EXPECT_EQ(host.heightFile, "\\valley.hmp");
  EXPECT_TRUE(SavedHeightmap().isNull());
}

// With heightFile naming the project text file, a commit must refuse, leave that text unchanged,
// load no landscape and show one message naming the file.
TEST_F(TerrainBuilderWindow, AProjectFileNamedAsHeightmapIsLeftAlone) {
  host.heightFile = "\\valley.qorv";
  const std::string project = home.Write("valley.qorv", "\"a\",\"Valley\"\r\n");
  window->Picture1_MouseUp();
  EXPECT_EQ(ReadWholeFile(project), "\"a\",\"Valley\"\r\n");
  EXPECT_FALSE(host.landscape.IsLoaded());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("valley.qorv"), std::string::npos);
}

TEST_F(TerrainBuilderWindow, OkSavesHidesAndRebuilds) {
  window->Command1_Click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(host.landscape.IsLoaded());
  EXPECT_EQ(SavedHeightmap().size(), QSize(81, 81));
}

// Open draws the chosen picture (level 60); cancelling Open flattens the canvas back to 127 and
// leaves the stored heightmap name alone.
TEST_F(TerrainBuilderWindow, OpenShowsAPictureAndCancelFlattens) {
  const std::string picture = home.File("grey.bmp");
  SavePicture(picture, {81, 81}, qRgb(60, 60, 60));
  dialogs.AnswerOpenFile(picture);
  window->CmdOpen_Click();
  EXPECT_EQ(window->Canvas().Level(3, 3), 60);
  dialogs.AnswerOpenFile("");
  window->CmdOpen_Click();
  EXPECT_EQ(window->Canvas().Level(3, 3), 127);
  EXPECT_EQ(host.heightFile, "\\valley.hmp");
}

// The 80 × 80 minimap fills 0..79, so (80,80) keeps Neutral 127.
TEST_F(TerrainBuilderWindow, MinimapPictureBecomesTheCanvas) {
  QImage minimap(80, 80, QImage::Format_RGB32);
  minimap.fill(Qt::black);
  window->ShowBuilder(minimap);
  EXPECT_EQ(window->Canvas().Level(79, 79), 0);
  EXPECT_EQ(window->Canvas().Level(80, 80), 127);
}
