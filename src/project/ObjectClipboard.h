// Placed objects as clipboard text: the project file's own object records ("o", model path,
// x, y, z, x, y, z direction), one a line, so that a paste works between editor windows and
// the text reads in any text editor. Offered as plain text and under ObjectRecordsMimeType.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "project/ProjectRecords.h"

class EObject;

inline constexpr const char* ObjectRecordsMimeType = "application/x-qorv-objects";
// What a paste takes at most: more is refused, not cut short.
inline constexpr std::size_t MaxPastedBytes = 16u << 20;
inline constexpr std::size_t MaxPastedRecords = 10000;
// A pasted position or direction beyond this magnitude cannot be meant.
inline constexpr double MaxPastedNumber = 1e7;

// The records of `objects`, in order. An object the project file could not store (a model path
// holding a double quote, a position that is not a finite number) raises a FileError saying
// which object; nothing is copied then.
std::string ObjectRecordsText(const std::vector<const EObject*>& objects);

// The records of a pasted text. Blank lines are passed over. Anything else raises a FileError
// whose Line() is the offending line and whose message says what was expected there and what
// was found: a line that is not an object record, a record cut short or followed by more items
// on its line, an empty model path, a number that is not finite or beyond ±MaxPastedNumber,
// more than MaxPastedRecords records or a text over MaxPastedBytes (line 0).
std::vector<ObjectRecord> ParseObjectRecords(const std::string& text);
