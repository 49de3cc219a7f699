// The Scatter window in the editor: Edit > Scatter Objects... (O) opens it with the project's
// first model listed and closes the Sculpt window; a left drag in the view scatters objects as
// one undo step, shown in the object list once.
#include <QAction>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "app/tools/ScatterTool.h"
#include "app/tools/SculptTool.h"
#include "brushes/ui/FrmSculpt.h"
#include "platform/ProgramFolder.h"
#include "project/ui/FrmScatter.h"

class ScatterWindowTest : public EditorTest {
 protected:
  // A crate on flat ground, the camera looking down on it.
  FrmMain& StartFlat() {
    QImage flat(81, 81, QImage::Format_RGB32);
    flat.fill(qRgb(40, 0, 0));
    EXPECT_TRUE(flat.save(QString::fromStdString(folder.File("flat.hmp")), "BMP"));
    const std::string project =
        folder.Write("flat.qorv", "\"m\",\"" + StoredPathFor(folder.File("flat.hmp")) +
                                      "\",\"\\blood ground.bmp\"\r\n"
                                      "\"o\",\"\\models\\crate.vtr\",16000,480,11850,0,0,1\r\n"
                                      "\"a\",\"Flat\"\r\n"
                                      "\"c\",16000,3000,11850,.2,-1,.01,80\r\n");
    FrmMain& w = Start(project);
    Step();
    // Ctrl would make a stroke erase: no key an earlier test pressed is still held.
    QTest::keyRelease(w.View(), Qt::Key_Control);
    QTest::keyRelease(w.View(), Qt::Key_Shift);
    return w;
  }
  void LeftDrag(const std::vector<QPointF>& path) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, path.front());
    for (const QPointF& at : path) Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, path.back());
  }
};

TEST_F(ScatterWindowTest, AStrokeScattersTheListedModelAsOneUndoStep) {
  FrmMain& w = StartFlat();
  QAction* scatter = Find<QAction>("scatterAction");
  ASSERT_TRUE(scatter);
  EXPECT_EQ(scatter->text(), "Scatter &Objects...");
  EXPECT_EQ(scatter->shortcut(), QKeySequence(Qt::Key_O));
  EXPECT_TRUE(Find<QMenu>("editMenu")->actions().contains(scatter));

  Find<QAction>("sculptAction")->trigger();
  scatter->trigger();
  FrmScatter& window = w.Tools().Scatter();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(w.Tools().Sculpt().isVisible());
  EXPECT_FALSE(w.ViewTools().Sculpt().On());
  ASSERT_TRUE(w.ViewTools().Scatter().On());
  ASSERT_EQ(window.Models()->count(), 1);
  EXPECT_TRUE(window.Models()->item(0)->text().contains("crate.vtr"));

  window.Density()->setValue(20);
  EXPECT_EQ(w.ViewTools().Scatter().Settings().density, 20);
  QListWidget* objects = Find<QListWidget>("objectList");
  LeftDrag({{150, 200}, {170, 205}, {200, 220}});
  QUndoStack& history = w.Document().History();
  ASSERT_EQ(history.count(), 1);
  EXPECT_EQ(history.undoText(), "Scatter Objects");
  const int scattered = objects->count();
  EXPECT_GT(scattered, 10);
  EXPECT_EQ(scattered, w.CurrentScene().ObjectCount());

  Find<QAction>("undoAction")->trigger();
  EXPECT_EQ(objects->count(), 1);
  Find<QAction>("redoAction")->trigger();
  EXPECT_EQ(objects->count(), scattered);

  // Closed, the tool is off: the button chooses and drags objects again, and scatters none.
  window.hide();
  EXPECT_FALSE(w.ViewTools().Scatter().On());
  LeftDrag({{150, 200}, {200, 220}});
  EXPECT_EQ(objects->count(), scattered);
  EXPECT_TRUE(dialogs.Messages().empty());
}
