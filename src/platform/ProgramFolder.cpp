/*
 * Decides where the program's data lives and converts between full paths and the backslash-led
 * stored paths. ProgramFolder chooses the folder once, unless QORV_HOME is set, through
 * ProgramFolderFor, which looks for the marker file and may copy an installation's data into a
 * per-user folder. ResolveStoredPath and StoredPathFor map stored paths against that folder.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/XdgFolders.h"

namespace fs = std::filesystem;

namespace {
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// The file every program folder holds; its presence tells a data folder from any other.
constexpr const char* DataMarker = "default.qorv";

bool HoldsData(const fs::path& folder) {
  std::error_code ec;
  // With the error_code overload a missing or unreadable folder gives false, not an exception.
  return fs::is_regular_file(folder / DataMarker, ec);
}

// Copies each file of `from` that `to` lacks, making folders on the way.
void CopyMissingFiles(const fs::path& from, const fs::path& to) {
  // These calls raise filesystem_error on failure, which ProgramFolderFor catches.
  fs::create_directories(to);
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (!fs::exists(target)) {
      fs::copy_file(entry.path(), target);
      // Installed files are read-only; the user's copies are theirs to change.
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

bool MayWrite(const std::string& folder) { return QFileInfo(QString::fromStdString(folder)).isWritable(); }
// Finds `name` in `folder` ignoring case; empty when there is no such entry.
std::string FindIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  QString wanted = QString::fromStdString(name);
  // An unreadable folder sets ec and yields no entries, so the result is empty; among names that
  // differ only by case, the first one listed wins.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string candidate = entry.path().filename().string();
    if (QString::fromStdString(candidate).compare(wanted, Qt::CaseInsensitive) == 0) return candidate;
  }
  return {};
}
}  // namespace

std::string ExecutableFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a Qt application, /proc/self/exe names the executable on Linux; when that fails, the
  // working directory is returned.
  return ec ? fs::current_path().string() : exe.parent_path().string();
}

std::string ProgramFolderFor(const std::string& executableFolder,
                             const std::function<bool(const std::string&)>& writable) {
  const std::string own = WithoutTrailingSeparator(executableFolder);
  if (HoldsData(own)) return own;
  // "/usr/bin" gives "/usr/share/qorvane".
  const fs::path installed = (fs::path(own).parent_path() / "share" / "qorvane").lexically_normal();
  if (!HoldsData(installed)) return own;
  if (writable(installed.string())) return installed.string();

  const std::string perUser = XdgDataHome() + "/qorvane";
  try {
    // Runs each time the folder is first chosen in a process and adds only the files the per-user
    // folder still lacks.
    CopyMissingFiles(installed, perUser);
    return perUser;
  } catch (const fs::filesystem_error& e) {
    // Reading still works from the installation; saving there will say why it cannot.
    std::fprintf(stderr, "qorvane: cannot fill the program folder %s: %s; using %s\n", perUser.c_str(),
                 e.what(), installed.c_str());
    return installed.string();
  }
}

std::string ProgramFolder() {
  if (const char* home = std::getenv("QORV_HOME"); home && *home) return WithoutTrailingSeparator(home);
  // Chosen on the first call without QORV_HOME, and kept after that; QORV_HOME is read again on
  // every call, so it overrides the cached choice whenever it is set.
  static const std::string chosen = ProgramFolderFor(ExecutableFolder(), MayWrite);
  return chosen;
}

std::string ResolveStoredPath(const std::string& stored) {
  std::string relative = stored;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::string folder = ProgramFolder();
  // Plain joining works because stored paths begin with a separator: folder "/data" and
  // "\models\a.vtr" give "/data/models/a.vtr".
  std::string exact = folder + relative;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;

  fs::path resolved = folder;
  // relative_path drops the leading "/", so the walk starts with the first real component.
  for (const auto& part : fs::path(relative).relative_path()) {
    std::string name = part.string();
    // Components that exist as spelled, and "." or "..", are kept as they are; only missing ones
    // are searched for ignoring case.
    if (name.empty() || name == "." || name == ".." || fs::exists(resolved / name, ec)) {
      resolved /= name;
      continue;
    }
    std::string match = FindIgnoringCase(resolved, name);
    // Once a component cannot be found in any case, the exact path is returned.
    if (match.empty()) return exact;
    resolved /= match;
  }
  return resolved.string();
}

std::string SameFileKey(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist, so the absolute path is the key
  // then.
  return (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toStdString();
}

std::string StoredPathFor(const std::string& fullPath) {
  QDir folder(QString::fromStdString(ProgramFolder()));
  QString relative = folder.relativeFilePath(QFileInfo(QString::fromStdString(fullPath)).absoluteFilePath());
  // With folder "/data", "/data/models/a.vtr" gives "\models\a.vtr" and "/x/y" gives "\..\x\y".
  return "\\" + relative.replace('/', '\\').toStdString();
}
