// The instructions window: a numbered list of first steps for new users.
#pragma once

#include <QWidget>

class QPlainTextEdit;

// The instructions shown in the window.
extern const char* const InstructionsText;

class Form3 : public QWidget {
 public:
  explicit Form3(QWidget* parent = nullptr);

  QPlainTextEdit* instructionsBox;
};
