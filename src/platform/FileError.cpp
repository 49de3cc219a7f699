#include "platform/FileError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

void RequireReadableFile(const std::string& path) {
  const std::string cannot = "cannot open the file for reading: ";
  // Opening a folder for reading succeeds on some systems; reading it then fails without a reason.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw FileError(path, cannot + "it is a folder");
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    const int error = errno;
    throw FileError(path, cannot + (error ? std::generic_category().message(error) : "reason unknown"));
  }
  std::fclose(file);
}
