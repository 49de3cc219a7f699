// What the terrain needs from the main window, declared here so that the terrain never
// depends on the window: the minimap, the loading banner and one pass of event processing.
#pragma once

#include <string>

class QImage;

class TerrainHost {
 public:
  virtual ~TerrainHost() = default;

  // Shows the heightmap picture in the minimap at its natural size, top-left aligned.
  virtual void ShowMinimap(const QImage& picture) = 0;
  // The main window's hidden "Use Shadows" box. The terrain no longer reads it: the lights and
  // the shadow choice are the terrain's own (ELandScape::SetLighting). Goes once the window
  // stops implementing it.
  virtual bool UseShadows() const = 0;
  // Text of the loading banner.
  virtual void SetLoadingText(const std::string& text) = 0;
  // Processes pending window events once.
  virtual void PumpEvents() = 0;
};

// A host without a window: the batch tool, tests and benchmarks.
class NullTerrainHost final : public TerrainHost {
 public:
  void ShowMinimap(const QImage&) override {}
  bool UseShadows() const override { return false; }
  void SetLoadingText(const std::string&) override {}
  void PumpEvents() override {}
};
