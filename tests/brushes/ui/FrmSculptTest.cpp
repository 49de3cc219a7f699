// The Sculpt window: the brush it shows and sets, typed values out of range refused where
// typed, the brush keys, and the tool on while the window is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <vector>

#include "brushes/ui/FrmSculpt.h"

namespace {
// Keeps every value passed to SculptSwitched in call order, so the test can check the exact
// sequence the window reports as it is shown and hidden.
struct SwitchLog : SculptWindowHost {
  void SculptSwitched(bool on) override { switches.push_back(on); }
  std::vector<bool> switches;
};
}  // namespace

TEST(FrmSculpt, SetsTheBrushAndRefusesTypedValuesOutOfRange) {
  GroundBrush brush;
  SwitchLog log;
  FrmSculpt window(brush, log);
  std::vector<bool>& switches = log.switches;

  // The button group's ids are the SculptMode values cast to int, so clicking the button with the
  // Flatten id must select that tool on the shared brush.
  window.Tools()->button(static_cast<int>(SculptMode::Flatten))->click();
  EXPECT_EQ(brush.tool, SculptMode::Flatten);
  window.Falloff()->setCurrentIndex(2);
  // The handler is also called by hand with the index just set; index 2 must map to
  // SculptFalloff::Sharp.
  window.Falloff_Changed(2);
  EXPECT_EQ(brush.falloff, SculptFalloff::Sharp);
  // Moving the slider alone must update both the brush and the text of the typed Strength field,
  // here to 80.
  window.StrengthSlider()->setValue(80);
  EXPECT_EQ(brush.strength, 80);
  EXPECT_EQ(window.Strength()->text(), "80");

  // Each row types text into a field, runs that field's edit handler through a member-function
  // pointer and reads the brush through a data-member pointer; expected is the value after the
  // edit, and a refused row expects the last accepted value shown again.
  struct Typed {
    QLineEdit* field;
    void (FrmSculpt::*edited)();
    const char* text;
    int GroundBrush::*member;
    int expected;
    bool refused;
  } cases[] = {
      {window.Size(), &FrmSculpt::Size_Edited, "12", &GroundBrush::radius, 12, false},
      {window.Size(), &FrmSculpt::Size_Edited, "41", &GroundBrush::radius, 12, true},
      {window.Size(), &FrmSculpt::Size_Edited, "0", &GroundBrush::radius, 12, true},
      {window.Size(), &FrmSculpt::Size_Edited, "7.5", &GroundBrush::radius, 12, true},
      {window.Strength(), &FrmSculpt::Strength_Edited, "100", &GroundBrush::strength, 100, false},
      {window.Strength(), &FrmSculpt::Strength_Edited, "101", &GroundBrush::strength, 100, true},
      {window.Strength(), &FrmSculpt::Strength_Edited, "ten", &GroundBrush::strength, 100, true},
  };
  // Rows run in order on one brush, so the refused rows lean on the accepted row before them:
  // "41", "0" and "7.5" must all leave radius at the 12 set by the first row, and "101" and "ten"
  // must leave strength at 100.
  for (const Typed& c : cases) {
    c.field->setText(c.text);
    (window.*c.edited)();
    EXPECT_EQ(brush.*c.member, c.expected) << c.text;
    EXPECT_EQ(c.field->text(), QString::number(c.expected)) << c.text;
    // The Problem label is empty exactly when the edit was taken; the "100" row follows a refused
    // row, so an accepted edit must also clear the earlier message.
    EXPECT_EQ(window.Problem()->text().isEmpty(), !c.refused) << c.text;
  }

  window.show();
  window.hide();
  // One show and one hide give exactly one true then one false.
  EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

// ']' and '=' raise radius and strength, '[' and '-' lower them; each key returns true even when
// its step is cut off at a limit, so the results show radius held to 1..40 and strength to 1..100.
TEST(FrmSculpt, TheBrushKeysStayWithinTheRanges) {
  GroundBrush brush{.radius = 39, .strength = 97};
  for (char key : {']', ']', '=', '='}) EXPECT_TRUE(AdjustBrushForKey(brush, key));
  EXPECT_EQ(brush.radius, 40);
  EXPECT_EQ(brush.strength, 100);
  brush = {.radius = 2, .strength = 8};
  for (char key : {'[', '[', '-', '-'}) AdjustBrushForKey(brush, key);
  EXPECT_EQ(brush.radius, 1);
  EXPECT_EQ(brush.strength, 1);
  // A key that is not a brush key returns false.
  EXPECT_FALSE(AdjustBrushForKey(brush, 'b'));
}
