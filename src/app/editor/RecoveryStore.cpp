#include "app/editor/RecoveryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "platform/AtomicFile.h"
#include "platform/XdgFolders.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string PathOf(const std::string& session, const char* extension) {
  return RecoveryStore::Folder() + "/" + session + extension;
}

QByteArray ReadBytes(const std::string& path) {
  QFile file(Q(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

void RecoveryStore::Write(const std::string& projectText, const std::string& projectFile,
                          const std::string& heightmap) {
  QJsonObject about{{"projectFile", Q(projectFile)},
                    {"savedAt", QDateTime::currentDateTime().toString(Qt::ISODate)}};
  // The project and its heights first: a description without its project is never found.
  if (heightmap.empty()) {
    QFile::remove(Q(PathOf(session_, ".hmp")));
  } else {
    WriteFileAtomically(PathOf(session_, ".hmp"), heightmap);
  }
  WriteFileAtomically(PathOf(session_, ".qorv"), projectText);
  WriteFileAtomically(PathOf(session_, ".json"), QJsonDocument(about).toJson().toStdString());
}

void RecoveryStore::Clear() {
  for (const char* extension : {".json", ".qorv", ".hmp"}) QFile::remove(Q(PathOf(session_, extension)));
}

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

void RecoveryStore::Discard(const RecoveredProject& project) {
  for (const char* extension : {".json", ".qorv", ".hmp", ".lock"})
    QFile::remove(Q(PathOf(project.session, extension)));
}
