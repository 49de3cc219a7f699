// The item reader on any bytes: texts and numbers in an order the input chooses. Every problem
// is a FileError naming the file and a line that exists; lines never go back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t plan = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  try {
    text = DecodeTextFile(bytes, "f.qorv", "project").text;
  } catch (const FileError& e) {
    FUZZ_REQUIRE(std::string(e.what()).rfind("f.qorv:", 0) == 0, e.what());
    return 0;
  }
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                         std::count(text.begin(), text.end(), '\r'));
  ItemReader reader(text, "f.qorv");
  int lastLine = 1;
  for (int step = 0; !reader.AtEnd(); ++step) {
    try {
      switch ((plan >> (2 * (step % 4))) & 3) {
        case 0:
        case 1:
          reader.ReadText();
          break;
        case 2:
          FUZZ_REQUIRE(std::isfinite(reader.ReadNumber()), "a number read is not finite");
          break;
        default:
          FUZZ_REQUIRE(std::isfinite(reader.ReadNumberToBlank()), "a number read is not finite");
          break;
      }
    } catch (const FileError& e) {
      FUZZ_REQUIRE(e.File() == "f.qorv" && e.Line() >= 1 && e.Line() <= lines, e.what());
      return 0;
    }
    FUZZ_REQUIRE(reader.Line() >= lastLine && reader.Line() <= lines,
                 "line " + std::to_string(reader.Line()));
    lastLine = reader.Line();
  }
  return 0;
}
