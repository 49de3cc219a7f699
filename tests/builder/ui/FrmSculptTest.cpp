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

#include "builder/ui/FrmSculpt.h"

TEST(FrmSculpt, SetsTheBrushAndRefusesTypedValuesOutOfRange) {
  SculptBrush brush;
  std::vector<bool> switches;
  // The lambda holds switches by reference; window is declared after it and destroyed first, so no
  // call can reach a dead vector.
  FrmSculpt window(brush, [&](bool on) { switches.push_back(on); });

  // Button ids in Tools() are the SculptTool values as int, so this click must set Flatten on the
  // brush.
  window.Tools()->button(static_cast<int>(SculptTool::Flatten))->click();
  EXPECT_EQ(brush.tool, SculptTool::Flatten);
  window.Falloff()->setCurrentIndex(2);
  // Index 2 is set and the handler called with it; the brush must end with SculptFalloff::Sharp.
  window.Falloff_Changed(2);
  EXPECT_EQ(brush.falloff, SculptFalloff::Sharp);
  window.StrengthSlider()->setValue(80);
  EXPECT_EQ(brush.strength, 80);
  EXPECT_EQ(window.Strength()->text(), "80");

  // A row types text, runs the edit handler through a member-function pointer and checks the
  // SculptBrush member through a data-member pointer; refused rows expect the field to show the
  // kept value again.
  struct Typed {
    QLineEdit* field;
    void (FrmSculpt::*edited)();
    const char* text;
    int SculptBrush::*member;
    int expected;
    bool refused;
  } cases[] = {
      {window.Size(), &FrmSculpt::Size_Edited, "12", &SculptBrush::radius, 12, false},
      {window.Size(), &FrmSculpt::Size_Edited, "41", &SculptBrush::radius, 12, true},
      {window.Size(), &FrmSculpt::Size_Edited, "0", &SculptBrush::radius, 12, true},
      {window.Size(), &FrmSculpt::Size_Edited, "7.5", &SculptBrush::radius, 12, true},
      {window.Strength(), &FrmSculpt::Strength_Edited, "100", &SculptBrush::strength, 100, false},
      {window.Strength(), &FrmSculpt::Strength_Edited, "101", &SculptBrush::strength, 100, true},
      {window.Strength(), &FrmSculpt::Strength_Edited, "ten", &SculptBrush::strength, 100, true},
  };
  // One brush through all rows: "41", "0" and "7.5" must keep the 12 accepted first, "101" and
  // "ten" the 100 before them.
  for (const Typed& c : cases) {
    c.field->setText(c.text);
    (window.*c.edited)();
    EXPECT_EQ(brush.*c.member, c.expected) << c.text;
    EXPECT_EQ(c.field->text(), QString::number(c.expected)) << c.text;
    // Empty exactly when taken; the "100" row follows a refusal, so acceptance clears the old
    // message.
    EXPECT_EQ(window.Problem()->text().isEmpty(), !c.refused) << c.text;
  }

  window.show();
  window.hide();
  // Showing then hiding calls the callback once with true, once with false.
  EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST(FrmSculpt, TheBrushKeysStayWithinTheRanges) {
  SculptBrush brush{.radius = 39, .strength = 97};
  // Each raising key returns true even when clamped; two steps stop radius at 40 and strength at
  // 100.
  for (char key : {']', ']', '=', '='}) EXPECT_TRUE(AdjustBrushForKey(brush, key));
  EXPECT_EQ(brush.radius, 40);
  EXPECT_EQ(brush.strength, 100);
  brush = {.radius = 2, .strength = 8};
  // Lowering from 2 and 8 stops both at 1, the lower limit of each range.
  for (char key : {'[', '[', '-', '-'}) AdjustBrushForKey(brush, key);
  EXPECT_EQ(brush.radius, 1);
  EXPECT_EQ(brush.strength, 1);
  // Keys outside the four brush keys change nothing and return false.
  EXPECT_FALSE(AdjustBrushForKey(brush, 'b'));
}
