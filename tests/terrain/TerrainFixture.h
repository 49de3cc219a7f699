// Shared pieces of the terrain tests: heightmap pictures written into a temporary program
// folder, a host that remembers what the terrain asked of the window, and ready terrains.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingDevice.h"
#include "render/TerrainRenderer.h"
#include "support/TestSupport.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

// Red level of picture pixel (x, y).
using RedOf = std::function<int(int x, int y)>;

inline QImage HeightPicture(const RedOf& red, int width = 81, int height = 81) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(red(x, y), 77, 201));
  }
  return picture;
}

// Saves a picture as a Windows bitmap at `name` inside `folder`; returns the stored path.
inline std::string WriteBitmap(const TempFolder& folder, const std::string& name, const QImage& picture) {
  picture.save(QString::fromStdString(folder.File(name)), "BMP");
  return "\\" + name;
}

// A terrain drawn on a recording device whose program folder is a fresh temporary folder.
struct TerrainFixture {
  TempFolder folder;
  ProgramFolderOverride home{folder.Path()};
  RecordingDevice device;
  ELandScape land;
  TerrainRenderer renderer{device};

  // The vertex buffer the terrain is drawn from, once the renderer has followed its changes.
  const VertexBuffer* Drawn() {
    renderer.Sync(land);
    return renderer.Buffer();
  }

  // Builds the terrain from a heightmap picture, keeping the texture.
  void Load(const QImage& picture, const std::string& name = "map.hmp") {
    LoadTerrain(land, std::nullopt, WriteBitmap(folder, name, picture));
  }
  void Load(const RedOf& red) { Load(HeightPicture(red)); }
};

// Heights of a hilly terrain, the same for every call with the same seed.
inline RedOf Hills(unsigned seed) {
  return [seed](int x, int y) {
    const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^ seed;
    const int ridge = (x / 9 + y / 7) % 3 == 0 ? 120 : 0;
    return static_cast<int>((h >> 7) % 90) + ridge;
  };
}
