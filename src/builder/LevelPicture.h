// A picture box whose pixels carry height levels (0 to 255) in their red channel: the
// Terrain Builder's canvas and its brush box. Cleared, every pixel holds the neutral level.
#pragma once

#include <QImage>

class LevelPicture {
 public:
  // The level that is the canvas's flat ground and the brushes' "no change".
  static constexpr int Neutral = 127;

  LevelPicture(int width, int height);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Every pixel back to the neutral level.
  void Clear();
  // Clears, then draws `picture` at the top-left corner; what lies beyond the box is cut off
  // and what the picture does not cover stays neutral.
  void SetPicture(const QImage& picture);

  bool Contains(int x, int y) const { return image_.valid(x, y); }
  // The height level of pixel (x, y), read from its red channel; -1 outside the box.
  int Level(int x, int y) const;
  // The whole colour value r + 256·g + 65536·b of pixel (x, y); -1 outside the box.
  int ColourValue(int x, int y) const;
  // Sets pixel (x, y) to `level` in red with green and blue 0; outside the box nothing happens.
  void SetLevel(int x, int y, int level);

  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};
