#include "platform/TextFile.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/FileError.h"

namespace {
namespace fs = std::filesystem;

// Code points of Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves out map to
// the control characters of the same number, as Windows itself converts them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252ToCode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int CodeToWindows1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code) return static_cast<int>(0x80 + i);
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; false on anything malformed (overlong forms, surrogates,
// beyond U+10FFFF, cut short).
bool NextUtf8(const std::string& s, std::size_t& i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead, ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, min = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, min = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, min = 0x10000, code = lead & 0x07;
  } else {
    return false;
  }
  if (i + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

bool IsValidUtf8(const std::string& s) {
  char32_t code = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (!NextUtf8(s, i, code)) return false;
  }
  return true;
}

std::string FromWindows1252(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) AppendUtf8(out, Windows1252ToCode(static_cast<unsigned char>(c)));
  return out;
}

std::string DescribeSize(std::uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f MiB (%llu bytes)", static_cast<double>(bytes) / (1 << 20),
                static_cast<unsigned long long>(bytes));
  return text;
}

}  // namespace

std::string ReadTextFileBytes(const std::string& path, const std::string& kind) {
  if (const std::string what = CheckReadableFile(path); !what.empty()) {
    throw FileError(path, "this is " + what + ", not a " + kind + " file");
  }
  std::error_code ec;
  const std::uint64_t size = fs::file_size(path, ec);
  if (!ec && size > MaxTextFileBytes) {
    throw FileError(path, "the file is " + DescribeSize(size) + "; a " + kind + " file may be at most " +
                              DescribeSize(MaxTextFileBytes) + " - is it the right file?");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot open the file for reading");
  // Read at most one byte past the limit: the file may have grown since it was measured.
  std::string bytes(static_cast<std::size_t>(ec ? MaxTextFileBytes + 1 : size + 1), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) throw FileError(path, "cannot read the file");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > MaxTextFileBytes) {
    throw FileError(path, "the file is larger than " + DescribeSize(MaxTextFileBytes) + "; a " + kind +
                              " file may be at most that large");
  }
  return bytes;
}

DecodedText DecodeTextFile(std::string bytes, const std::string& fileName, const std::string& kind) {
  auto notText = [&kind] { return "this is not a " + kind + " text file"; };
  if (bytes.size() >= 2 &&
      ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    throw FileError(fileName, notText() + " (it is UTF-16 text; save it as UTF-8 or ANSI text)");
  }
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  // An editor of DOS days marks the end of the text with Ctrl+Z.
  if (std::size_t eof = bytes.find('\x1A'); eof != std::string::npos) bytes.resize(eof);
  if (std::size_t nul = bytes.find('\0'); nul != std::string::npos) {
    int line = 1;
    for (std::size_t i = 0; i < nul; ++i) line += bytes[i] == '\n';
    throw FileError(fileName, line, notText() + " (it holds binary data)");
  }
  if (IsValidUtf8(bytes)) return {std::move(bytes), TextEncoding::Utf8};
  return {FromWindows1252(bytes), TextEncoding::Windows1252};
}

std::string EncodeText(const std::string& utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return utf8;
  std::string out;
  out.reserve(utf8.size());
  char32_t code = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    int byte = NextUtf8(utf8, i, code) ? CodeToWindows1252(code) : -1;
    if (byte < 0) return utf8;
    out += static_cast<char>(byte);
  }
  // Bytes that read as UTF-8 (or begin with its byte-order mark) would not be read as
  // Windows-1252 again: "Ã©" would come back as "é".
  if (IsValidUtf8(out) || out.compare(0, 3, "\xEF\xBB\xBF") == 0) return utf8;
  return out;
}
