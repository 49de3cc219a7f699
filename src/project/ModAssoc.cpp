#include "project/ModAssoc.h"

#include <QDir>
#include <QString>
#include <exception>

#include "platform/DesktopAssociation.h"
#include "platform/ProgramFolder.h"
#include "platform/ShellNotify.h"
#include "project/FileHandling.h"

namespace {
#ifdef _WIN32
constexpr const char* ProgramFileName = "qorvproto.exe";
#else
constexpr const char* ProgramFileName = "qorvproto";
#endif

// The editor sits beside the running program (the build folder, or PREFIX/bin when installed),
// while the program folder may be elsewhere (QORV_HOME, the per-user folder of an installation).
std::string ProgramPath() {
  return QDir::toNativeSeparators(QString::fromStdString(ExecutableFolder() + "/" + ProgramFileName))
      .toStdString();
}

std::string DefaultIconPath() { return ShortPathOf(ResolveStoredPath("\\qorvproject.ico")); }

#ifndef _WIN32
// The desktop's name for the file types this program registers; an identifier not listed here
// gets its registry rows only.
const char* MimeTypeOf(const std::string& ProgId) {
  return ProgId == ProjectProgId ? ProjectMimeType : nullptr;
}

// Lower case, which the desktop matches in any case.
std::string GlobOf(const std::string& Extension) {
  return (QString("*") + QString::fromStdString(Extension)).toLower().toStdString();
}
#endif
}  // namespace

void RegisterFileType(const std::string& ProgId, const std::string& Description, const std::string& Verb,
                      const std::string& IconPath) {
  // The program's path is quoted so that a folder with blanks cannot name another program; the
  // file stays unquoted because the editor takes the whole rest of its command line as the path.
  std::string command = "\"";
  command += ProgramPath();
  command += "\" %1";
  std::string icon = IconPath.empty() ? DefaultIconPath() : IconPath;

  SetRegString(RegistryRoot::ClassesRoot, ProgId, "", Description);
  SetRegString(RegistryRoot::ClassesRoot, ProgId + "\\shell", "", "");
  SetRegString(RegistryRoot::ClassesRoot, ProgId + "\\shell\\" + Verb, "", "");
  SetRegString(RegistryRoot::ClassesRoot, ProgId + "\\shell\\" + Verb + "\\command", "", command);
  SetRegString(RegistryRoot::ClassesRoot, ProgId + "\\DefaultIcon", "", icon);

#ifndef _WIN32
  if (const char* mimeType = MimeTypeOf(ProgId)) {
    InstallDesktopEntry(EditorDesktopId, {.name = "Qorvane",
                                          .comment = "Paint terrains and place models for game maps",
                                          .exec = DesktopExecArgument(ProgramPath()) + " %f",
                                          .icon = icon,
                                          .mimeTypes = {mimeType},
                                          .categories = {"Graphics", "3DGraphics"}});
  }
#endif
}

void AssociateExtension(const std::string& Extension, const std::string& ProgId) {
  std::string previous = GetRegString(RegistryRoot::ClassesRoot, Extension, "");
  SetRegString(RegistryRoot::ClassesRoot, Extension, "OldAss", previous);
  SetRegString(RegistryRoot::ClassesRoot, Extension, "", ProgId);

#ifndef _WIN32
  if (const char* mimeType = MimeTypeOf(ProgId)) {
    InstallMimePackage({.mimeType = mimeType,
                        .comment = GetRegString(RegistryRoot::ClassesRoot, ProgId, ""),
                        .glob = GlobOf(Extension)});
    SetDefaultApplication(mimeType, EditorDesktopId);
  }
#endif
  NotifyAssociationsChanged();
}

std::optional<std::string> AssociateProjectFiles() {
  try {
    RegisterFileType(ProjectProgId, "QORV Project File", "open", "");
    AssociateExtension(ProjectExtension, ProjectProgId);
    return std::nullopt;
  } catch (const ShellNotifyError& e) {
    return std::string(
               "Project files were registered with the desktop, but its file type caches could not be "
               "rebuilt:\n") +
           e.what() +
           "\n\nFile managers may open project files with the editor only after you log in again. "
           "Everything else works as usual.";
  } catch (const std::exception& e) {
    return std::string(
               "Project files could not be registered with the desktop, so opening one from a file manager "
               "will not start the editor:\n") +
           e.what() + "\n\nEverything else works as usual.";
  }
}
