// The program folder and the paths stored in projects and models.
//
// Stored paths begin with a backslash and use backslashes ("\models\tower.vtr"); they are
// relative to the program folder. A file outside the folder is stored with "..\" components.
#pragma once

#include <functional>
#include <string>

// The folder of the running executable, without a trailing separator.
std::string ExecutableFolder();

// The program folder without a trailing separator: QORV_HOME when set, otherwise
// ProgramFolderFor(ExecutableFolder()) with the folders' real write permissions, chosen once.
std::string ProgramFolder();

// The program folder of an executable in `executableFolder`:
// - that folder itself when it holds the program's data (a build tree, a portable copy);
// - otherwise an installation's data folder, "<executableFolder>/../share/qorvane", when it
//   holds the data and `writable` says it may be written;
// - otherwise, installed for all users, the per-user folder "$XDG_DATA_HOME/qorvane", which
//   first receives every file of the installation's data that it lacks (the user's own files
//   and changes are kept), because projects and the Terrain Builder write into the folder;
// - the executable's folder when no data is found at all.
std::string ProgramFolderFor(const std::string& executableFolder,
                             const std::function<bool(const std::string&)>& writable);

// Full path of a stored path. When that exact file does not exist, each component is matched
// without regard to case ("\AppFiles" finds "appfiles"); when nothing matches, the exact path
// is returned so that opening it fails with the name the user expects.
std::string ResolveStoredPath(const std::string& stored);

// A key that is equal for two paths naming the same file: its canonical path when it exists
// (links and ".." resolved), its absolute path otherwise.
std::string SameFileKey(const std::string& path);

// The stored form of a full path: "\a\b" inside the program folder, "\..\x\y" outside it.
std::string StoredPathFor(const std::string& fullPath);
