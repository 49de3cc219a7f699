/*
 * Converts pictures to weight maps and weight maps to PNG bytes. WeightsOfPicture reads the grey
 * level of each pixel and resamples every row, then every column, with ResampleLine to
 * WeightMapSize × WeightMapSize. It then rounds the values and clamps them to 0..FullWeight.
 * ReadWeightMap feeds a file's picture through it. WeightMapPng encodes one 8-bit grey row per map
 * row into PNG bytes in memory.
 */
#include "terrain/WeightMapFile.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/TextureImage.h"

namespace {
// `count` values `stride` apart from `from`, resampled to WeightMapSize values `outStride` apart.
void ResampleLine(const float* from, int count, int stride, float* to, int outStride) {
  if (count == 1) {
    // A single source value fills the whole line.
    for (int k = 0; k < WeightMapSize; ++k) to[k * outStride] = from[0];
    return;
  }
  // Sample k is centred at source position k·scale, so the first sample lands on pixel 0 and the
  // last on pixel count−1.
  const double scale = double(count - 1) / (WeightMapSize - 1);
  // Enlarging, each sample's share is one source pixel wide, which interpolates linearly.
  const double half = std::max(scale, 1.0) / 2;
  for (int k = 0; k < WeightMapSize; ++k) {
    const double centre = k * scale;
    // The window is clipped to the picture's extent, −0.5..count−0.5, so edge samples average only
    // real pixels. For example, when shrinking with scale 2, sample k averages positions
    // 2k−1..2k+1.
    const double low = std::max(centre - half, -0.5), high = std::min(centre + half, count - 0.5);
    double sum = 0, covered = 0;
    // These are the first and last pixels whose cells [i−0.5, i+0.5] can touch the window.
    const int first = std::max(0, static_cast<int>(std::floor(low + 0.5)));
    const int last = std::min(count - 1, static_cast<int>(std::ceil(high - 0.5)));
    for (int i = first; i <= last; ++i) {
      // Each pixel is weighted by the length of its cell that lies inside the window, so a pixel
      // half inside counts half.
      const double overlap = std::min(high, i + 0.5) - std::max(low, i - 0.5);
      if (overlap <= 0) continue;
      sum += overlap * from[static_cast<std::size_t>(i) * stride];
      covered += overlap;
    }
    // Dividing by the covered length rather than the window width keeps clipped edge samples from
    // darkening.
    to[k * outStride] = static_cast<float>(covered > 0 ? sum / covered : 0);
  }
}
}  // namespace

WeightMap WeightsOfPicture(const QImage& picture) {
  const int width = picture.width(), height = picture.height();
  if (width < 1 || height < 1) throw std::invalid_argument("an empty picture holds no weights");
  // Converting to RGB32 lets every source format be read as QRgb scan lines; qGray then drops the
  // alpha.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<float> grey(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x) grey[static_cast<std::size_t>(y) * width + x] = qGray(line[x]);
  }
  // Rows first (each picture row to WeightMapSize columns), then the columns.
  std::vector<float> rows(static_cast<std::size_t>(height) * WeightMapSize);
  for (int y = 0; y < height; ++y)
    ResampleLine(&grey[static_cast<std::size_t>(y) * width], width, 1,
                 &rows[static_cast<std::size_t>(y) * WeightMapSize], 1);
  std::vector<float> both(static_cast<std::size_t>(WeightMapSize) * WeightMapSize);
  for (int x = 0; x < WeightMapSize; ++x)
    ResampleLine(&rows[x], height, WeightMapSize, &both[x], WeightMapSize);
  WeightMap weights(both.size());
  std::transform(both.begin(), both.end(), weights.begin(), [](float v) {
    // Values are rounded to the nearest integer and clamped, so nothing outside 0..FullWeight
    // reaches the byte cast.
    return static_cast<uint8_t>(std::clamp<long>(std::lround(v), 0, FullWeight));
  });
  return weights;
}

WeightMap ReadWeightMap(const std::string& path) { return WeightsOfPicture(ReadTextureImage(path)); }

std::string WeightMapPng(const WeightMap& weights) {
  if (weights.size() != static_cast<std::size_t>(WeightMapSize) * WeightMapSize)
    throw std::invalid_argument("a weight map of " + std::to_string(weights.size()) +
                                " samples cannot be saved");
  QImage image(WeightMapSize, WeightMapSize, QImage::Format_Grayscale8);
  for (int y = 0; y < WeightMapSize; ++y)
    std::copy_n(&weights[WeightIndex(y, 0)], WeightMapSize, image.scanLine(y));
  QByteArray bytes;
  // The QBuffer writes the encoded image into bytes, in memory rather than a file.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the weight map could not be encoded as PNG");
  return bytes.toStdString();
}
