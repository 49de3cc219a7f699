/*
 * Turns each user input, resize, show, leave and activation event anywhere in the application into
 * a frame request on the main loop, without stopping any event.
 */
#include "app/view/FrameRequests.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/view/MainLoop.h"

FrameRequests::FrameRequests(MainLoop& loop) : loop_(loop) {
  QCoreApplication::instance()->installEventFilter(this);
}

FrameRequests::~FrameRequests() { QCoreApplication::instance()->removeEventFilter(this); }

bool FrameRequests::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ShortcutOverride:
      loop_.RequestFrame();
      break;
    default:
      break;
  }
  // Handing the event to the base filter lets it reach its widget as usual; this filter only
  // watches.
  return QObject::eventFilter(watched, event);
}
