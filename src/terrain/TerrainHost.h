// What the terrain needs from the main window, declared here so that the terrain never
// depends on the window: the minimap, the "Use Shadows" choice and the status banner.
#pragma once

#include "engine/StatusSink.h"

class QImage;

class TerrainHost : public virtual StatusSink {
 public:
  // Shows the heightmap picture in the minimap at its natural size, top-left aligned.
  virtual void ShowMinimap(const QImage& picture) = 0;
  // True while "Use Shadows" is ticked: Init then bakes the light list into the colours.
  virtual bool UseShadows() const = 0;
};

// A host without a window: the batch tool, tests and benchmarks.
class NullTerrainHost final : public TerrainHost, public NullStatusSink {
 public:
  void ShowMinimap(const QImage&) override {}
  bool UseShadows() const override { return false; }
};
