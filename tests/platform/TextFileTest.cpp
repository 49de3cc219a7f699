/*
 * Tests turning a project file's raw bytes into UTF-8 text and back again. DecodeTextFile drops a
 * UTF-8 byte-order mark and keeps valid UTF-8 as it is. Any other bytes are read as Windows-1252.
 * Text ends at a DOS end-of-file byte. Null bytes and UTF-16 are refused with a FileError.
 * EncodeText writes decoded text back in the file's encoding. ItemReader::FromFile refuses
 * folders, pipes, devices, missing files and oversized files before it decodes anything.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/TextFile.h"
#include "support/TestSupport.h"

namespace {
// Turns a thrown FileError into its message; other exceptions pass through. If nothing is thrown
// it returns "(no error)", which fails every prefix check below.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(TextFile, DecodesWhatEditorsWrite) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
  };
  // In the cut sequence the lone lead byte C3 is not valid UTF-8, so the whole file is read as
  // Windows-1252 and that byte becomes U+00C3, which is C3 83 in UTF-8.
  const std::vector<Case> cases = {
      {"plain", "\"a\",\"Valley\"\r\n", "\"a\",\"Valley\"\r\n", TextEncoding::Utf8},
      {"byte-order mark", "\xEF\xBB\xBF\"a\",\"V\"", "\"a\",\"V\"", TextEncoding::Utf8},
      {"UTF-8", "\"a\",\"Caf\xC3\xA9\"", "\"a\",\"Caf\xC3\xA9\"", TextEncoding::Utf8},
      {"Windows-1252", "\"a\",\"Caf\xE9 \x80\"", "\"a\",\"Caf\xC3\xA9 \xE2\x82\xAC\"",
       TextEncoding::Windows1252},
      {"cut UTF-8 sequence", "\"a\",\"\xC3\"", "\"a\",\"\xC3\x83\"", TextEncoding::Windows1252},
      {"DOS end of file", "\"a\",\"V\"\r\n\x1A\x01garbage\0", "\"a\",\"V\"\r\n", TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name and the word "project" are what the error messages are built from, as the next
    // test's messages show.
    DecodedText decoded = DecodeTextFile(c.bytes, "p.qorv", "project");
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.encoding, c.encoding);
  }
}

TEST(TextFile, BinaryAndUtf16AreNotText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string("\"a\",\"V\"\r\n\"c\",1\0", 15),
       "p.qorv:2: this is not a project text file (it holds binary data)"},
      {std::string("\xFF\xFE\"\0a\0", 6), "p.qorv: this is not a project text file (it is UTF-16 text"},
      {std::string("\"\0a\0\"\0", 6), "p.qorv:1: this is not a project text file"},
  };
  for (const auto& [bytes, message] : cases) {
    const std::string error = ErrorOf([&] { DecodeTextFile(bytes, "p.qorv", "project"); });
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

// Every byte a Windows-1252 file can hold comes back as it was, so names are saved as they came.
TEST(TextFile, Windows1252TextIsWrittenBackByteForByte) {
  std::string all;
  // Byte 0 is skipped because it marks binary data, and 0x1A because it would end the text. The
  // bytes from 0x80 on are not valid UTF-8 in this order, so they force Windows-1252.
  for (int b = 1; b < 256; ++b) {
    if (b != 0x1A) all += static_cast<char>(b);
  }
  DecodedText decoded = DecodeTextFile(all, "p.qorv", "project");
  ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
  // A round trip is only possible if each of the 255 bytes decodes to a character of its own.
  EXPECT_EQ(EncodeText(decoded.text, decoded.encoding), all);
  // Text the code page cannot hold stays UTF-8 as a whole.
  EXPECT_EQ(EncodeText("Caf\xC3\xA9 \xC5\x82", TextEncoding::Windows1252), "Caf\xC3\xA9 \xC5\x82");
  EXPECT_EQ(EncodeText("Caf\xC3\xA9", TextEncoding::Utf8), "Caf\xC3\xA9");
  // So does text whose Windows-1252 bytes would read as UTF-8: "Ã©" is not "é".
  EXPECT_EQ(EncodeText("Caf\xC3\x83\xC2\xA9", TextEncoding::Windows1252), "Caf\xC3\x83\xC2\xA9");
}

TEST(TextFile, OnlyRegularFilesOfAReasonableSizeAreRead) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe.qorv");
  // mkfifo returns 0 once the named pipe exists.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = folder.File("huge.qorv");
  // 257 << 20 is 269484032 bytes, one MiB over the 256 MiB limit. resize_file needs no real data
  // to reach that size.
  std::filesystem::resize_file(folder.Write("huge.qorv", ""), (257ull << 20));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {folder.Path(), ": cannot open the file for reading: it is a folder"},
      {fifo, ": this is a FIFO (named pipe), not a project file"},
      {"/dev/zero", ": this is a device, not a project file"},
      {folder.File("none.qorv"), ": cannot open the file for reading: No such file or directory"},
      {huge, ": the file is 257.0 MiB (269484032 bytes); a project file may be at most 256.0 MiB"},
  };
  for (const auto& [path, message] : cases) {
    // Every message must start with the path followed directly by the text given.
    EXPECT_EQ(ErrorOf([&] { ItemReader::FromFile(path); }).rfind(path + message, 0), 0u) << path;
  }
  // After the mark, the E9 byte is not valid UTF-8, so the rest is read as Windows-1252 despite
  // the mark, and é comes back as C3 A9.
  const std::string bom = folder.Write("bom.qorv", "\xEF\xBB\xBF\"a\",\"Caf\xE9\"\r\n");
  ItemReader reader = ItemReader::FromFile(bom);
  EXPECT_EQ(reader.ReadText(), "a");
  EXPECT_EQ(reader.ReadText(), "Caf\xC3\xA9");
  EXPECT_EQ(reader.Encoding(), TextEncoding::Windows1252);
}
}  // namespace
