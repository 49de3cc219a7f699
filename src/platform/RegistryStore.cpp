/*
 * Keeps the registry as rows in one JSON file. Every query reads the whole file, and every change
 * rewrites it whole. SetValue loads the rows, either replaces a matching value in place or inserts
 * a new row after its key's last row, and then saves. GetValue and Rows load and then search or
 * return the rows. Load raises a FileError on an unreadable or damaged file, so a write never
 * replaces a file that could not be read.
 */
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/XdgFolders.h"

// The file holds one flat list of rows; a key's position is that of its first row, so keeping
// the rows in order keeps both the keys' and the values' order.
namespace {
const char* RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
  }
  // Reached only for a value outside the enum's listed roots.
  return "";
}

bool SameName(const std::string& a, const std::string& b) {
  // The comparison ignores case through QString, so "Foo\Shell" and "foo\shell" name the same key,
  // and setting a value under either replaces the other.
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool SameKey(const RegistryRow& row, RegistryRoot root, const std::string& key) {
  return row.root == root && SameName(row.key, key);
}

QJsonObject ToJson(const RegistryRow& row) {
  // The type is written as REG_EXPAND_SZ or REG_SZ. Load maps any type text other than
  // REG_EXPAND_SZ back to String.
  return {{"root", RootName(row.root)},
          {"key", QString::fromStdString(row.key)},
          {"name", QString::fromStdString(row.valueName)},
          {"type", row.value.type == RegistryValue::Type::ExpandString ? "REG_EXPAND_SZ" : "REG_SZ"},
          {"data", QString::fromStdString(row.value.data)}};
}
}  // namespace

std::string RegistryStore::DefaultPath() { return XdgConfigHome() + "/qorvproto/registry.json"; }

void RegistryStore::SetValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                             const RegistryValue& value) {
  std::vector<RegistryRow> rows = Load();
  auto same = [&](const RegistryRow& r) {
    return SameKey(r, root, subKey) && SameName(r.valueName, valueName);
  };
  if (auto existing = std::find_if(rows.begin(), rows.end(), same); existing != rows.end()) {
    // Only the value changes; the row keeps its place and the spelling of the key and name it was
    // first stored under.
    existing->value = value;
  } else {
    // A new value goes after the last value of its key, or at the end for a new key.
    auto lastOfKey = std::find_if(rows.rbegin(), rows.rend(),
                                  [&](const RegistryRow& r) { return SameKey(r, root, subKey); });
    // A reverse iterator's base() points just after the row it names, so the new row lands right
    // after the key's last row. With rows A/x, A/y, B/z, setting A/w gives A/x, A/y, A/w, B/z.
    rows.insert(lastOfKey == rows.rend() ? rows.end() : lastOfKey.base(), {root, subKey, valueName, value});
  }
  Save(rows);
}

std::optional<RegistryValue> RegistryStore::GetValue(RegistryRoot root, const std::string& subKey,
                                                     const std::string& valueName) const {
  for (const RegistryRow& row : Load()) {
    if (SameKey(row, root, subKey) && SameName(row.valueName, valueName)) return row.value;
  }
  return std::nullopt;
}

std::vector<RegistryRow> RegistryStore::Rows() const { return Load(); }

std::vector<RegistryRow> RegistryStore::Load() const {
  QFile file(QString::fromStdString(path_));
  // A missing file reads as an empty store, so the first SetValue creates it.
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileError(path_, "cannot read the registry store: " + file.errorString().toStdString());
  }
  QJsonParseError error;
  QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  // Only a parse failure is caught here. A document whose top level is not an object, or that has
  // no "rows", reads as an empty store.
  if (document.isNull()) {
    throw FileError(path_, "the registry store is damaged: " + error.errorString().toStdString());
  }
  std::vector<RegistryRow> rows;
  for (const QJsonValue& item : document.object().value("rows").toArray()) {
    QJsonObject row = item.toObject();
    // Every row must name the classes root and have a string key. One bad row rejects the whole
    // file instead of being skipped.
    if (row.value("root").toString() != RootName(RegistryRoot::ClassesRoot) || !row.value("key").isString()) {
      throw FileError(path_, "the registry store is damaged: a row without a known root and key");
    }
    // A missing name or data reads as empty text, so a row with no name holds its key's default
    // value.
    auto type = row.value("type").toString() == "REG_EXPAND_SZ" ? RegistryValue::Type::ExpandString
                                                                : RegistryValue::Type::String;
    rows.push_back({RegistryRoot::ClassesRoot,
                    row.value("key").toString().toStdString(),
                    row.value("name").toString().toStdString(),
                    {type, row.value("data").toString().toStdString()}});
  }
  return rows;
}

void RegistryStore::Save(const std::vector<RegistryRow>& rows) const {
  QString folder = QFileInfo(QString::fromStdString(path_)).absolutePath();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) throw FileError(path_, "cannot make the folder " + folder.toStdString());
  QJsonArray items;
  for (const RegistryRow& row : rows) items.append(ToJson(row));
  WriteFileAtomically(path_, QJsonDocument(QJsonObject{{"rows", items}}).toJson().toStdString());
}
