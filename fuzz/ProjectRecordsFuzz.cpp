// A project file's records on any bytes, read as an open reads them and as the project check
// reads them, building nothing. Properties: every problem is a FileError naming the file and a
// line it has; the check's lenient read raises nothing, notes as its first problem the error the
// strict read raises, and reads the same records when there is none; records read write back (as
// Save writes them) to a text that reads again to the same records.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"
#include "platform/TextFile.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecords.h"

namespace {
const std::string kPath = "input.qorv";

std::string Written(const ProjectRecord& record) {
  ItemWriter out;
  WriteProjectRecord(out, record);
  return out.Contents();
}

std::string Written(const std::vector<ProjectRecord>& records) {
  ItemWriter out;
  for (const ProjectRecord& record : records) WriteProjectRecord(out, record);
  return out.Contents();
}

// Save refuses a text holding a double quote (it would be cut there when read back).
bool Storable(const ProjectRecord& record) {
  return std::visit(
      [](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        auto plain = [](const std::string& text) { return text.find('"') == std::string::npos; };
        if constexpr (std::is_same_v<R, TerrainRecord>) return plain(r.heightmap) && plain(r.texture);
        if constexpr (std::is_same_v<R, ObjectRecord>) return plain(r.model);
        if constexpr (std::is_same_v<R, NameRecord>) return plain(r.name);
        if constexpr (std::is_same_v<R, GroundLayerRecord>) return plain(r.texture) && plain(r.weightMap);
        return true;
      },
      record);
}

void RequireWithin(const FileError& e, int lines) {
  FUZZ_REQUIRE(e.File() == kPath && e.Line() >= 0 && e.Line() <= lines, e.what());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') +
                                         std::count(bytes.begin(), bytes.end(), '\r'));

  // Bytes that are no text are refused before any record is read, by the open and the check alike.
  DecodedText decoded;
  try {
    decoded = DecodeTextFile(bytes, kPath, "project");
  } catch (const FileError& e) {
    RequireWithin(e, lines);
    return 0;
  }
  // The check's read, which raises nothing.
  std::vector<FileError> problems;
  ItemReader reader(std::move(decoded.text), kPath);
  const std::vector<ProjectRecord> lenient = ReadProjectRecords(reader, &problems);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    RequireWithin(problems[i], lines);
    FUZZ_REQUIRE(i == 0 || problems[i - 1].Line() <= problems[i].Line(), problems[i].what());
  }

  ProjectText text;
  try {
    text = ParseProjectText(std::move(bytes), kPath);
  } catch (const FileError& e) {
    RequireWithin(e, lines);
    FUZZ_REQUIRE(problems.empty() || std::string(problems.front().what()) == e.what(),
                 std::string("strict: ") + e.what() + "\nlenient: " + problems.front().what());
    return 0;
  }
  FUZZ_REQUIRE(problems.empty(),
               "the text reads, yet the check notes: " + std::string(problems.front().what()));
  const std::string written = Written(text.records);
  FUZZ_REQUIRE(Written(lenient) == written, "lenient:\n" + Written(lenient) + "\nstrict:\n" + written);

  if (!std::all_of(text.records.begin(), text.records.end(), Storable)) return 0;
  ProjectText again;
  try {
    again = ParseProjectText(EncodeText(written, text.encoding), "saved.qorv");
  } catch (const FileError& e) {
    FUZZ_REQUIRE(false, std::string("written records do not read back: ") + e.what() + "\n" + written);
  }
  FUZZ_REQUIRE(again.records.size() == text.records.size(), "written:\n" + written);
  for (std::size_t i = 0; i < text.records.size(); ++i) {
    FUZZ_REQUIRE(Written(again.records[i]) == Written(text.records[i]),
                 "record " + std::to_string(i + 1) + " read back as " + Written(again.records[i]) +
                     "written:\n" + written);
  }
  return 0;
}
