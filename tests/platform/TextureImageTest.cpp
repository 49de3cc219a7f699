/*
 * Tests reading texture pictures whole, and reading only their top-left corner. Seeded noise is
 * saved by Qt as BMP in several pixel layouts and as PNG. Each ReadPictureCorner result must equal
 * the same-sized crop of ReadTextureImage's picture. The second test damages files on purpose and
 * expects both readers to refuse each one with the same FileError message, led by the path. The
 * damage covers files cut short, offsets outside the data, a palette running into pixels, absurd
 * widths and PNG chunks announcing more bytes than exist.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <random>

#include "platform/FileError.h"
#include "platform/TextureImage.h"
#include "support/TestSupport.h"

namespace {
// Turns a thrown FileError into its message; no throw gives "(no error)", which matches none of
// the expected prefixes.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.what();
  }
  return "(no error)";
}

QImage Noise(int width, int height, QImage::Format format) {
  // The fixed seed 7 draws the same pixels on every run, so failures repeat.
  std::mt19937 random(7);
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // The top byte is forced to 0xFF so every pixel is opaque.
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, random() | 0xFF000000u);
  }
  // Noise is drawn in RGB32 first; indexed and mono layouts come from converting it.
  return picture.convertToFormat(format);
}

std::string Saved(const TempFolder& folder, const QImage& picture, const char* name, const char* format) {
  const std::string path = folder.File(name);
  // EXPECT rather than ASSERT, because ASSERT cannot return from a function that yields a value. A
  // failed save is reported, but the path is still returned.
  EXPECT_TRUE(picture.save(QString::fromStdString(path), format));
  return path;
}

// A bottom-up bitmap turned into the top-down form of the same picture.
std::string TopDown(const TempFolder& folder, const std::string& bottomUp) {
  std::string bytes = ReadWholeFile(bottomUp);
  const auto at = [&](int i) { return static_cast<uint8_t>(bytes[i]); };
  // BMP keeps the little-endian pixel data offset at byte 10 and the height at byte 22. Three and
  // two bytes are enough for these small files.
  const uint32_t offset = at(10) | at(11) << 8 | at(12) << 16, height = at(22) | at(23) << 8;
  // Dividing the pixel bytes by the row count keeps any row padding in the stride. For example,
  // 180000 bytes over 200 rows gives 900 bytes per row.
  const uint32_t stride = (bytes.size() - offset) / height;
  std::string rows;
  // r-- > 0 walks from height - 1 down to 0, so the last stored row, the top of the picture, comes
  // first.
  for (uint32_t r = height; r-- > 0;) rows += bytes.substr(offset + r * stride, stride);
  // A negative height marks a top-down bitmap. All four bytes are written in two's complement.
  const int32_t negative = -static_cast<int32_t>(height);
  for (int i = 0; i < 4; ++i)
    bytes[22 + i] = static_cast<char>((static_cast<uint32_t>(negative) >> (8 * i)) & 0xFF);
  // Only the height changes in the header, so its length and the pixel offset stay valid.
  return folder.Write("topdown.bmp", bytes.substr(0, offset) + rows);
}

// The corner read alone is the corner of the whole picture, whatever the layout.
TEST(TextureImage, TheCornerOfAPictureIsTheCornerOfTheWholeOne) {
  TempFolder folder;
  const std::string deep = Saved(folder, Noise(300, 200, QImage::Format_RGB32), "deep.bmp", "BMP");
  struct Case {
    std::string path;
    int width, height;
  };
  // Every case asks for 81 x 81, so small.bmp (50 x 40) and wide.png (20 rows) test corners larger
  // than the picture.
  const std::vector<Case> cases = {
      {deep, 81, 81},
      {TopDown(folder, deep), 81, 81},
      {Saved(folder, Noise(300, 200, QImage::Format_Indexed8), "indexed.bmp", "BMP"), 81, 81},
      {Saved(folder, Noise(301, 203, QImage::Format_Mono), "mono.bmp", "BMP"), 81, 81},
      {Saved(folder, Noise(300, 200, QImage::Format_RGB32), "noise.png", "PNG"), 81, 81},
      {Saved(folder, Noise(50, 40, QImage::Format_RGB32), "small.bmp", "BMP"), 81, 81},
      {Saved(folder, Noise(300, 20, QImage::Format_RGB32), "wide.png", "PNG"), 81, 81},
      // Run-length data that ends before the last row: the pixels it leaves out read as 0.
      {TestDataFolder() + "/rle8-data-ends-early.bmp", 81, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QImage whole = ReadTextureImage(c.path);
    const QImage corner = ReadPictureCorner(c.path, c.width, c.height);
    // std::min clips the expected crop. For the 50 x 40 picture the corner must come back as 50 x
    // 40.
    const QImage expected =
        whole.copy(0, 0, std::min(c.width, whole.width()), std::min(c.height, whole.height()));
    // Both sides are converted to RGB32, so only colours are compared, not the indexed or mono
    // layouts.
    EXPECT_EQ(corner.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
  }
}

TEST(TextureImage, PicturesCutShortOrNotFilesAreRefused) {
  TempFolder folder;
  const std::string bmp = Saved(folder, Noise(100, 100, QImage::Format_RGB32), "whole.bmp", "BMP");
  const std::string bytes = ReadWholeFile(bmp);
  // Half of the 30054 bytes the header announces gives the 15027 in the expected message.
  const std::string cut = folder.Write("cut.bmp", bytes.substr(0, bytes.size() / 2));
  const std::string fifo = folder.File("pipe.bmp");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string png = ReadWholeFile(Saved(folder, Noise(100, 100, QImage::Format_RGB32), "w.png", "PNG"));
  // Headers that do not describe the pixels (as a fuzzer found them): Qt would leave the
  // pixels undefined.
  std::string pastEnd = bytes, atZero = bytes;
  // Byte 13 is the top byte of the pixel offset. Adding 9 << 24 = 150994944 to the original 54
  // gives the 150994998 in the message.
  pastEnd[13] = '\x09';
  // The two upper offset bytes are already 0 for an offset of 54, so clearing bytes 10 and 11
  // makes it 0.
  atZero[10] = atZero[11] = '\0';
  const std::string pastEndPath = folder.Write("past.bmp", pastEnd),
                    atZeroPath = folder.Write("zero.bmp", atZero);
  std::string mono = ReadWholeFile(Saved(folder, Noise(100, 100, QImage::Format_Mono), "mono.bmp", "BMP"));
  // 54 is the 14-byte file header plus the 40-byte info header, the byte where the palette begins.
  mono[10] = 54;  // pixels right after the header, where the two palette colours are
  std::string wide = bytes;
  // Byte 21 is the top byte of the width: 0x7F << 24 = 2130706432, plus the original 100, gives
  // 2130706532.
  wide[21] = '\x7F';  // 2 billion pixels wide
  const std::string paletteInPixels = folder.Write("palette.bmp", mono),
                    widePath = folder.Write("wide.bmp", wide);
  const std::string cutPng = folder.Write("cut.png", png.substr(0, png.size() / 2));
  // A trailing text chunk announcing 808 597 037 bytes (as a fuzzer found it): the decoder took
  // that much memory before failing.
  std::string hugeText = png.substr(0, png.size() - 12);
  const std::size_t hugeTextAt = hugeText.size();
  hugeText += std::string("\x30\x32\x36\x2dtEXtdate", 12) + png.substr(png.size() - 12);
  const std::string hugeTextPath = folder.Write("text.png", hugeText);
  // The cut PNG and the text file only check a prefix, since the rest of the message depends on
  // the bytes Qt wrote.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {cut,
       ": cannot read the picture: its data ends early (the file holds 15027 bytes, its header announces "
       "30054)"},
      {pastEndPath,
       ": cannot read the picture: the bitmap's header is damaged (the pixels would start at byte 150994998 "
       "of 30054)"},
      {atZeroPath,
       ": cannot read the picture: the bitmap's header is damaged (the pixels would start at byte 0 of "
       "30054)"},
      {paletteInPixels,
       ": cannot read the picture: the bitmap's header is damaged (the palette runs into the pixels)"},
      {widePath, ": cannot read the picture: the bitmap's header is damaged (size 2130706532 x 100)"},
      {TestDataFolder() + "/rle8-top-down.bmp",
       ": cannot read the picture: the bitmap's header is damaged (run-length rows cannot run top-down)"},
      {fifo, ": cannot read the picture: this is not a regular file"},
      {folder.Path(), ": cannot open the file for reading: it is a folder"},
      {folder.File("none.bmp"), ": cannot open the file for reading: No such file or directory"},
      {cutPng, ": cannot read the picture: its data ends early (the chunk \"IDAT\" at byte "},
      {hugeTextPath, ": cannot read the picture: its data ends early (the chunk \"tEXt\" at byte " +
                         std::to_string(hugeTextAt) + " announces 808597037 bytes, the file holds " +
                         std::to_string(hugeText.size()) + "); it may have been cut short while copying"},
      {folder.Write("text.bmp", "not a picture"), ": cannot read the picture: "},
  };
  for (const auto& [path, message] : cases) {
    // Both readers run on each file and must report the same message.
    for (const auto& read : std::vector<std::function<void()>>{[&] { ReadTextureImage(path); },
                                                               [&] { ReadPictureCorner(path, 81, 81); }}) {
      const std::string error = ErrorOf(read);
      EXPECT_EQ(error.rfind(path + message, 0), 0u) << error;
      // No message may fall back to the text "Unknown error".
      EXPECT_EQ(error.find("Unknown error"), std::string::npos) << error;
    }
  }
}
}  // namespace
