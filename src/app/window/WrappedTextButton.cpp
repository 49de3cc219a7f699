/*
 * Paints a push button whose caption wraps at blanks instead of running on one line.
 */
#include "app/window/WrappedTextButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void WrappedTextButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // The style draws the frame and the pressed or hover state without the caption, so the caption
  // is not drawn twice.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  // The text colour follows the enabled state, so a disabled button's caption is greyed like a
  // plain button's.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, caption);
}
