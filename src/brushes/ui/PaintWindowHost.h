// What the Paint window asks of the editor: the document's ground layers and the terrain they lie on.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "brushes/GroundPaint.h"
#include "terrain/GroundLayers.h"

class PaintWindowHost {
 public:
  virtual ~PaintWindowHost() = default;

  virtual const GroundLayers& Layers() const = 0;
  // `after` becomes the document's layers as one undo step named `text`; false when it was not
  // kept (the reason was shown).
  virtual bool ChangeLayers(GroundLayers after, const QString& text) = 0;
  // The 3D view draws `layers` in place of the document's until EndPreview; no undo step.
  virtual void PreviewLayers(GroundLayers layers) = 0;
  virtual void EndPreview() = 0;
  // The terrain's own picture (layer 0's), a full path; empty when it has none.
  virtual std::string TerrainPicture() const = 0;
  // The layer the left button paints (0 .. the number of added layers).
  virtual int ChosenLayer() const = 0;
  virtual void ChooseLayer(int layer) = 0;
  // The terrain's corner heights, grid and cell size, for a fill; false when there is no terrain.
  virtual bool TerrainHeights(FillGround& ground) const = 0;
  // The window opened (on) or closed: the paint tool claims the 3D view's left button while it
  // is open.
  virtual void PaintSwitched(bool on) = 0;
};
