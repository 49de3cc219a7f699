// The Paint window in the editor: Edit > Paint Ground... (P) opens it, one left-button tool
// window at a time; the left button paints the chosen layer, one undo step per stroke, and Save
// writes the weight maps beside the project; the fill shows in the view before it is made.
#include <QAction>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "app/tools/PaintTool.h"
#include "app/tools/SculptTool.h"
#include "app/tools/ToolBox.h"
#include "brushes/GroundPaint.h"
#include "brushes/ui/FrmPaint.h"
#include "brushes/ui/FrmSculpt.h"
#include "platform/ProgramFolder.h"
#include "project/Scene.h"
#include "terrain/WeightMapFile.h"
#include "terrain/ui/FrmLights.h"

class PaintWindowTest : public EditorTest {
 protected:
  // A project on a flat heightmap of its own, the camera looking down on it.
  FrmMain& StartFlat() {
    QImage flat(81, 81, QImage::Format_RGB32);
    flat.fill(qRgb(40, 0, 0));
    EXPECT_TRUE(flat.save(QString::fromStdString(folder.File("flat.hmp")), "BMP"));
    QImage grass(8, 8, QImage::Format_RGB32);
    grass.fill(Qt::green);
    EXPECT_TRUE(grass.save(QString::fromStdString(folder.File("grass.png")), "PNG"));
    project = folder.Write("flat.qorv", "\"m\",\"" + StoredPathFor(folder.File("flat.hmp")) +
                                            "\",\"\\blood ground.bmp\"\r\n\"a\",\"Flat\"\r\n"
                                            "\"c\",16000,3000,11850,.2,-1,.01,80\r\n");
    FrmMain& w = Start(project);
    Step();
    return w;
  }
  FrmPaint& Paint() { return window->Tools().Paint(); }
  QUndoStack& History() { return window->Document().History(); }
  const GroundLayers& Ground() { return window->Document().Ground(); }
  void LeftDrag(const std::vector<QPointF>& path) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, path.front());
    for (const QPointF& at : path) Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, path.back());
  }
  static int WeightSumOf(const GroundLayers& layers, int layer) {
    int sum = 0;
    for (std::size_t i = 0; i < 81 * 81; ++i) sum += LayerWeight(layers, layer, i);
    return sum;
  }
  int WeightSum(int layer) { return WeightSumOf(Ground(), layer); }

  std::string project;
};

TEST_F(PaintWindowTest, EditPaintGroundOpensOneLeftButtonToolAtATime) {
  FrmMain& w = StartFlat();
  QAction* paint = Find<QAction>("paintAction");
  ASSERT_TRUE(paint);
  EXPECT_EQ(paint->text(), "Pa&int Ground...");
  EXPECT_EQ(paint->shortcut(), QKeySequence(Qt::Key_P));
  EXPECT_TRUE(Find<QMenu>("editMenu")->actions().contains(paint));

  paint->trigger();
  EXPECT_TRUE(Paint().isVisible());
  EXPECT_TRUE(w.ViewTools().Paint().On());
  Find<QAction>("sculptAction")->trigger();
  EXPECT_FALSE(Paint().isVisible());
  EXPECT_FALSE(w.ViewTools().Paint().On());
  EXPECT_TRUE(w.ViewTools().Sculpt().On());
  paint->trigger();
  EXPECT_FALSE(w.Tools().Sculpt().isVisible());
  EXPECT_FALSE(w.ViewTools().Sculpt().On());
  Find<QAction>("lightsAction")->trigger();
  EXPECT_FALSE(Paint().isVisible());
  EXPECT_FALSE(w.ViewTools().Paint().On());
}

TEST_F(PaintWindowTest, StrokesPaintTheChosenLayerUndoStepsAndSaveWritesTheWeights) {
  FrmMain& w = StartFlat();
  Find<QAction>("paintAction")->trigger();
  dialogs.AnswerOpenFile(folder.File("grass.png"));
  Paint().AddLayer_Click();
  ASSERT_EQ(Ground().size(), 1u);
  EXPECT_EQ(History().undoText(), "Add Layer");
  EXPECT_EQ(Paint().LayerList()->count(), 2);
  EXPECT_EQ(w.ViewTools().Paint().ChosenLayer(), 1);

  Paint().Size()->setValue(6);
  Paint().Strength()->setValue(100);
  EXPECT_EQ(w.ViewTools().Paint().Brush().radius, 6);
  LeftDrag({{150, 200}, {170, 205}, {200, 220}});
  ASSERT_EQ(History().count(), 2);
  EXPECT_EQ(History().undoText(), "Paint Ground");
  const int painted = WeightSum(1);
  EXPECT_GT(painted, 0);
  EXPECT_TRUE(WeightsValid(Ground()));

  // Ctrl erases the chosen layer: its weight flows back to layer 0.
  ToolBox& tools = w.ViewTools();
  tools.Press(170, 205, w.View()->width(), w.View()->height(), Qt::ControlModifier);
  ASSERT_TRUE(tools.Paint().Stroking());
  tools.Release();
  EXPECT_LT(WeightSum(1), painted);
  Find<QAction>("undoAction")->trigger();
  EXPECT_EQ(WeightSum(1), painted);

  Find<QAction>("saveAction")->trigger();
  const WeightMap saved = ReadWeightMap(folder.File("flat_layer1.png"));
  EXPECT_EQ(saved, Ground()[0].weights);
  EXPECT_NE(ReadWholeFile(project).find("\"t\",\"" + StoredPathFor(folder.File("grass.png")) + "\",\"" +
                                        StoredPathFor(folder.File("flat_layer1.png")) + "\",1\r\n"),
            std::string::npos)
      << ReadWholeFile(project);

  Find<QAction>("undoAction")->trigger();
  EXPECT_EQ(WeightSum(1), 0);
  Find<QAction>("undoAction")->trigger();
  EXPECT_TRUE(Ground().empty());
  EXPECT_EQ(Paint().LayerList()->count(), 1);
  Find<QAction>("redoAction")->trigger();
  Find<QAction>("redoAction")->trigger();
  EXPECT_EQ(WeightSum(1), painted);

  // Undoing the layer away chose layer 0; the list chooses the topmost again.
  EXPECT_EQ(w.ViewTools().Paint().ChosenLayer(), 0);
  Paint().LayerList()->setCurrentRow(0);
  EXPECT_EQ(w.ViewTools().Paint().ChosenLayer(), 1);

  // The window's other changes are one step each.
  GroundFill everywhere{.minSlope = 0, .maxSlope = 90, .minLevel = 0, .maxLevel = 255, .softEdge = 0};
  EXPECT_TRUE(Paint().Fill(everywhere));
  EXPECT_EQ(History().undoText(), "Fill Layer");
  EXPECT_EQ(WeightSum(1), 255 * 81 * 81);
  Paint().Tiling()->setValue(3);
  Paint().Tiling_Edited();
  EXPECT_EQ(Ground()[0].tiling, 3);
  Paint().RemoveLayer_Click();
  EXPECT_TRUE(Ground().empty());
  EXPECT_EQ(History().undoText(), "Remove Layer");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// "Fill by slope and height..." shows its fill in the 3D view as the fields change while the
// dialog is open; Cancel leaves the document and its history as they were, Ok is one step.
TEST_F(PaintWindowTest, TheFillShowsInTheViewBeforeOkAndOnlyOkMakesAStep) {
  FrmMain& w = StartFlat();
  ASSERT_TRUE(w.Document().ChangeGround({GroundLayer{StoredPathFor(folder.File("grass.png"))}}, "Add Layer"));
  Find<QAction>("paintAction")->trigger();
  ASSERT_EQ(w.ViewTools().Paint().ChosenLayer(), 1);
  const GroundLayers before = Ground();
  const int steps = History().count();

  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    GroundLayers shown;
    bool answered = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      // The flat ground lies at level 40: filled, then not at all once the levels say so.
      shown = w.Document().ShownGround();
      auto* minLevel = dialog->findChild<QDoubleSpinBox*>("MinLevel");
      minLevel->setValue(60);
      EXPECT_EQ(w.Document().ShownGround(), before);
      minLevel->setValue(0);
      EXPECT_EQ(w.Document().ShownGround(), shown);
      EXPECT_EQ(Ground(), before);
      EXPECT_EQ(History().count(), steps);
      answered = true;
      ok ? dialog->accept() : dialog->reject();
    });
    Paint().Fill_Click();
    ASSERT_TRUE(answered);
    // With the dialog's own settings the flat ground is filled to its last row and column.
    EXPECT_EQ(WeightSumOf(shown, 1), 255 * 81 * 81);
    EXPECT_EQ(w.Document().ShownGround(), Ground());
    if (!ok) {
      EXPECT_EQ(Ground(), before);
      EXPECT_EQ(History().count(), steps);
      EXPECT_FALSE(History().canRedo());
    } else {
      EXPECT_EQ(Ground(), shown);
      EXPECT_EQ(History().count(), steps + 1);
      EXPECT_EQ(History().undoText(), "Fill Layer");
      Find<QAction>("undoAction")->trigger();
      EXPECT_EQ(Ground(), before);
    }
  }
}
