// What the Terrain Builder needs from the main window: the project's heightmap file and the
// terrain it rebuilds. The main window implements it.
#pragma once

#include <string>

class ELandScape;

class TerrainBuilderHost {
 public:
  virtual ~TerrainBuilderHost() = default;

  // The project's stored heightmap path ("\valley.hmp"); empty while no project names one.
  virtual std::string ProjectHeightFile() const = 0;
  virtual void SetProjectHeightFile(const std::string& stored) = 0;
  // The terrain of the current scene (the scene is replaced by every project load).
  virtual ELandScape& Landscape() = 0;
};
