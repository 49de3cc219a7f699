/*
 * Reads heightmaps from other programs into numeric samples and resamples them onto the terrain's
 * 81 × 81 corners. ReadResampledHeights picks the reader: RAW by an explicit layout, or by suffix
 * with a guessed square side; a float TIFF by its content; otherwise any picture the image reader
 * decodes. Each reader checks the size limits before the bulk of the memory is spent.
 * HeightSamples holds a grey QImage or a float vector and hands out rows as doubles.
 * ResampleToTerrain averages rows then columns with weights from WeightsAlong and tracks the whole
 * picture's range, which ImportedHeightmap maps linearly onto 16-bit levels.
 */
#include "terrain/HeightmapImport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "platform/FileError.h"
#include "platform/Progress.h"
#include "platform/TextureImage.h"
#include "terrain/FloatTiff.h"
#include "terrain/HeightLevels.h"

namespace {
// Cancellation is checked and progress reported once every this many source rows.
constexpr int RowsPerReport = 256;
// The share of a read with progress taken by decoding the file, before the resampling.
constexpr double ReadShare = 0.7;

std::string ReadFileBytes(const std::string& path) {
  const QString name = QString::fromStdString(path);
  // Only a regular file: a FIFO or a device would block or never end.
  if (!QFileInfo(name).isFile()) throw FileError(path, "is not a file that can be read");
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    throw FileError(path, "cannot be opened: " + file.errorString().toStdString());
  // Eight bytes a sample caps every format: 8193² samples allow 537,001,992 bytes.
  if (file.size() > MaxImportSamples * 8) {
    throw FileError(path, "is " + std::to_string(file.size()) + " bytes, too large for a heightmap");
  }
  const QByteArray bytes = file.readAll();
  // A read shorter than the size reported means the file shrank or the read failed partway.
  if (bytes.size() != file.size())
    throw FileError(path, "could not be read whole: " + file.errorString().toStdString());
  return bytes.toStdString();
}

// Sizes arrive as 64-bit so width × height cannot overflow, even for header values far beyond the
// limits.
void CheckSize(std::int64_t width, std::int64_t height, const std::string& path) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width < 2 || height < 2) {
    throw FileError(path, "is " + size + " samples; a heightmap needs at least 2 x 2 to span the terrain");
  }
  // The side limit and the sample limit apply together: 16385 × 8193 has allowed sides but about
  // 134 million samples, over the limit.
  if (width > MaxImportSide || height > MaxImportSide) {
    throw FileError(path, "is " + size + " samples; a heightmap may be at most " +
                              std::to_string(MaxImportSide) + " samples a side");
  }
  if (width * height > MaxImportSamples) {
    throw FileError(path, "is " + size + " samples, more than the " + std::to_string(MaxImportSamples) +
                              " a heightmap may have");
  }
}

// The value each pixel's heights come from: grey as it is, the red channel of a colour picture.
QImage AsGreyLevels(const QImage& image) {
  const QImage::Format format = image.format();
  if (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16) return image;
  // A deep source, such as a 16-bit RGB PNG, keeps 16-bit red. An ordinary 8-bit RGBA picture
  // becomes 8-bit grey.
  const bool deep = image.depth() > 32 || image.pixelFormat().redSize() > 8;
  QImage grey(image.size(), deep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8);
  const QImage colour = image.convertToFormat(deep ? QImage::Format_RGBA64 : QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    if (deep) {
      const auto* from = reinterpret_cast<const QRgba64*>(colour.constScanLine(y));
      auto* to = reinterpret_cast<std::uint16_t*>(grey.scanLine(y));
      for (int x = 0; x < image.width(); ++x) to[x] = from[x].red();
    } else {
      const auto* from = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
      uchar* to = grey.scanLine(y);
      for (int x = 0; x < image.width(); ++x) to[x] = static_cast<uchar>(qRed(from[x]));
    }
  }
  return grey;
}

// How much each source sample counts towards each of the terrain's corners along one axis.
struct AxisWeights {
  std::vector<int> first;                    // first source sample of each corner
  std::vector<std::vector<double>> weights;  // from `first` on, summing to 1
};

AxisWeights WeightsAlong(int sourceSize) {
  AxisWeights axis;
  // The step puts corner 0 on the first sample and corner 80 on the last, whatever the size. With
  // 161 samples the step is 2, and with 81 it is 1.
  const double step = (sourceSize - 1.0) / (HeightsSize - 1);
  for (int i = 0; i < HeightsSize; ++i) {
    const double centre = i * step;
    std::vector<double> weights;
    int first;
    if (step >= 1) {
      // The corner's share of the picture: a box one step wide around it, clipped to the picture.
      const double from = std::max(centre - step / 2, -0.5),
                   to = std::min(centre + step / 2, sourceSize - 0.5);
      // Worked case, 161 samples, corner 1: the centre is 2 and the box runs 1..3. That gives
      // samples 1..3 overlaps of 0.5, 1 and 0.5, which normalise to 0.25, 0.5 and 0.25. At step 1
      // each box covers exactly one sample, so the weight is 1 and the corners copy the samples.
      first = static_cast<int>(std::floor(from + 0.5));
      const int last = std::min(static_cast<int>(std::ceil(to - 0.5)), sourceSize - 1);
      for (int j = first; j <= last; ++j)
        weights.push_back(std::max(0.0, std::min(to, j + 0.5) - std::max(from, j - 0.5)));
    } else {
      // A picture smaller than the terrain: between its two nearest samples.
      first = std::min(static_cast<int>(std::floor(centre)), sourceSize - 2);
      const double t = centre - first;
      weights = {1 - t, t};
    }
    double total = 0;
    for (double w : weights) total += w;
    // Normalising keeps each corner an average within the source range, even where clipping at an
    // edge leaves a box shorter than one step.
    for (double& w : weights) w /= total;
    axis.first.push_back(first);
    axis.weights.push_back(std::move(weights));
  }
  return axis;
}
}  // namespace

HeightSamples HeightSamples::OfImage(QImage image) {
  HeightSamples samples;
  // The size is taken before AsGreyLevels, which keeps it, so Row can trust width_ for either
  // storage.
  samples.width_ = image.width(), samples.height_ = image.height();
  samples.image_ = AsGreyLevels(image);
  return samples;
}

HeightSamples HeightSamples::OfFloats(int width, int height, std::vector<float> values) {
  HeightSamples samples;
  samples.width_ = width, samples.height_ = height;
  // Row reads `width` floats at y × width, so `values` must hold width × height of them, row after
  // row.
  samples.floats_ = std::move(values);
  return samples;
}

// The caller gives y in 0..Height() − 1 and room for Width() doubles. Floats win when present;
// otherwise the image is Grayscale16 or Grayscale8, as AsGreyLevels leaves it.
void HeightSamples::Row(int y, double* out) const {
  if (!floats_.empty()) {
    const float* row = floats_.data() + static_cast<std::size_t>(y) * width_;
    std::copy(row, row + width_, out);
  } else if (image_.format() == QImage::Format_Grayscale16) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(image_.constScanLine(y));
    std::copy(row, row + width_, out);
  } else {
    const uchar* row = image_.constScanLine(y);
    std::copy(row, row + width_, out);
  }
}

HeightSamples ReadHeightmapPicture(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  // A float TIFF is recognised by its bytes before any image reader sees them.
  if (IsFloatTiff(bytes)) {
    FloatPicture picture = ReadFloatTiff(bytes, path, MaxImportSamples);
    CheckSize(picture.width, picture.height, path);
    for (std::size_t k = 0; k < picture.samples.size(); ++k) {
      if (!std::isfinite(picture.samples[k])) {
        // Index k gives x = k % width and y = k / width: with width 100, k 250 is x 50, y 2.
        throw FileError(path, "holds a value that is not a number or is infinite, at x " +
                                  std::to_string(k % picture.width) + ", y " +
                                  std::to_string(k / picture.width));
      }
    }
    return HeightSamples::OfFloats(picture.width, picture.height, std::move(picture.samples));
  }
  // fromRawData wraps `bytes` without copying, so `bytes` must outlive `data` and the buffer, as
  // it does within this function.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader header(&buffer);
  header.setDecideFormatFromContent(true);
  // QImageReader::size reads only the header. It is invalid when the format is unknown or the
  // header gives no size.
  const QSize size = header.size();
  if (!size.isValid()) throw FileError(path, "is not a picture the program can read");
  // Before decoding: a header may claim a size no memory holds.
  CheckSize(size.width(), size.height(), path);
  // Decoded as every picture of the program is (bitmaps whose pixel data ends early are refused),
  // with room for the size checked here: up to 8193 x 8193 samples of 16 bits.
  return HeightSamples::OfImage(ReadCheckedPicture(path));
}

std::optional<int> SquareRawSide(std::int64_t bytes) {
  if (bytes <= 0 || bytes % 2 != 0) return std::nullopt;
  // Rounding the root, then checking the product exactly, absorbs floating-point error. 131072
  // bytes give side 256; 131074 bytes round to 256 too, but 256² × 2 ≠ 131074, so they give none.
  const auto side = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(bytes / 2))));
  if (side * side * 2 != bytes) return std::nullopt;
  return static_cast<int>(side);
}

bool IsRawHeightmapName(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  return suffix == "raw" || suffix == "r16";
}

HeightSamples ReadRawHeightmap(const std::string& path, const RawLayout& layout) {
  // The length is checked against the layout before reading, so a wrong layout is refused without
  // loading the file.
  const std::int64_t length = QFileInfo(QString::fromStdString(path)).size();
  CheckSize(layout.width, layout.height, path);
  const std::int64_t expected = std::int64_t{2} * layout.width * layout.height;
  if (length != expected) {
    throw FileError(path, "is " + std::to_string(length) + " bytes, but " + std::to_string(layout.width) +
                              " x " + std::to_string(layout.height) + " 16-bit samples take " +
                              std::to_string(expected));
  }
  const std::string bytes = ReadFileBytes(path);
  // The file is measured twice, so a change between the two checks is refused rather than read
  // short.
  if (static_cast<std::int64_t>(bytes.size()) != expected) throw FileError(path, "changed while it was read");
  QImage image(layout.width, layout.height, QImage::Format_Grayscale16);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  for (int y = 0; y < layout.height; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(image.scanLine(y));
    for (int x = 0; x < layout.width; ++x, in += 2) {
      // Bytes 0x12 0x34 give 0x1234 big-endian and 0x3412 little-endian.
      row[x] = static_cast<std::uint16_t>(layout.bigEndian ? (in[0] << 8) | in[1] : (in[1] << 8) | in[0]);
    }
  }
  return HeightSamples::OfImage(std::move(image));
}

ResampledHeights ResampleToTerrain(const HeightSamples& samples, Progress* progress) {
  const AxisWeights across = WeightsAlong(samples.Width()), down = WeightsAlong(samples.Height());
  ResampledHeights result;
  // Starting at ±infinity lets the first row set both ends.
  result.low = INFINITY, result.high = -INFINITY;
  // Rows first: each picture row becomes 81 values, then the columns of those.
  std::vector<double> rows(static_cast<std::size_t>(samples.Height()) * HeightsSize);
  std::vector<double> line(samples.Width());
  for (int y = 0; y < samples.Height(); ++y) {
    if (progress && y % RowsPerReport == 0) {
      progress->StopIfCancelled();
      progress->SetFraction(static_cast<double>(y) / samples.Height());
    }
    samples.Row(y, line.data());
    // The range comes from the raw samples, not the averages, so a lone peak averaged away still
    // sets `high`.
    const auto [low, high] = std::minmax_element(line.begin(), line.end());
    result.low = std::min(result.low, *low), result.high = std::max(result.high, *high);
    double* out = rows.data() + static_cast<std::size_t>(y) * HeightsSize;
    for (int i = 0; i < HeightsSize; ++i) {
      const double* from = line.data() + across.first[i];
      double sum = 0;
      // `from` starts at the corner's first sample, and k walks its weights from there.
      for (std::size_t k = 0; k < across.weights[i].size(); ++k) sum += from[k] * across.weights[i][k];
      out[i] = sum;
    }
  }
  result.values.assign(static_cast<std::size_t>(HeightsSize) * HeightsSize, 0.0);
  for (int r = 0; r < HeightsSize; ++r) {
    for (std::size_t k = 0; k < down.weights[r].size(); ++k) {
      const double w = down.weights[r][k];
      // Source row down.first[r] + k adds its weighted 81 values into output row r, so `values`
      // starts at zero.
      const double* from = rows.data() + static_cast<std::size_t>(down.first[r] + k) * HeightsSize;
      double* to = result.values.data() + static_cast<std::size_t>(r) * HeightsSize;
      for (int i = 0; i < HeightsSize; ++i) to[i] += from[i] * w;
    }
  }
  return result;
}

QImage ImportedHeightmap(const ResampledHeights& heights, const HeightmapImportOptions& options) {
  // Levels outside 0..MaxFineLevel are clamped. A low level above the high one maps the picture
  // upside down in height.
  const int lowLevel = std::clamp(options.lowLevel, 0, MaxFineLevel);
  const int highLevel = std::clamp(options.highLevel, 0, MaxFineLevel);
  const double span = heights.high - heights.low;
  FineLevelGrid levels{};
  for (int r = 0; r < HeightsSize; ++r) {
    for (int c = 0; c < HeightsSize; ++c) {
      const double value = heights.values[static_cast<std::size_t>(r) * HeightsSize + c];
      // Worked case: low 10, high 30 and value 20 give t 0.5. With levels 0..65535 that is
      // 32767.5, which lround makes 32768. A span of 0 gives t 0, so every corner takes the low
      // level.
      const double t = span > 0 ? (value - heights.low) / span : 0;
      const double level = lowLevel + t * (highLevel - lowLevel);
      // A flip writes each value to the mirrored row or column; the reading order stays the same.
      const int row = options.flipVertical ? HeightsSize - 1 - r : r;
      const int column = options.flipHorizontal ? HeightsSize - 1 - c : c;
      levels[row][column] =
          static_cast<std::uint16_t>(std::clamp(std::lround(level), 0L, long{MaxFineLevel}));
    }
  }
  return FineCanvasOf(levels);
}

ResampledHeights ReadResampledHeights(const std::string& path, std::optional<RawLayout> raw,
                                      Progress* progress) {
  // An explicit layout wins. Otherwise a .raw or .r16 name is read as a little-endian square, with
  // its side from the length.
  if (!raw && IsRawHeightmapName(path)) {
    const std::int64_t length = QFileInfo(QString::fromStdString(path)).size();
    const std::optional<int> side = SquareRawSide(length);
    if (!side) {
      throw FileError(path, "is a RAW file of " + std::to_string(length) +
                                " bytes, which is not 2 x a square number; give its width and height");
    }
    raw = RawLayout{*side, *side, false};
  }
  NullProgress unwatched;
  // NullProgress lets the rest use a single Progress& whether or not one was given.
  Progress& watch = progress ? *progress : unwatched;
  // Decoding is one step with nothing to tell on the way; the rows then report as they go.
  const HeightSamples samples = raw ? ReadRawHeightmap(path, *raw) : ReadHeightmapPicture(path);
  // Decoding reports nothing. A cancel asked for during it takes effect here, before resampling
  // starts.
  watch.StopIfCancelled();
  // The resampling's 0..1 is reported as ReadShare..1 of the whole read.
  ProgressSpan resampling(watch, ReadShare, 1);
  ResampledHeights heights = ResampleToTerrain(samples, &resampling);
  watch.SetFraction(1);
  return heights;
}

QImage ImportHeightmapFile(const std::string& path, const HeightmapImportOptions& options,
                           std::optional<RawLayout> raw) {
  // Runs without progress, so it cannot be cancelled.
  return ImportedHeightmap(ReadResampledHeights(path, raw), options);
}
