#include "platform/TextureImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/FileError.h"
#include "platform/QtReason.h"

namespace {

// The picture reader says "File not found" for any reason, and would block on a FIFO.
void RefuseNonRegular(const std::string& path) {
  if (!CheckReadableFile(path).empty()) {
    throw FileError(path, "cannot read the picture: this is not a regular file (a folder, FIFO or device)");
  }
}

// `roomFromHeader`: the caller checked the size the header announces. The reader takes a picture
// made beforehand of its size and format as it is, without weighing it against its own limit.
QImage Read(QImageReader& reader, const std::string& path, bool roomFromHeader = false) {
  // A run-length bitmap may skip pixels, and the reader leaves those as the memory held them: a
  // picture cleared to level 0 beforehand, which the reader then fills, makes them 0.
  const bool bitmap = reader.format() == "bmp";
  QImage image;
  if ((bitmap || roomFromHeader) && !reader.clipRect().isValid()) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && format != QImage::Format_Invalid) {
      image = QImage(size, format);
      if (bitmap && !image.isNull()) image.fill(0);
    }
  }
  if (!reader.read(&image)) image = QImage();
  if (image.isNull())
    throw FileError(path, "cannot read the picture: " +
                              QtReason(reader.errorString(),
                                       "it is not a picture this program reads (BMP, GIF, PNG, JPEG)"));
  return image;
}

uint32_t Le(const QByteArray& b, int at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

void PutLe(QByteArray& b, int at, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The layout of an uncompressed Windows or OS/2 bitmap, read from its headers.
struct BitmapLayout {
  QByteArray headers;             // everything before the pixel rows: headers, masks, palette
  bool core = false;              // the OS/2 header: 16-bit width and height
  int64_t width = 0, height = 0;  // height < 0: rows run top-down
  int bitsPerPixel = 0;
  int64_t Stride() const { return ((width * bitsPerPixel + 31) / 32) * 4; }
  int64_t Rows() const { return height < 0 ? -height : height; }
};

// Nothing when the file is not a bitmap, or a run-length compressed one: Qt then reads it. A
// bitmap whose headers do not describe its pixels is refused: Qt would guess, and leave the
// pixels it cannot find undefined.
std::optional<BitmapLayout> UncompressedBitmap(QFile& file, const std::string& path) {
  const QByteArray head = file.peek(30);
  if (!head.startsWith("BM")) return std::nullopt;
  const auto damaged = [&](const std::string& why) {
    return FileError(path, "cannot read the picture: the bitmap's header is damaged (" + why + ")");
  };
  if (head.size() < 30) throw damaged("it ends early");
  const uint32_t pixelsAt = Le(head, 10, 4), infoSize = Le(head, 14, 4);
  BitmapLayout layout;
  layout.core = infoSize == 12;
  if (!layout.core && (infoSize < 40 || infoSize > 1024))
    throw damaged("unknown header size " + std::to_string(infoSize));
  if (pixelsAt < 14 + infoSize || pixelsAt >= file.size() || pixelsAt > (1u << 20)) {
    throw damaged("the pixels would start at byte " + std::to_string(pixelsAt) + " of " +
                  std::to_string(file.size()));
  }
  layout.headers = file.peek(pixelsAt);
  if (layout.headers.size() != static_cast<int>(pixelsAt)) throw damaged("it ends early");
  uint32_t compression = 0;
  if (layout.core) {
    layout.width = Le(layout.headers, 18, 2), layout.height = Le(layout.headers, 20, 2);
    layout.bitsPerPixel = static_cast<int>(Le(layout.headers, 24, 2));
  } else {
    layout.width = static_cast<int32_t>(Le(layout.headers, 18, 4));
    layout.height = static_cast<int32_t>(Le(layout.headers, 22, 4));
    layout.bitsPerPixel = static_cast<int>(Le(layout.headers, 28, 2));
    compression = Le(layout.headers, 30, 4);
  }
  const bool runLength = compression == 1 || compression == 2;
  const bool plain = compression == 0 || compression == 3 || compression == 6;  // RGB, bit fields
  const int bpp = layout.bitsPerPixel;
  const bool knownDepth = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
  if (!plain && !runLength) throw damaged("unknown compression " + std::to_string(compression));
  if (!knownDepth) throw damaged(std::to_string(bpp) + " bits per pixel");
  // No picture of a side over 16 million pixels is real; the limit keeps the sizes computed
  // from the header far from overflowing.
  constexpr int64_t kMaxSide = 1 << 24;
  if (layout.width <= 0 || layout.height == 0 || layout.width > kMaxSide || layout.Rows() > kMaxSide) {
    throw damaged("size " + std::to_string(layout.width) + " x " + std::to_string(layout.height));
  }
  // The colour masks and the palette lie between the header and the pixels; a reader would
  // otherwise take them from the pixels.
  const uint32_t masks = compression == 3 && infoSize == 40   ? 12
                         : compression == 6 && infoSize == 40 ? 16
                                                              : 0;
  const uint32_t colorsUsed = layout.core ? 0 : Le(layout.headers, 46, 4);
  const uint32_t colors = bpp > 8 ? 0 : colorsUsed != 0 ? colorsUsed : (1u << bpp);
  if (colors > 256) throw damaged(std::to_string(colors) + " palette colours");
  if (14 + infoSize + masks + colors * (layout.core ? 3 : 4) > pixelsAt) {
    throw damaged("the palette runs into the pixels");
  }
  // Run-length rows always run bottom-up; a reader given other rows makes up their pixels.
  if (runLength && layout.height < 0) throw damaged("run-length rows cannot run top-down");
  if (runLength) return std::nullopt;
  return layout;
}

void RefuseCutShort(const BitmapLayout& layout, const QFile& file, const std::string& path) {
  // The last row's padding may be left out.
  const int64_t needed = layout.headers.size() + layout.Stride() * (layout.Rows() - 1) +
                         (layout.width * layout.bitsPerPixel + 7) / 8;
  if (file.size() < needed) {
    throw FileError(path, "cannot read the picture: its data ends early (the file holds " +
                              std::to_string(file.size()) + " bytes, its header announces " +
                              std::to_string(needed) + "); it may have been cut short while copying");
  }
}

// A bitmap of only the top-left corner: the wanted rows, each cut to the wanted columns.
QImage ReadBitmapCorner(QFile& file, const BitmapLayout& layout, int width, int height,
                        const std::string& path) {
  const int64_t rows = std::min<int64_t>(height, layout.Rows());
  BitmapLayout corner = layout;
  corner.width = std::min<int64_t>(width, layout.width);
  corner.height = layout.height < 0 ? -rows : rows;
  const int64_t stride = layout.Stride(), cornerStride = corner.Stride();
  const int64_t usedBytes = (corner.width * layout.bitsPerPixel + 7) / 8;

  QByteArray bytes = layout.headers;
  if (layout.core) {
    PutLe(bytes, 18, 2, static_cast<uint32_t>(corner.width)),
        PutLe(bytes, 20, 2, static_cast<uint32_t>(rows));
  } else {
    PutLe(bytes, 18, 4, static_cast<uint32_t>(corner.width));
    PutLe(bytes, 22, 4, static_cast<uint32_t>(static_cast<int32_t>(corner.height)));
    PutLe(bytes, 34, 4, static_cast<uint32_t>(cornerStride * rows));
  }
  PutLe(bytes, 2, 4, static_cast<uint32_t>(bytes.size() + cornerStride * rows));
  // Bottom-up bitmaps store the picture's top rows last.
  const int64_t firstRow = layout.height < 0 ? 0 : layout.Rows() - rows;
  if (!file.seek(layout.headers.size() + firstRow * stride)) {
    throw FileError(path,
                    "cannot read the picture: " + QtReason(file.errorString(), "the file cannot be read"));
  }
  QByteArray row(static_cast<qsizetype>(stride), '\0');
  for (int64_t r = 0; r < rows; ++r) {
    if (file.read(row.data(), stride) != stride) {
      throw FileError(path, "cannot read the picture: its data ends early");
    }
    QByteArray kept = row.left(static_cast<qsizetype>(usedBytes));
    kept.resize(static_cast<qsizetype>(cornerStride), '\0');
    bytes += kept;
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  return Read(reader, path);
}

// A PNG is a run of chunks, each announcing its length. The decoder takes a chunk's room before
// reading it, so one that announces more than the file holds (up to 2 GB in a file of a few
// hundred bytes) would cost that much memory before the read fails, as it always does then.
void RefuseCutShortPng(QFile& file, const std::string& path) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (file.peek(8) != kSignature) return;
  const int64_t size = file.size();
  for (int64_t at = 8; at + 8 <= size;) {
    if (!file.seek(at)) break;
    const QByteArray head = file.read(8);
    if (head.size() != 8) break;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<uint8_t>(head[i]);
    const QByteArray type = head.mid(4, 4);
    const int64_t end = at + 12 + length;  // length, type, data, check
    if (end > size) {
      throw FileError(path, "cannot read the picture: its data ends early (the chunk \"" +
                                type.toStdString() + "\" at byte " + std::to_string(at) + " announces " +
                                std::to_string(length) + " bytes, the file holds " + std::to_string(size) +
                                "); it may have been cut short while copying");
    }
    if (type == "IEND") break;
    at = end;
  }
  file.seek(0);
}

// Opens the file and refuses a bitmap or PNG cut short; the layout is set for an uncompressed
// bitmap.
void Open(QFile& file, const std::string& path, std::optional<BitmapLayout>& layout) {
  RefuseNonRegular(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileError(path,
                    "cannot read the picture: " + QtReason(file.errorString(), "the file cannot be read"));
  }
  layout = UncompressedBitmap(file, path);
  if (layout) RefuseCutShort(*layout, file, path);
  RefuseCutShortPng(file, path);
}

QImage ReadWholePicture(const std::string& path, bool roomFromHeader) {
  QFile file(QString::fromStdString(path));
  std::optional<BitmapLayout> layout;
  Open(file, path, layout);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  return Read(reader, path, roomFromHeader);
}
}  // namespace

QImage ReadTextureImage(const std::string& path) { return ReadWholePicture(path, false); }

QImage ReadCheckedPicture(const std::string& path) { return ReadWholePicture(path, true); }

QImage ReadPictureCorner(const std::string& path, int width, int height) {
  QFile file(QString::fromStdString(path));
  std::optional<BitmapLayout> layout;
  Open(file, path, layout);
  if (layout) return ReadBitmapCorner(file, *layout, width, height, path);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect)) {
    reader.setClipRect(QRect(0, 0, std::min(width, size.width()), std::min(height, size.height())));
  }
  QImage image = Read(reader, path);
  if (image.width() > width || image.height() > height) {
    image = image.copy(0, 0, std::min(width, image.width()), std::min(height, image.height()));
  }
  return image;
}
