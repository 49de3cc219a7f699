// Recovery copies of unsaved work, in $XDG_DATA_HOME/qorvane/recovery. Each running editor
// holds a lock file there for its session; a copy whose session holds no lock any more comes
// from a run that did not end cleanly and is offered at the next start.
#pragma once

#include <QLockFile>
#include <memory>
#include <string>
#include <vector>

// What a recovery copy restores.
struct RecoveredProject {
  std::string session;        // names the copy's files
  std::string projectText;    // the project file as Save would have written it
  std::string projectFile;    // where the project was saved before; empty when never saved
  std::string heightmapFile;  // the copy's heightmap picture (full path); empty when it has none
  std::string savedAt;        // when the copy was written, for the question
};

class RecoveryStore {
 public:
  // Takes a new session (and its lock) in the recovery folder.
  RecoveryStore();
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // Writes this session's copy as one (WriteFilesAtomically): the project's text, its heightmap's
  // bytes (none: empty) and each ground layer's weight map (PNG bytes, layer k at [k - 1]) beside
  // CopyPath, where the text written for CopyPath names them. Raises a FileError naming the file.
  void Write(const std::string& projectText, const std::string& projectFile, const std::string& heightmap,
             const std::vector<std::string>& weightMaps);
  // Removes this session's copy (saved, or nothing left unsaved).
  void Clear();

  // Copies of other sessions that ended without clearing them, newest first.
  std::vector<RecoveredProject> Orphans() const;
  // Removes one such copy.
  static void Discard(const RecoveredProject& project);
  // The copy's project file, to be loaded as any project.
  static std::string ProjectTextPath(const RecoveredProject& project);
  // Where this session's project text goes: the text is made for this path, so that its ground
  // layers name the weight maps of the copy rather than those of the last Save.
  std::string CopyPath() const;

  static std::string Folder();

 private:
  std::string session_;
  std::unique_ptr<QLockFile> lock_;
};
