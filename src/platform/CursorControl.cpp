/*
 * Pops every override cursor this application pushed, and moves the cursor through QCursor.
 */
#include "platform/CursorControl.h"

#include <QCursor>
#include <QGuiApplication>

void ShowCursor() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void PlaceCursor(int x, int y) { QCursor::setPos(x, y); }
