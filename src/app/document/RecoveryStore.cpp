#include "app/document/RecoveryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "platform/AtomicFile.h"
#include "platform/XdgFolders.h"
#include "project/GroundLayerBuild.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string PathOf(const std::string& session, const char* extension) {
  return RecoveryStore::Folder() + "/" + session + extension;
}

QByteArray ReadBytes(const std::string& path) {
  QFile file(Q(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The weight maps of the session's copy, by their names beside its project text.
QStringList WeightMapsOf(const std::string& session) {
  const QDir folder(Q(RecoveryStore::Folder()));
  QStringList paths;
  for (const QString& name : folder.entryList({Q(session) + "_layer*.png"}, QDir::Files))
    paths.push_back(folder.filePath(name));
  return paths;
}

// Removes the session's copy; with `lock`, its lock file too.
void RemoveCopy(const std::string& session, bool lock) {
  for (const char* extension : {".json", ".qorv", ".hmp"}) QFile::remove(Q(PathOf(session, extension)));
  for (const QString& path : WeightMapsOf(session)) QFile::remove(path);
  if (lock) QFile::remove(Q(PathOf(session, ".lock")));
}

// True while a running editor holds the session's lock.
bool SessionAlive(const std::string& session) {
  QLockFile lock(Q(PathOf(session, ".lock")));
  lock.setStaleLockTime(0);  // a lock is stale when its process is gone, however old it is
  if (!lock.tryLock(0)) return lock.error() == QLockFile::LockFailedError;
  lock.unlock();
  return false;
}
}  // namespace

std::string RecoveryStore::Folder() { return XdgDataHome() + "/qorvane/recovery"; }

RecoveryStore::RecoveryStore() : session_(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()) {
  QDir().mkpath(Q(Folder()));
  lock_ = std::make_unique<QLockFile>(Q(PathOf(session_, ".lock")));
  lock_->setStaleLockTime(0);
  // Without the lock the copies of this run would look orphaned to a second editor; recovery
  // still works for a crash of this run.
  lock_->tryLock(0);
}

RecoveryStore::~RecoveryStore() {
  Clear();
  lock_->unlock();
}

std::string RecoveryStore::CopyPath() const { return PathOf(session_, ".qorv"); }

void RecoveryStore::Write(const std::string& projectText, const std::string& projectFile,
                          const std::string& heightmap, const std::vector<std::string>& weightMaps) {
  QJsonObject about{{"projectFile", Q(projectFile)},
                    {"savedAt", QDateTime::currentDateTime().toString(Qt::ISODate)}};
  // The project with its heights and weights first: a description without its project is never
  // found.
  if (heightmap.empty()) QFile::remove(Q(PathOf(session_, ".hmp")));
  std::vector<std::pair<std::string, std::string>> files;
  QStringList written;
  for (std::size_t k = 0; k < weightMaps.size(); ++k) {
    files.emplace_back(WeightMapFileFor(CopyPath(), static_cast<int>(k) + 1), weightMaps[k]);
    written.push_back(QDir::cleanPath(Q(files.back().first)));
  }
  if (!heightmap.empty()) files.emplace_back(PathOf(session_, ".hmp"), heightmap);
  files.emplace_back(CopyPath(), projectText);
  WriteFilesAtomically(files);
  // Maps of layers removed since the last copy; the text no longer names them.
  for (const QString& path : WeightMapsOf(session_)) {
    if (!written.contains(QDir::cleanPath(path))) QFile::remove(path);
  }
  WriteFileAtomically(PathOf(session_, ".json"), QJsonDocument(about).toJson().toStdString());
}

void RecoveryStore::Clear() { RemoveCopy(session_, false); }

std::vector<RecoveredProject> RecoveryStore::Orphans() const {
  // Locks of runs that ended without leaving a copy are of no more use.
  for (const QFileInfo& lock : QDir(Q(Folder())).entryInfoList({"*.lock"}, QDir::Files)) {
    const std::string session = lock.completeBaseName().toStdString();
    if (session != session_ && !QFileInfo::exists(Q(PathOf(session, ".json"))) && !SessionAlive(session)) {
      QFile::remove(lock.filePath());
    }
  }
  std::vector<RecoveredProject> found;
  const QFileInfoList entries =
      QDir(Q(Folder())).entryInfoList({"*.json"}, QDir::Files, QDir::Time);  // newest first
  for (const QFileInfo& entry : entries) {
    const std::string session = entry.completeBaseName().toStdString();
    if (session == session_ || SessionAlive(session)) continue;
    const QByteArray text = ReadBytes(PathOf(session, ".qorv"));
    if (text.isEmpty()) continue;
    const QJsonObject about = QJsonDocument::fromJson(ReadBytes(entry.filePath().toStdString())).object();
    const std::string heightmap = PathOf(session, ".hmp");
    found.push_back({session, text.toStdString(), about["projectFile"].toString().toStdString(),
                     QFileInfo::exists(Q(heightmap)) ? heightmap : std::string(),
                     about["savedAt"].toString().toStdString()});
  }
  return found;
}

std::string RecoveryStore::ProjectTextPath(const RecoveredProject& project) {
  return PathOf(project.session, ".qorv");
}

void RecoveryStore::Discard(const RecoveredProject& project) { RemoveCopy(project.session, true); }
