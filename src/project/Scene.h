// Everything one open project is made of: camera, terrain, placed objects and the project's
// name and files. It holds data only and needs no drawing device: the editor draws it through a
// renderer that follows it; tests and the batch tool build as many as they like. Loading builds a
// whole new Scene and swaps it in, so a failed load changes nothing.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "engine/CameraState.h"
#include "platform/TextFile.h"
#include "terrain/GroundLayers.h"

class ELandScape;
class EObject;
class TextureCache;

struct ProjectState {
  std::string CurrentProjectName = "[null]";  // "[null]" while the project is unnamed
  bool Named = false;                         // a name was read or saved, "[null]" included
  std::string ProjectFile;                    // full path Save writes to; empty until chosen
  std::string ProjectHeightFile;              // stored heightmap path ("\valley.hmp")
  // The heightmap path when its file could not be read as the project was opened; Save leaves
  // that file alone while the terrain stays the flat one it gave.
  std::string UnreadHeightmap;
  TextEncoding Encoding = TextEncoding::Utf8;  // how the file was read, and is written back
};

class Scene {
  // Declared before the objects that use it, so it goes last.
  std::unique_ptr<TextureCache> textures_;

 public:
  // The terrain starts empty (not built) and there are no objects.
  Scene();
  ~Scene();
  Scene(Scene&&) noexcept;
  Scene& operator=(Scene&&) noexcept;

  CameraState Camera;
  std::unique_ptr<ELandScape> Landscape;  // never null; holds the lights and "Use Shadows"
  // The heightmap the terrain's heights are (see terrain/HeightMap.h): the document's own,
  // written only by Save. Null until a terrain is built.
  QImage Heightmap;
  std::vector<std::unique_ptr<EObject>> Objects;  // Objects(k) of the editor is Objects[k - 1]
  ProjectState Project;
  // The ground's added paint layers over the terrain's texture (layer 0), in layer order.
  GroundLayers Ground;

  int ObjectCount() const { return static_cast<int>(Objects.size()); }
  // Objects(k), k from 1; raises std::out_of_range otherwise.
  EObject& Object(int k) const;

  // Textures of the objects; a reload keeps those still in use.
  TextureCache& Textures() const { return *textures_; }
};
