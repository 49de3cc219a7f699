/*
 * Reads the Help menu's entries from an INI file in the program folder, falling back to built-in
 * defaults key by key, and turns each address into a URL.
 */
#include "help/HelpSettings.h"

#include <QSettings>

#include "platform/ProgramFolder.h"

namespace {
struct DefaultEntry {
  const char* caption;
  const char* address;
};
// The array is sized by the entry count, so more initializers than OnlineHelpEntryCount fail to
// compile.
constexpr DefaultEntry Defaults[OnlineHelpEntryCount] = {
    {"Getting Started", "help/index.html"},
    {"Painting Terrain", "help/index.html#painting"},
    {"Mouse and Keys", "help/index.html#keys"},
};

QUrl ResolveAddress(const QString& address) {
  const QUrl url(address);
  // An address with a scheme, such as https, is used as it is.
  if (url.isValid() && !url.scheme().isEmpty()) return url;
  const qsizetype hash = address.indexOf('#');
  // "help/index.html#keys" becomes the file ProgramFolder()/help/index.html with the fragment
  // "keys". Without a '#', indexOf gives -1 and left(-1) returns the whole address.
  QUrl local = QUrl::fromLocalFile(QString::fromStdString(ProgramFolder()) + "/" + address.left(hash));
  if (hash >= 0) local.setFragment(address.mid(hash + 1));
  return local;
}
}  // namespace

std::vector<HelpEntry> OnlineHelpEntries() {
  QSettings settings(QString::fromStdString(ProgramFolder()) + "/help.ini", QSettings::IniFormat);
  settings.beginGroup("OnlineHelp");
  std::vector<HelpEntry> entries;
  for (int i = 0; i < OnlineHelpEntryCount; ++i) {
    // The keys are Entry1Caption, Entry1Address and so on, inside the OnlineHelp group.
    const QString key = QString("Entry%1").arg(i + 1);
    const QString caption = settings.value(key + "Caption", Defaults[i].caption).toString();
    const QString address = settings.value(key + "Address", Defaults[i].address).toString();
    entries.push_back({caption, ResolveAddress(address)});
  }
  return entries;
}
