#include "datagen/GifWriter.h"

#include <cstdint>
#include <unordered_map>

#include "datagen/Palette.h"

namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCode = 4095;

void Word(QByteArray& out, int v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}

// Packs variable-width codes, least significant bit first, into sub-blocks of up to 255 bytes.
class CodeStream {
 public:
  void Put(int code, int size) {
    bits_ |= std::uint32_t(code) << count_;
    count_ += size;
    while (count_ >= 8) Byte(bits_ & 0xff), bits_ >>= 8, count_ -= 8;
  }
  QByteArray Finish() {
    if (count_ > 0) Byte(bits_ & 0xff);
    if (!block_.isEmpty()) Flush();
    data_.append('\0');
    return data_;
  }

 private:
  void Byte(int b) {
    block_.append(char(b));
    if (block_.size() == 255) Flush();
  }
  void Flush() {
    data_.append(char(block_.size()));
    data_.append(block_);
    block_.clear();
  }
  std::uint32_t bits_ = 0;
  int count_ = 0;
  QByteArray block_, data_;
};

QByteArray Compress(const std::vector<unsigned char>& pixels) {
  CodeStream out;
  std::unordered_map<int, int> table;  // (prefix code << 8 | next index) -> code
  int codeSize = kMinCodeSize + 1;
  int lastCode = kEnd;
  // A new dictionary entry takes the next code; widen the codes once it no longer fits, as the
  // decoder does after reading each code.
  auto grow = [&] {
    ++lastCode;
    if (lastCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
  };

  out.Put(kClear, codeSize);
  int current = pixels.empty() ? -1 : pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const int key = (current << 8) | pixels[i];
    if (auto it = table.find(key); it != table.end()) {
      current = it->second;
      continue;
    }
    out.Put(current, codeSize);
    table[key] = lastCode + 1;
    grow();
    if (lastCode == kMaxCode) {
      out.Put(kClear, codeSize);
      table.clear();
      codeSize = kMinCodeSize + 1;
      lastCode = kEnd;
    }
    current = pixels[i];
  }
  if (current >= 0) {
    out.Put(current, codeSize);
    grow();  // the decoder counts this code too before it reads the next one
  }
  out.Put(kEnd, codeSize);
  return out.Finish();
}

}  // namespace

QByteArray EncodeGif(const QImage& image) {
  const IndexedPicture picture = Quantize(image);
  QByteArray out("GIF89a");
  Word(out, picture.width);
  Word(out, picture.height);
  out.append(char(0xf7));  // global palette of 256 entries, 8 bits per primary
  out.append('\0');        // background index
  out.append('\0');        // square pixels
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < int(picture.palette.size()) ? picture.palette[i] : 0;
    out.append(char(qRed(c)));
    out.append(char(qGreen(c)));
    out.append(char(qBlue(c)));
  }
  if (picture.transparentIndex >= 0) {
    out.append("\x21\xf9\x04\x01", 4);  // graphic control: transparent index present
    Word(out, 0);                       // no delay
    out.append(char(picture.transparentIndex));
    out.append('\0');
  }
  out.append(char(0x2c));  // image descriptor: the whole screen, no local palette
  Word(out, 0);
  Word(out, 0);
  Word(out, picture.width);
  Word(out, picture.height);
  out.append('\0');
  out.append(char(kMinCodeSize));
  out.append(Compress(picture.pixels));
  out.append(char(0x3b));
  return out;
}
