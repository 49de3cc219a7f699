// The Lights window driven as a user would: buttons, typed values and a scripted colour choice.
// Every change must reach the host as one call, and the window must show what the host holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "terrain/LoggingLightsHost.h"
#include "terrain/TerrainFixture.h"
#include "terrain/ui/FrmLights.h"

namespace {
// Fixture that loads terrain, records every host call in `host.log`, and replaces the colour
// dialog with answers scripted in `colourAnswers`.
class LightsWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The widgets need a QApplication, so the test is skipped without one.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) QORV_SKIP() << "needs a display";
    terrain.Load(Hills(2));
  }

  // Types `text` into `field` and leaves it, as a user would.
  void Type(QLineEdit* field, const QString& text) {
    // Selecting all first makes the typed text replace the field's contents, and Return commits
    // it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  const LightSource& Light(int k) const { return host.Lights()[k]; }

  TerrainFixture terrain;
  // Members initialise in declaration order, so the host and both colour queues exist before the
  // window that refers to them.
  LoggingLightsHost host{terrain.land};
  std::deque<std::optional<QColor>> colourAnswers;
  std::vector<QColor> coloursShown;
  // Records the colour the dialog would open with and returns the next scripted answer; nullopt
  // acts as a cancel. Each colour click needs an answer queued.
  FrmLights window{host, [this](const QColor& current, QWidget*) {
                     coloursShown.push_back(current);
                     std::optional<QColor> answer = colourAnswers.front();
                     colourAnswers.pop_front();
                     return answer;
                   }};
};
}  // namespace

TEST_F(LightsWindow, EveryControlChangesTheLightsThroughTheHost) {
  QTest::mouseClick(window.findChild<QPushButton*>("AddPoint"), Qt::LeftButton);
  ASSERT_EQ(window.LightList()->count(), 1);
  EXPECT_EQ(window.ChosenLight(), 0);
  // The first point light is placed at (11850, 4000, 11850) in white.
  EXPECT_EQ(window.LightList()->item(0)->text(), "Point light at (11850, 4000, 11850), colour 255, 255, 255");

  window.Shadows()->click();
  EXPECT_TRUE(terrain.land.UseShadows());

  colourAnswers = {QColor(255, 128, 0), std::nullopt};
  window.Colour()->click();
  EXPECT_EQ(coloursShown.back(), QColor(Qt::white));
  EXPECT_EQ((std::array{Light(0).R, Light(0).G, Light(0).B}), (std::array<float, 3>{255, 128, 0}));
  window.Colour()->click();  // cancelled: no change
  EXPECT_EQ(coloursShown.back(), QColor(255, 128, 0));

  Type(window.Intensity(), "0.5");
  // Intensity 0.5 scales each channel: 255 becomes 127.5, 128 becomes 64, and 0 stays 0.
  EXPECT_EQ((std::array{Light(0).R, Light(0).G, Light(0).B}), (std::array<float, 3>{127.5f, 64, 0}));
  Type(window.Coordinate(1), "2500.25");
  EXPECT_EQ(Light(0).Position, (D3DVECTOR{11850, 2500.25f, 11850}));

  QTest::mouseClick(window.findChild<QPushButton*>("AddDirectional"), Qt::LeftButton);
  EXPECT_EQ(window.ChosenLight(), 1);
  // The new directional light is chosen, and its first field shows 0.5.
  EXPECT_EQ(window.Coordinate(0)->text(), "0.5");
  Type(window.Coordinate(0), "-1");
  // Only x changes; y and z keep −0.7 and 0.3.
  EXPECT_EQ(Light(1).Direction, (D3DVECTOR{-1, -0.7f, 0.3f}));

  QTest::mouseClick(window.findChild<QPushButton*>("AddAmbient"), Qt::LeftButton);
  EXPECT_FALSE(window.Coordinate(0)->isEnabled());  // an ambient light has no place
  // Remove takes the chosen ambient light at index 2, and the choice falls back to 1.
  QTest::mouseClick(window.findChild<QPushButton*>("Remove"), Qt::LeftButton);
  EXPECT_EQ(window.LightList()->count(), 2);
  EXPECT_EQ(window.ChosenLight(), 1);

  // Leaving a field without typing changes nothing.
  window.Coordinate(2)->setFocus();
  window.Intensity()->setFocus();
  // One log entry per committed change. The cancelled colour and the bare focus changes add
  // nothing.
  EXPECT_EQ(host.log, (std::vector<std::string>{"add", "shadows on", "change 0", "change 0", "change 0",
                                                "add", "change 1", "add", "remove 2"}));
  EXPECT_EQ(terrain.land.LightCount(), 2);
}

// Each text is NaN, infinite, beyond float range (1e39), not a number, empty, or a negative
// intensity. Each must show a problem message, restore the field and reach no host call.
TEST_F(LightsWindow, TypedValuesThatAreNoFiniteNumbersAreRefused) {
  window.AddPoint_Click();
  host.log.clear();
  const LightSource before = Light(0);
  struct Case {
    QLineEdit* field;
    const char* text;
  } cases[] = {
      {window.Coordinate(0), "nan"},  {window.Coordinate(1), "inf"}, {window.Coordinate(2), "-inf"},
      {window.Coordinate(0), "1e39"}, {window.Coordinate(0), "12a"}, {window.Coordinate(0), ""},
      {window.Intensity(), "nan"},    {window.Intensity(), "-1"},    {window.Height(), "inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString shown = c.field->text();
    Type(c.field, c.text);
    EXPECT_FALSE(window.Problem()->text().isEmpty());
    EXPECT_EQ(c.field->text(), shown);  // the field shows the value in force again
  }
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(Light(0), before);
  // The placement height starts at 500. A valid 750 is taken and clears the problem message.
  EXPECT_EQ(window.PlacementHeight(), 500);
  Type(window.Height(), "750");
  EXPECT_EQ(window.PlacementHeight(), 750);
  EXPECT_TRUE(window.Problem()->text().isEmpty());
}

TEST_F(LightsWindow, RefreshShowsChangesMadeElsewhere) {
  window.AddPoint_Click();
  window.AddAmbient_Click();
  window.ChooseLight(0);
  LightSource moved = Light(0);
  moved.Position = {100, 200, 300};
  // Changes go straight to the host, so the window only shows them after Refresh.
  host.ChangeLight(0, moved);  // as an undo or a drag in the 3D view would
  host.SetUseShadows(true);
  window.Refresh();
  EXPECT_EQ(window.ChosenLight(), 0);
  EXPECT_EQ(window.Coordinate(2)->text(), "300");
  EXPECT_TRUE(window.Shadows()->isChecked());
  host.RemoveLight(1);
  // Removes index 1 before 0 so the second index still names a light.
  host.RemoveLight(0);
  window.Refresh();
  // With no lights left, nothing is chosen and the fields are disabled.
  EXPECT_EQ(window.ChosenLight(), -1);
  EXPECT_FALSE(window.Intensity()->isEnabled());
}
