// What the terrain needs from the main window, declared here so that the terrain never
// depends on the window: the minimap.
#pragma once

class QImage;

class TerrainHost {
 public:
  virtual ~TerrainHost() = default;
  // Shows the heightmap picture in the minimap at its natural size, top-left aligned.
  virtual void ShowMinimap(const QImage& picture) = 0;
};

// A host without a window: the batch tool, tests and benchmarks.
class NullTerrainHost final : public TerrainHost {
 public:
  void ShowMinimap(const QImage&) override {}
};
