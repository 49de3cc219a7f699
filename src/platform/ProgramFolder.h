// The program folder and the paths stored in projects and models.
//
// Stored paths begin with a backslash and use backslashes ("\models\tower.vtr"); they are
// relative to the program folder. A file outside the folder is stored with "..\" components.
#pragma once

#include <string>

// The executable's folder without a trailing separator; QORV_HOME overrides it.
std::string ProgramFolder();

// Full path of a stored path. When that exact file does not exist, each component is matched
// without regard to case ("\AppFiles" finds "appfiles"); when nothing matches, the exact path
// is returned so that opening it fails with the name the user expects.
std::string ResolveStoredPath(const std::string& stored);

// The stored form of a full path: "\a\b" inside the program folder, "\..\x\y" outside it.
std::string StoredPathFor(const std::string& fullPath);
