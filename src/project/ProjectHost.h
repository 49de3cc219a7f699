// What the project commands need from the main window. The window implements it; the batch
// tool and tests use NullProjectHost.
#pragma once

#include <string>

#include "objects/ObjectHost.h"

class ProjectHost : public ObjectHost {
 public:
  // The whole window caption ("Valley - Qorvane").
  virtual void SetCaption(const std::string& caption) = 0;
  // Empties the object list; AppendObjectName then refills it in table order.
  virtual void ClearObjectList() = 0;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
};

class NullProjectHost : public ProjectHost {
 public:
  void SetLoadingText(const std::string&) override {}
  void AppendObjectName(const std::string&) override {}
  void ProcessEvents() override {}
  void SetCaption(const std::string&) override {}
  void ClearObjectList() override {}
  void ShowWizard() override {}
};
