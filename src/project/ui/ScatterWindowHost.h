// What the Scatter window asks of the editor: the brush's settings and the list of models to
// scatter, kept by the scatter tool; the editor asks for files and shows what it refused.
#pragma once

#include <string>
#include <vector>

#include "project/ObjectScatter.h"

class ScatterWindowHost {
 public:
  struct Listed {
    std::string name;  // as the object list shows the model
    double weight;
  };

  virtual ~ScatterWindowHost() = default;
  virtual ScatterSettings& Settings() = 0;
  virtual std::vector<Listed> ListedModels() const = 0;
  // The stored paths of the models the project's objects place, each once.
  virtual std::vector<std::string> ProjectModels() const = 0;
  // Lists a model (a stored path, or asked for with a file dialog); one that cannot be read is
  // refused with the reason shown. True when it was listed.
  virtual bool ListModel(const std::string& path) = 0;
  virtual bool AskAndListModel() = 0;
  virtual void RemoveModel(std::size_t index) = 0;
  virtual void SetWeight(std::size_t index, double weight) = 0;
  // The window opened (the tool is on) or closed.
  virtual void Switched(bool on) = 0;
};
