/*
 * Writes the three files of a per-user file association: a shared-MIME-info XML package, a desktop
 * entry, and the user's mimeapps.list with the default application merged in. Each installer first
 * makes its XDG folder, then replaces the file through WriteFileAtomically, so a failure raises
 * FileError and leaves the old file as it was. The mimeapps.list merge is a pure text function,
 * WithDefaultApplication, applied to the file's current text, which is empty when the file is
 * absent.
 */
#include "platform/DesktopAssociation.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QXmlStreamWriter>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/XdgFolders.h"

namespace {
const std::string DefaultsSection = "[Default Applications]";

void MakeFolder(const std::string& folder) {
  // mkpath also succeeds when the folder already exists, so only a real failure raises.
  if (!QDir().mkpath(QString::fromStdString(folder))) throw FileError(folder, "cannot make the folder");
}

std::string Trimmed(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toStdString();
}

// Splits on '\n' without keeping it, and a trailing newline adds no empty last line. Joining each
// line back with '\n' therefore gives the same text: "a\n\n" splits into "a" and "" and rejoins as
// "a\n\n".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsSectionHeader(const std::string& line) { return Trimmed(line).starts_with('['); }

// The key of a "key=value" line, or empty text for any other line.
std::string KeyOf(const std::string& line) {
  size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : Trimmed(std::string_view(line).substr(0, equals));
}

// A missing file reads as empty text, so the merge starts a new list; a file that exists but
// cannot be opened raises.
std::string ReadIfPresent(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly))
    throw FileError(path, "cannot read: " + file.errorString().toStdString());
  return file.readAll().toStdString();
}
}  // namespace

std::string MimePackageText(const DesktopFileType& type) {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeDefaultNamespace("http://www.freedesktop.org/standards/shared-mime-info");
  xml.writeStartElement("mime-info");
  xml.writeStartElement("mime-type");
  xml.writeAttribute("type", QString::fromStdString(type.mimeType));
  xml.writeTextElement("comment", QString::fromStdString(type.comment));
  // Globs are matched without regard to case unless marked case-sensitive.
  xml.writeEmptyElement("glob");
  xml.writeAttribute("pattern", QString::fromStdString(type.glob));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return text.toStdString();
}

std::string InstallMimePackage(const DesktopFileType& type) {
  std::string folder = XdgDataHome() + "/mime/packages";
  MakeFolder(folder);
  // A '/' cannot appear in a file name, so application/x-foo becomes application-x-foo.xml.
  std::string name = type.mimeType;
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  std::string path = folder + "/" + name + ".xml";
  WriteFileAtomically(path, MimePackageText(type));
  return path;
}

std::string InstallDesktopEntry(const std::string& desktopId, const DesktopApplication& application) {
  std::string folder = XdgDataHome() + "/applications";
  MakeFolder(folder);
  std::string path = folder + "/" + desktopId;
  WriteFileAtomically(path, DesktopEntryText(application));
  return path;
}

std::string WithDefaultApplication(std::string_view list, const std::string& mimeType,
                                   const std::string& desktopId) {
  const std::string entry = mimeType + "=" + desktopId + ";";
  std::vector<std::string> lines = Lines(list);

  bool inDefaults = false, placed = false;
  size_t insertAt = std::string::npos;  // after the last non-blank line of the defaults section
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsSectionHeader(lines[i])) {
      // Once the entry is placed, later defaults sections are not entered. Until then each
      // defaults header resets insertAt, so an entry that finds no key goes into the last such
      // section.
      inDefaults = !placed && Trimmed(lines[i]) == DefaultsSection;
      if (inDefaults) insertAt = i + 1;
      continue;
    }
    if (!inDefaults) continue;
    // Every line of the section keyed by the type is replaced with the new entry.
    if (KeyOf(lines[i]) == mimeType) {
      lines[i] = entry;
      placed = true;
    } else if (!Trimmed(lines[i]).empty()) {
      // Blank lines do not move insertAt, so the entry lands after the last real line rather than
      // after trailing blanks. For example, "[Default Applications]", "a=x;", "", "[Added
      // Associations]" give insertAt 2, between "a=x;" and the blank line.
      insertAt = i + 1;
    }
  }
  if (!placed && insertAt != std::string::npos) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
  } else if (!placed) {
    if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
    lines.push_back(DefaultsSection);
    lines.push_back(entry);
  }

  std::string text;
  // Every line, the last included, ends with '\n'.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string SetDefaultApplication(const std::string& mimeType, const std::string& desktopId) {
  std::string folder = XdgConfigHome();
  MakeFolder(folder);
  std::string path = folder + "/mimeapps.list";
  // Reading the file first keeps every other line of the user's list; a missing file yields a list
  // holding only the new section.
  WriteFileAtomically(path, WithDefaultApplication(ReadIfPresent(path), mimeType, desktopId));
  return path;
}
