#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string ExecutableFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path().string() : exe.parent_path().string();
}

// Finds `name` in `folder` ignoring case; empty when there is no such entry.
std::string FindIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  QString wanted = QString::fromStdString(name);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string candidate = entry.path().filename().string();
    if (QString::fromStdString(candidate).compare(wanted, Qt::CaseInsensitive) == 0) return candidate;
  }
  return {};
}
}  // namespace

std::string ProgramFolder() {
  if (const char* home = std::getenv("QORV_HOME"); home && *home) return WithoutTrailingSeparator(home);
  return WithoutTrailingSeparator(ExecutableFolder());
}

std::string ResolveStoredPath(const std::string& stored) {
  std::string relative = stored;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::string folder = ProgramFolder();
  std::string exact = folder + relative;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;

  fs::path resolved = folder;
  for (const auto& part : fs::path(relative).relative_path()) {
    std::string name = part.string();
    if (name.empty() || name == "." || name == ".." || fs::exists(resolved / name, ec)) {
      resolved /= name;
      continue;
    }
    std::string match = FindIgnoringCase(resolved, name);
    if (match.empty()) return exact;
    resolved /= match;
  }
  return resolved.string();
}

std::string StoredPathFor(const std::string& fullPath) {
  QDir folder(QString::fromStdString(ProgramFolder()));
  QString relative = folder.relativeFilePath(QFileInfo(QString::fromStdString(fullPath)).absoluteFilePath());
  return "\\" + relative.replace('/', '\\').toStdString();
}
