#include "platform/FileError.h"

namespace {
std::string Describe(const std::string& file, int line, const std::string& message) {
  if (file.empty()) return message;
  if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
  return file + ": " + message;
}
}  // namespace

FileError::FileError(std::string file, int line, std::string message)
    : std::runtime_error(Describe(file, line, message)),
      file_(std::move(file)),
      line_(line),
      message_(std::move(message)) {}
