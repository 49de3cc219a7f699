// "Show Export Mesh": the clean ground's edges drawn over the terrain, so that the user sees
// where the large faces and the folds are. The triangulation is built on a thread of its own from
// a copy of the ground, again whenever the ground or the settings change, and the view draws the
// last one built; it never reaches a file or an export.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/CleanGround.h"
#include "platform/GraphicsDevice.h"

class ELandScape;

// The edges as thin bands of triangles just above the ground they lie on, in scene axes.
std::vector<LitVertex> ExportMeshVertices(const std::vector<CleanGroundEdge>& edges);

class ExportMeshOverlay {
 public:
  ExportMeshOverlay() = default;
  ~ExportMeshOverlay();
  ExportMeshOverlay(const ExportMeshOverlay&) = delete;
  ExportMeshOverlay& operator=(const ExportMeshOverlay&) = delete;

  void SetSettings(const CleanGroundSettings& settings) { settings_ = settings; }
  // Takes in a finished build and starts the next when the ground differs from the one last
  // built. Call once a frame while the overlay is shown.
  void Follow(const ELandScape& land, const GroundLayers& layers);
  // A build is running: the frames go on until it is drawn.
  bool Building() const { return job_.valid(); }
  // Why the last build refused the ground; empty when it was built.
  const std::string& Problem() const { return problem_; }
  // Draws the last build's edges, untextured, after the terrain.
  void Draw(GraphicsDevice& device);
  // Waits for a running build and takes it in: for tests.
  void Wait(const ELandScape& land, const GroundLayers& layers);

 private:
  struct Built {
    std::vector<LitVertex> vertices;
    std::string problem;
  };
  void TakeIn();

  CleanGroundSettings settings_;
  // What the running or last build was asked for: the changes of the terrain and the layers it
  // had seen, and the ground they gave.
  struct Seen {
    uint64_t landGeneration, landRevision, layersGeneration, layersRevision;
    bool operator==(const Seen&) const = default;
  };
  std::optional<Seen> seen_;
  std::optional<GroundGrid> requested_;
  CleanGroundSettings requestedSettings_;
  std::future<Built> job_;
  std::vector<LitVertex> vertices_;
  std::string problem_;
  bool written_ = false;  // vertices_ are in the buffer
  std::shared_ptr<VertexBuffer> buffer_;
  GraphicsDevice* bufferDevice_ = nullptr;
};
