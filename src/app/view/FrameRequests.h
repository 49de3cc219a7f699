// Asks the main loop for a frame whenever the user does something in any window of the program:
// everything that changes what the 3D view shows (the camera, the document, a tool's overlay,
// the window's size) starts with such an event, so an untouched window draws nothing.
#pragma once

#include <QObject>

class MainLoop;

class FrameRequests : public QObject {
 public:
  // Watches every event of the running application.
  explicit FrameRequests(MainLoop& loop);
  ~FrameRequests() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainLoop& loop_;
};
