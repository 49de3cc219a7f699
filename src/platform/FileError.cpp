/*
 * Builds FileError, whose what() text is "file:line: message", "file: message" or the bare message
 * when no file is named, and checks paths before they are read. NonRegularKind names what a
 * non-regular path is, and RequireReadableFile raises with the system's reason when the file
 * cannot be opened.
 */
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

std::string NonRegularKind(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A path that cannot be examined, is missing or is a regular file gives empty text, leaving the
  // open to report the reason.
  if (ec || !fs::exists(status) || fs::is_regular_file(status)) return {};
  if (fs::is_directory(status)) return "a folder";
  if (fs::is_fifo(status)) return "a FIFO (named pipe)";
  if (fs::is_character_file(status) || fs::is_block_file(status)) return "a device";
  if (fs::is_socket(status)) return "a socket";
  return "not a regular file";
}

std::string CheckReadableFile(const std::string& path) {
  const std::string kind = NonRegularKind(path);
  // A folder falls through to RequireReadableFile, whose message says it is a folder; other
  // non-regular kinds return their name without being opened.
  if (!kind.empty() && kind != "a folder") return kind;
  RequireReadableFile(path);  // the system's reason: missing, a folder, no permission
  return {};
}

void RequireReadableFile(const std::string& path) {
  const std::string cannot = "cannot open the file for reading: ";
  // Opening a folder for reading succeeds on some systems; reading it then fails without a reason.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw FileError(path, cannot + "it is a folder");
  // errno is cleared so that a failure which leaves it unset reports "reason unknown" rather than
  // an earlier error.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    const int error = errno;
    throw FileError(path, cannot + (error ? std::generic_category().message(error) : "reason unknown"));
  }
  std::fclose(file);
}
