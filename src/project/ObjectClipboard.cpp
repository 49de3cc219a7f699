/*
 * Turns placed objects into clipboard text and turns pasted text back into object records. Copying
 * checks every object before WriteObjectRecord writes it, so one object that cannot be stored
 * fails the whole copy. Pasting splits the text into lines and reads each non-blank line with its
 * own ItemReader. Every reader error passes through Item, so its message carries the pasted text's
 * line number. The size and count limits refuse a paste outright instead of cutting it short.
 */
#include "project/ObjectClipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "objects/EObject.h"
#include "platform/FileError.h"
#include "platform/ItemReader.h"
#include "platform/ItemWriter.h"

namespace {
constexpr const char* Expected =
    "an object record (\"o\", model path, x, y, z, x direction, y direction, z direction)";

// The file name is empty because the text is clipboard content, not a file; the line number goes
// both into the error's line and in front of the message.
FileError AtLine(int line, const std::string& message) {
  return FileError("", line, "line " + std::to_string(line) + ": " + message);
}

// The reader's own complaint ("expected ..., found ...") under this text's line number; the
// reader sees one line only, so its end is the line's.
template <class Read>
auto Item(int line, Read read) {
  try {
    return read();
  } catch (const FileError& e) {
    // Only the first occurrence is replaced, so "expected the model path, found the end of the
    // file" becomes "... found the end of the line".
    std::string message = e.Message();
    const std::string fileEnd = "the end of the file";
    if (const std::size_t at = message.find(fileEnd); at != std::string::npos) {
      message.replace(at, fileEnd.size(), "the end of the line");
    }
    throw AtLine(line, message);
  }
}

// The text's lines, whichever line ends it uses.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  // A "\r\n" pair counts as one line end, and a lone "\r" or "\n" counts as one each. "a\r\nb\n"
  // gives "a" and "b", because a final line end adds no empty line. "a\n\nb" keeps the empty
  // middle line, so line numbers stay right.
  while (from < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
    lines.push_back(text.substr(from, end - from));
    from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// %g keeps six significant digits, so a rejected 150000000 shows as "1.5e+08".
std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
}  // namespace

std::string ObjectRecordsText(const std::vector<const EObject*>& objects) {
  ItemWriter out;
  for (const EObject* object : objects) {
    // Objects are checked in order and the first failing one is named; the writer is then dropped,
    // so no partial text is returned.
    const std::string which = "object \"" + object->Name() + "\"";
    if (object->ModelPath().find('"') != std::string::npos) {
      throw FileError("", "cannot copy " + which + ": its model path " + object->ModelPath() +
                              " holds a double quote (\"), which object records cannot hold");
    }
    const D3DVECTOR at = object->Position(), towards = object->Direction();
    // A paste would refuse NaN or infinity, since ParseObjectRecords accepts only magnitudes up to
    // MaxPastedNumber.
    for (float v : {at.x, at.y, at.z, towards.x, towards.y, towards.z}) {
      if (!std::isfinite(v)) {
        throw FileError("", "cannot copy " + which + ": its position or direction is not a finite number");
      }
    }
    WriteObjectRecord(out, *object);
  }
  return out.Contents();
}

std::vector<ObjectRecord> ParseObjectRecords(const std::string& text) {
  // This is checked before any line is split. The size is shown in whole MiB rounded down, so 16.5
  // MiB reads as 16.
  if (text.size() > MaxPastedBytes) {
    throw FileError("", "the text is " + std::to_string(text.size() >> 20) +
                            " MiB long; at most 16 MiB of object records can be pasted at once");
  }
  std::vector<ObjectRecord> records;
  static const char* const kNumbers[] = {"the object's x position",  "the object's y position",
                                         "the object's z position",  "the object's x direction",
                                         "the object's y direction", "the object's z direction"};
  const std::vector<std::string_view> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    // Lines of only spaces and tabs are passed over but still counted, so line numbers in messages
    // match the pasted text.
    if (lines[i].find_first_not_of(" \t") == std::string_view::npos) continue;
    // Each line gets its own reader, so a record can never run on into the next line.
    ItemReader reader(std::string(lines[i]), "");
    const std::string key = Item(line, [&] { return reader.ReadText(Expected); });
    if (key != "o" && key != "O")
      throw AtLine(line, std::string("expected ") + Expected + ", found \"" + key + "\"");
    // This is checked only once the key shows a record, so with the limit of 10000 the error falls
    // on the line of the 10001st record.
    if (records.size() == MaxPastedRecords) {
      throw AtLine(line, "more than " + std::to_string(MaxPastedRecords) +
                             " object records; paste them in smaller parts");
    }
    ObjectRecord record{line, {}, {}, {}};
    record.model = Item(line, [&] { return reader.ReadText("the model path"); });
    if (record.model.empty()) throw AtLine(line, "expected the model path, found an empty text");
    for (int n = 0; n < 6; ++n) {
      const double value = Item(line, [&] { return reader.ReadNumber(kNumbers[n]); });
      // The test is written as a negated <= so that NaN fails it too; infinity fails the bound.
      if (!(std::fabs(value) <= MaxPastedNumber)) {
        throw AtLine(line, std::string("expected ") + kNumbers[n] +
                               " between -10000000 and 10000000, found " + Shown(value));
      }
      (n < 3 ? record.position[n] : record.direction[n - 3]) = static_cast<float>(value);
    }
    // Whatever follows the six numbers is read as text only so the message can quote it.
    if (!reader.AtEnd()) {
      const std::string more = reader.ReadText("more");
      throw AtLine(line,
                   "expected the end of the line after the object's z direction, found \"" + more + "\"");
    }
    records.push_back(std::move(record));
  }
  // An empty text, or one of blank lines only, ends here.
  if (records.empty()) throw FileError("", "the text holds no object records; copy objects first");
  return records;
}
