// What the project commands need from the main window. The editor implements it; the batch
// tool and tests use NullProjectHost.
#pragma once

#include <string>

#include "objects/ObjectHost.h"

class ProjectHost : public ObjectHost {
 public:
  // Empties the object list; AppendObjectName then refills it in table order.
  virtual void ClearObjectList() = 0;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
};

class NullProjectHost : public ProjectHost, public NullStatusSink {
 public:
  void AppendObjectName(const std::string&) override {}
  void ClearObjectList() override {}
  void ShowWizard() override {}
};
