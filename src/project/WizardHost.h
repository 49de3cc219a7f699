// What the project wizard needs from the main window besides the project commands.
#pragma once

class WizardHost {
 public:
  virtual ~WizardHost() = default;
  // "Exit QORV": ends the program at once, as the main window's "&Exit" does.
  virtual void EndProcess() = 0;
};
