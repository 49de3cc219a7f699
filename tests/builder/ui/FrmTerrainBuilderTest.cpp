// The Terrain Builder window driven with mouse events and scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "builder/ui/BuilderWindowHost.h"
#include "builder/ui/FrmTerrainBuilder.h"
#include "builder/ui/PictureBox.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

namespace {
// Records what the window hands over: the window's part is what these tests check.
class FakeHost : public BuilderWindowHost {
 public:
  // Keeps a copy of each canvas handed over and answers with accept, so a test can both inspect
  // strokes and make the editor refuse them.
  bool CommitCanvas(const QImage& canvas) override {
    commits.push_back(canvas);
    return accept;
  }
  bool SaveCanvasAs(const QImage& canvas, const std::string& path) override {
    saves.emplace_back(path, canvas);
    return accept;
  }

  std::vector<QImage> commits;
  std::vector<std::pair<std::string, QImage>> saves;
  bool accept = true;  // false: the editor did not keep it (and said why)
};

void SavePicture(const std::string& path, QSize size, QRgb colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
}

class TerrainBuilderWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
    std::filesystem::create_directories(home.File("brushes"));
    for (const char* name : {"brushes/hilltn.bmp", "brushes/pittn.bmp"}) {
      SavePicture(home.File(name), {32, 32}, qRgb(90, 140, 60));
    }
    SavePicture(home.File("brushes/hill.bmp"), {33, 33}, qRgb(177, 0, 0));  // raises by 50
    SavePicture(home.File("brushes/pit.bmp"), {33, 33}, qRgb(77, 0, 0));    // lowers by 50
    window = std::make_unique<FrmTerrainBuilder>(host, dialogs);
    window->ShowBuilder();
    // Fails here, before any test body, when the window has no PictureBox named "canvasBox".
    canvas = window->findChild<PictureBox*>("canvasBox");
    ASSERT_TRUE(canvas);
  }

  void Move(Qt::MouseButtons buttons, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
  }

  TempFolder home;
  ProgramFolderOverride programFolder{home.Path()};
  ScriptedDialogs dialogs;
  FakeHost host;
  std::unique_ptr<FrmTerrainBuilder> window;
  PictureBox* canvas = nullptr;
};
}  // namespace

// The drag paints 127 → 177 → 227 with nothing handed over; the release hands over exactly one 81
// × 81 canvas carrying 227.
TEST_F(TerrainBuilderWindow, LeftDragPaintsAndTheReleaseHandsOverTheCanvas) {
  window->hill_Click();
  QTest::mousePress(canvas, Qt::LeftButton, {}, {40, 40});
  Move(Qt::LeftButton, {40, 40});
  Move(Qt::LeftButton, {40, 40});
  EXPECT_EQ(window->Canvas().Level(40, 40), 227);
  EXPECT_TRUE(host.commits.empty());
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, {40, 40});

  ASSERT_EQ(host.commits.size(), 1u);
  ASSERT_EQ(host.commits[0].size(), QSize(81, 81));
  EXPECT_EQ(qRed(host.commits[0].pixel(40, 40)), 227);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(TerrainBuilderWindow, OtherButtonsDoNotPaint) {
  window->pit_Click();
  Move(Qt::LeftButton | Qt::RightButton, {40, 40});
  Move(Qt::RightButton, {40, 40});
  Move(Qt::NoButton, {40, 40});
  EXPECT_EQ(window->Canvas().Level(40, 40), 127);
  Move(Qt::LeftButton, {40, 40});
  EXPECT_EQ(window->Canvas().Level(40, 40), 77);
}

// A right click hands over the canvas once, still Neutral 127 where clicked.
TEST_F(TerrainBuilderWindow, RightClickHandsOverTheCanvas) {
  QTest::mouseClick(canvas, Qt::RightButton, {}, {10, 10});
  ASSERT_EQ(host.commits.size(), 1u);
  EXPECT_EQ(qRed(host.commits[0].pixel(10, 10)), 127);
}

// A cancelled dialog hands nothing over; a chosen file reaches the host unchanged, with the canvas
// as painted before Save, 77 at (0,0).
TEST_F(TerrainBuilderWindow, SaveHandsOverTheChosenFileAndCancelNothing) {
  dialogs.AnswerSaveFile("");
  window->CmdSave_Click();
  EXPECT_TRUE(host.saves.empty());

  TempFolder elsewhere;
  const std::string chosen = elsewhere.File("ridge.hmp");
  dialogs.AnswerSaveFile(chosen);
  window->pit_Click();
  Move(Qt::LeftButton, {0, 0});
  window->CmdSave_Click();
  ASSERT_EQ(host.saves.size(), 1u);
  EXPECT_EQ(host.saves[0].first, chosen);
  EXPECT_EQ(qRed(host.saves[0].second.pixel(0, 0)), 77);
}

// With the host refusing, Ok must keep the window open and the pit stroke (77) on the canvas.
TEST_F(TerrainBuilderWindow, AStrokeTheEditorDidNotKeepStaysOnTheCanvas) {
  host.accept = false;
  window->pit_Click();
  Move(Qt::LeftButton, {40, 40});
  window->CmdOk_Click();  // Ok: the window stays open, so that nothing painted is lost
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Canvas().Level(40, 40), 77);
}

// With the host accepting, Ok hands the canvas over once and hides the window.
TEST_F(TerrainBuilderWindow, OkHandsOverAndHides) {
  window->CmdOk_Click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(host.commits.size(), 1u);
}

// Open draws the chosen picture; a cancelled Open flattens to 127 and hands nothing to
// SaveCanvasAs.
TEST_F(TerrainBuilderWindow, OpenShowsAPictureAndCancelFlattens) {
  const std::string picture = home.File("grey.bmp");
  SavePicture(picture, {81, 81}, qRgb(60, 60, 60));
  dialogs.AnswerOpenFile(picture);
  window->CmdOpen_Click();
  EXPECT_EQ(window->Canvas().Level(3, 3), 60);
  dialogs.AnswerOpenFile("");
  window->CmdOpen_Click();
  EXPECT_EQ(window->Canvas().Level(3, 3), 127);
  EXPECT_TRUE(host.saves.empty());
}

// The 80 × 80 minimap covers 0..79; the last row and column stay 127.
TEST_F(TerrainBuilderWindow, MinimapPictureBecomesTheCanvas) {
  QImage minimap(80, 80, QImage::Format_RGB32);
  minimap.fill(Qt::black);
  window->ShowBuilder(minimap);
  EXPECT_EQ(window->Canvas().Level(79, 79), 0);
  EXPECT_EQ(window->Canvas().Level(80, 80), 127);
}
