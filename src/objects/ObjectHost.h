// What a scene object needs from the window that shows it: the status banner and the object
// list. The main window implements it; the batch tool and tests use NullObjectHost.
#pragma once

#include <string>

#include "engine/StatusSink.h"

class ObjectHost : public virtual StatusSink {
 public:
  // Appends one item, the object's name, at the end of the object list.
  virtual void AppendObjectName(const std::string& name) = 0;
};

class NullObjectHost : public ObjectHost, public NullStatusSink {
 public:
  void AppendObjectName(const std::string&) override {}
};
