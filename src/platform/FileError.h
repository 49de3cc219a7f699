// The one error type for anything a file did wrong: it names the file, the line when known,
// and what happened, so a message box or a batch log can show "file:line: message".
#pragma once

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
 public:
  // line 0 means the problem is not tied to a line (the file is missing, unreadable, ...).
  FileError(std::string file, int line, std::string message);
  FileError(std::string file, std::string message) : FileError(std::move(file), 0, std::move(message)) {}

  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// Raises FileError(path, "cannot open the file for reading: <why>") unless the file can be
// opened for reading; why is the system's reason ("No such file or directory", "Permission
// denied") or "it is a folder".
void RequireReadableFile(const std::string& path);

// What `path` names when it exists and is not a regular file: "a folder", "a FIFO (named pipe)",
// "a device", "a socket"; empty for a regular file or nothing at all. Follows symbolic links.
std::string NonRegularKind(const std::string& path);

// Before reading: raises RequireReadableFile's error for a missing, unreadable or folder path,
// without opening anything else that is not a regular file (a FIFO would block); returns what
// such a path is (NonRegularKind) for the caller to refuse in its own words, empty when `path`
// is a regular file that can be read.
std::string CheckReadableFile(const std::string& path);
