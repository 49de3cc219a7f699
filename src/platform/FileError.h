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
