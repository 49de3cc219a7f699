// Everything one open project is made of: camera, terrain, placed objects and the project's
// name and files. The editor holds one; tests and the batch tool build as many as they like.
// Loading builds a whole new Scene and swaps it in, so a failed load changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/CameraState.h"
#include "platform/TextFile.h"

class ELandScape;
class EObject;
class GraphicsDevice;
class TerrainHost;
class TextureCache;

struct ProjectState {
  std::string CurrentProjectName = "[null]";   // "[null]" while the project is unnamed
  bool Named = false;                          // a name was read or saved, "[null]" included
  std::string ProjectFile;                     // full path Save writes to; empty until chosen
  std::string ProjectHeightFile;               // stored heightmap path ("\valley.hmp")
  TextEncoding Encoding = TextEncoding::Utf8;  // how the file was read, and is written back
};

class Scene {
  // Declared before the terrain and objects that use them, so they go last.
  GraphicsDevice* device_;
  std::unique_ptr<TextureCache> textures_;

 public:
  // The terrain starts empty (not built) and there are no objects. The device and the host
  // must outlive the scene; the terrain keeps the host for every later rebuild.
  Scene(GraphicsDevice& device, TerrainHost& terrainHost);
  ~Scene();
  Scene(Scene&&) noexcept;
  Scene& operator=(Scene&&) noexcept;

  CameraState Camera;
  std::unique_ptr<ELandScape> Landscape;          // never null; holds the lights and "Use Shadows"
  std::vector<std::unique_ptr<EObject>> Objects;  // Objects(k) of the editor is Objects[k - 1]
  ProjectState Project;

  int ObjectCount() const { return static_cast<int>(Objects.size()); }
  // Objects(k), k from 1; raises std::out_of_range otherwise.
  EObject& Object(int k) const;

  GraphicsDevice& Device() const { return *device_; }
  // Textures of the objects; a reload keeps those still in use.
  TextureCache& Textures() const { return *textures_; }

  // Draws inside an open scene: the terrain (once built), then every object in table order.
  void RenderScene();
};
