/*
 * Tells the desktop that file associations changed. On Windows this is one shell notice. Elsewhere
 * two cache-rebuilding tools run on folders under the XDG data home, each started, waited on and
 * checked in turn.
 */
#include "platform/ShellNotify.h"

#ifdef _WIN32

#include <shlobj.h>

void NotifyAssociationsChanged() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

#else

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "platform/XdgFolders.h"

namespace {
void RunOnFolder(const QString& program, const QString& folder) {
  QString executable = QStandardPaths::findExecutable(program);
  // A missing tool or folder is skipped without an error, so a desktop that lacks them is not
  // treated as a failure.
  if (executable.isEmpty() || !QDir(folder).exists()) return;
  QProcess process;
  process.start(executable, {folder});
  if (!process.waitForStarted()) {
    throw ShellNotifyError(program.toStdString() +
                           " could not start: " + process.errorString().toStdString());
  }
  // The caches of one user rebuild in well under a second; the limit only keeps a hung tool
  // from hanging the editor.
  constexpr int LimitMs = 60000;
  if (!process.waitForFinished(LimitMs)) {
    process.kill();
    // The wait after kill lets the process end before the QProcess object is destroyed.
    process.waitForFinished();
    throw ShellNotifyError(program.toStdString() + " did not finish on " + folder.toStdString());
  }
  // A crash or a non-zero exit code is raised with the tool's trimmed standard error as the
  // reason.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    throw ShellNotifyError(program.toStdString() + " failed on " + folder.toStdString() + ": " +
                           QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString());
  }
}
}  // namespace

void NotifyAssociationsChanged() {
  QString data = QString::fromStdString(XdgDataHome());
  RunOnFolder("update-mime-database", data + "/mime");
  // If the MIME tool raises, the desktop-entry tool does not run.
  RunOnFolder("update-desktop-database", data + "/applications");
}

#endif
