// Every file the program writes goes through here: the bytes go to a temporary file that
// replaces the target only when all of them reached the disk, so a failed save leaves the old
// file whole and no partial file behind.
#pragma once

#include <string>
#include <string_view>

// Raises a FileError naming the file and the reason when writing fails. A destination that is
// a folder, FIFO, device or socket is refused; a symbolic link is written through to its target.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
