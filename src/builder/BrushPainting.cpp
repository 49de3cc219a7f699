/*
 * Walks the brush's 32 by 32 pixels from index 1, shifting each to canvas position X, Y less the
 * centre, and adds its offset from neutral there.
 */
#include "builder/BrushPainting.h"

#include <algorithm>

void PaintBrush(LevelPicture& canvas, const LevelPicture& brush, int X, int Y) {
  for (int i = 1; i <= BrushSpan; ++i) {
    for (int j = 1; j <= BrushSpan; ++j) {
      const int b = brush.Level(i, j);
      if (b == LevelPicture::Neutral) continue;
      const int x = X + i - BrushCentre;
      const int y = Y + j - BrushCentre;
      if (!canvas.Contains(x, y)) continue;
      // A brush level of 140 over a canvas level of 250 gives 263, which is clamped to 255.
      canvas.SetLevel(x, y, std::clamp(canvas.Level(x, y) + (b - LevelPicture::Neutral), 0, 255));
    }
  }
}
