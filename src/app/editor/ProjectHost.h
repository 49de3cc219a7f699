// What the project commands need from the window: the wizard. The editor implements it.
#pragma once

class ProjectHost {
 public:
  virtual ~ProjectHost() = default;
  // Shows the project wizard without waiting for it.
  virtual void ShowWizard() = 0;
};
