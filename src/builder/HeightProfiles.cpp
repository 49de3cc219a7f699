/*
 * Draws the canvas row or column under the mouse as red bars on light grey, each bar's length
 * scaled from its level to the profile's 41 pixels.
 */
#include "builder/HeightProfiles.h"

#include <cmath>

namespace {
constexpr QRgb Background = 0xFFF0F0F0;

// How far a bar of `level` reaches, in pixels from its base, rounded half to even.
int BarLength(int level) {
  // The length is level / 256 · 40. Level 255 gives 39.84, rounded to 40, so the bar spans all 41
  // pixels; level 0 gives 0, a single pixel.
  return static_cast<int>(std::nearbyint(static_cast<double>(level) / 256.0 * (ProfileDepth - 1)));
}

QImage BlankProfile(int width, int height) {
  QImage profile(width, height, QImage::Format_RGB32);
  profile.fill(Background);
  return profile;
}
}  // namespace

QImage FrontProfile(const LevelPicture& canvas, int Y) {
  QImage profile = BlankProfile(canvas.Width(), ProfileDepth);
  for (int i = 0; i < canvas.Width(); ++i) {
    const int c = canvas.Level(i, Y);
    // Level is -1 when Y lies outside the canvas, and the profile then stays blank.
    if (c < 0) continue;
    for (int y = ProfileDepth - 1 - BarLength(c); y < ProfileDepth; ++y)
      profile.setPixel(i, y, qRgb(c, 0, 0));
  }
  return profile;
}

QImage SideProfile(const LevelPicture& canvas, int X) {
  QImage profile = BlankProfile(ProfileDepth, canvas.Height());
  for (int i = 0; i < canvas.Height(); ++i) {
    const int d = canvas.Level(X, i);
    if (d < 0) continue;
    for (int x = 0; x <= BarLength(d); ++x) profile.setPixel(x, i, qRgb(d, 0, 0));
  }
  return profile;
}
