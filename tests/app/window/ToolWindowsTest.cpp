// The windows that open from the main window: the wizard at start-up, the Terrain Builder from
// the menu and the minimap, the help menu and the instructions button.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "app/window/ToolWindows.h"
#include "builder/ui/FrmTerrainBuilder.h"
#include "builder/ui/PictureBox.h"
#include "help/Form3.h"
#include "help/FrmAbout.h"
#include "help/HelpWindows.h"
#include "platform/ProgramFolder.h"
#include "project/ui/FrmNew.h"
#include "terrain/ELandScape.h"

namespace {
// The level of canvas pixel (x, y) when the canvas has taken `picture` at its top-left corner.
int LevelFrom(const QImage& picture, int x, int y) {
  return picture.valid(x, y) ? qRed(picture.pixel(x, y)) : LevelPicture::Neutral;
}
}  // namespace

TEST_F(EditorTest, StartingWithoutAProjectShowsTheWizardWhoseExitEndsTheProgram) {
  keepWizard = true;
  FrmMain& w = Start("");
  FrmNew& wizard = w.Tools().Wizard();
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_EQ(wizard.windowTitle(), "QORV - Project Wizard Version .1");
  EXPECT_EQ(wizard.parentWidget(), &w);
  // Its first showing registered project files (for this test's own user).
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(user.File("data/applications/qorvproto.desktop"))));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(w.DSound);

  // "Exit QORV" ends the program as "&Exit" does: at once, the device not released.
  wizard.findChild<QPushButton*>("exitButton")->click();
  EXPECT_EQ(ends, 1);
  EXPECT_NE(w.D3DDevice(), nullptr);
}

TEST_F(EditorTest, NewTerrainAndTheMinimapShowTheBuilder) {
  FrmMain& w = Start();
  FrmTerrainBuilder& builder = w.Tools().Builder();
  EXPECT_FALSE(builder.isVisible());

  // "New &Terrain": the first showing starts from flat ground.
  Find<QAction>("newTerrainAction")->trigger();
  EXPECT_TRUE(builder.isVisible());
  EXPECT_EQ(builder.Canvas().Level(40, 40), LevelPicture::Neutral);
  builder.hide();

  // The minimap shows the default project's heightmap; a click hands that picture over.
  const QImage minimap = w.MinimapPicture();
  ASSERT_FALSE(minimap.isNull());
  QTest::mouseClick(Find<QLabel>("minimap"), Qt::LeftButton, {}, {20, 20});
  EXPECT_TRUE(builder.isVisible());
  int differing = 0, hilly = 0;
  for (int y = 0; y < FrmTerrainBuilder::CanvasSize; ++y) {
    for (int x = 0; x < FrmTerrainBuilder::CanvasSize; ++x) {
      differing += builder.Canvas().Level(x, y) != LevelFrom(minimap, x, y);
      hilly += builder.Canvas().Level(x, y) != builder.Canvas().Level(40, 40);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(hilly, 0) << "the default heightmap should not be flat";

  // "New &Terrain" again keeps what the canvas holds.
  builder.hide();
  Find<QAction>("newTerrainAction")->trigger();
  EXPECT_EQ(builder.Canvas().Level(10, 10), LevelFrom(minimap, 10, 10));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(EditorTest, AStrokeRebuildsTheTerrainOfTheProjectOpenNow) {
  FrmMain& w = Start();
  // A project whose heightmap (flat at level 0) lies in the test's folder.
  QImage flat(81, 81, QImage::Format_RGB32);
  flat.fill(qRgb(0, 0, 0));
  const std::string heightmap = folder.File("valley.hmp");
  ASSERT_TRUE(flat.save(QString::fromStdString(heightmap), "BMP"));
  const std::string project =
      folder.Write("valley.qorv", "\"m\",\"" + StoredPathFor(heightmap) +
                                      "\",\"\\blood ground.bmp\"\r\n\"a\",\"Valley\"\r\n");
  w.OpenProject(project);
  w.Document().WaitForWork();
  ASSERT_EQ(Shown(w), "Valley - Qorvane");
  ASSERT_EQ(scene().Landscape->GetY(40, 40, 1), 0.0f);

  // A right-click on the flat canvas (level 127) paints nothing, makes it the document's
  // heightmap and rebuilds the terrain of the project loaded above, not the one of start-up.
  // The file is written by Save.
  Find<QAction>("newTerrainAction")->trigger();
  auto* canvas = w.Tools().Builder().findChild<PictureBox*>("canvasBox");
  ASSERT_TRUE(canvas);
  QTest::mouseClick(canvas, Qt::RightButton, {}, {40, 40});
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(qRed(QImage(QString::fromStdString(heightmap), "BMP").pixel(40, 40)), 0);
  EXPECT_EQ(qRed(w.Document().Heightmap().pixel(40, 40)), LevelPicture::Neutral);
  EXPECT_GT(scene().Landscape->GetY(40, 40, 1), 0.0f);
  // The minimap follows the rebuilt terrain.
  EXPECT_EQ(qRed(w.MinimapPicture().pixel(40, 40)), LevelPicture::Neutral);
}

TEST_F(EditorTest, HelpMenuAndInstructionsButtonOpenTheirWindows) {
  FrmMain& w = Start();
  HelpWindows& help = w.Tools().Help();
  EXPECT_EQ(Find<QMenu>("onlineHelpMenu")->actions().size(), OnlineHelpEntryCount);
  EXPECT_EQ(Find<QMenu>("onlineHelpMenu")->actions()[0]->text(), help.Entries()[0].caption);

  Find<QAction>("aboutAction")->trigger();
  ASSERT_TRUE(help.About());
  EXPECT_TRUE(help.About()->isVisible());
  EXPECT_EQ(help.About()->windowTitle(), "QORV");
  EXPECT_FALSE(help.About()->picture->pixmap().isNull());
  help.About()->okButton_Click();
  EXPECT_FALSE(help.About()->isVisible());

  Find<QPushButton>("instructionsButton")->click();
  ASSERT_TRUE(help.Instructions());
  EXPECT_TRUE(help.Instructions()->isVisible());

  Find<QAction>("offlineHelpAction")->trigger();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "Help is not yet available.");
  EXPECT_EQ(dialogs.Requests().back().title, "QORV Help");
}
