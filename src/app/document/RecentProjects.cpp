/*
 * Keeps the recent list in a plain text file, one path a line: each change reads the file afresh,
 * edits the list in memory and writes the whole file back, so nothing is cached between calls.
 */
#include "app/document/RecentProjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/XdgFolders.h"

namespace {
std::string ListFile() { return XdgConfigHome() + "/qorvane/recent-projects"; }
}  // namespace

std::vector<std::string> RecentProjects::List() const {
  std::vector<std::string> paths;
  QFile file(QString::fromStdString(ListFile()));
  // Any failure to open counts as an empty list.
  if (!file.open(QIODevice::ReadOnly)) return paths;  // no list yet
  for (const QByteArray& line : file.readAll().split('\n')) {
    // Blank lines are skipped and only the first Capacity paths kept, so a longer file reads as 8
    // paths.
    if (!line.isEmpty() && paths.size() < Capacity) paths.push_back(QString::fromUtf8(line).toStdString());
  }
  return paths;
}

void RecentProjects::Add(const std::string& path) {
  std::vector<std::string> paths = List();
  // Erasing first keeps the path once; e.g. adding the third of five paths moves it to the front
  // and leaves five.
  std::erase(paths, path);
  paths.insert(paths.begin(), path);
  if (paths.size() > Capacity) paths.resize(Capacity);
  Write(paths);
}

void RecentProjects::Remove(const std::string& path) {
  std::vector<std::string> paths = List();
  std::erase(paths, path);
  Write(paths);
}

void RecentProjects::Write(const std::vector<std::string>& paths) {
  const QString file = QString::fromStdString(ListFile());
  // The config folder is made first, as it may not exist yet on first use.
  QDir().mkpath(QFileInfo(file).path());
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  WriteFileAtomically(ListFile(), text);
}
