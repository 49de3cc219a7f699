// Reads a project and every file it names without changing any scene, and collects every
// problem instead of stopping at the first: what the batch tool's "check" reports.
#pragma once

#include <string>
#include <vector>

#include "platform/FileError.h"

// The problems in line order, each naming the project file and line ("file:line: message");
// empty when the project loads.
std::vector<FileError> CheckProject(const std::string& path);
