// What a scene object needs from the window that shows it: the loading banner, the object list
// and a chance for pending window events to run. The main window implements it; the batch tool
// and tests use NullObjectHost.
#pragma once

#include <string>

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;

  // The caption of the loading banner.
  virtual void SetLoadingText(const std::string& text) = 0;
  // Appends one item, the object's name, at the end of the object list.
  virtual void AppendObjectName(const std::string& name) = 0;
  // Lets the window system process pending events once.
  virtual void ProcessEvents() = 0;
};

class NullObjectHost : public ObjectHost {
 public:
  void SetLoadingText(const std::string&) override {}
  void AppendObjectName(const std::string&) override {}
  void ProcessEvents() override {}
};
