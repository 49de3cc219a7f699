// What the project commands need from the main window. The editor implements it; the batch
// tool and tests use NullProjectHost.
#pragma once

class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
};

class NullProjectHost : public ProjectHost {
 public:
  void ShowWizard() override {}
};
