/*
 * Tests the registry store kept in a JSON file and two shell path helpers. The store keeps rows in
 * the order they were first written, matches key and value names without regard to case, and gives
 * back value types and embedded nulls unchanged after reopening. A damaged file raises FileError
 * on every access and is left as it was. ExpandEnvString replaces only %NAME% pairs whose variable
 * is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FileError.h"
#include "platform/RegistryStore.h"
#include "platform/ShellPaths.h"
#include "support/TestSupport.h"

// Lets gtest print rows readably when a comparison of row vectors fails.
void PrintTo(const RegistryRow& row, std::ostream* out) {
  *out << row.key << " [" << row.valueName << "] = \"" << row.value.data << "\"";
}

namespace {
RegistryValue Text(std::string data) { return {RegistryValue::Type::String, std::move(data)}; }
constexpr RegistryRoot Classes = RegistryRoot::ClassesRoot;
}  // namespace

TEST(RegistryStore, KeepsKeysAndValuesInTheOrderWrittenAcrossReopening) {
  TempFolder folder;
  std::string path = folder.File("deep/store.json");
  {
    RegistryStore store(path);
    store.SetValue(Classes, "A", "", Text("a"));
    store.SetValue(Classes, "B", "", Text("b"));
    store.SetValue(Classes, "A", "second", Text("a2"));   // joins its key, not the end
    store.SetValue(Classes, "a", "SECOND", Text("a2'"));  // names ignore case: replaced in place
  }
  RegistryStore reopened(path);
  // A's second value sits after A's default value and before B, not at the end. It keeps its first
  // spelling "second" but takes the data "a2'" written last.
  std::vector<RegistryRow> expected = {
      {Classes, "A", "", Text("a")}, {Classes, "A", "second", Text("a2'")}, {Classes, "B", "", Text("b")}};
  EXPECT_EQ(reopened.Rows(), expected);
  EXPECT_EQ(reopened.GetValue(Classes, "b", ""), Text("b"));
  EXPECT_EQ(reopened.GetValue(Classes, "B", "missing"), std::nullopt);
  EXPECT_EQ(reopened.GetValue(Classes, "C", ""), std::nullopt);
}

TEST(RegistryStore, KeepsNullCharactersAndValueTypes) {
  TempFolder folder;
  RegistryStore store(folder.File("store.json"));
  // The explicit length 11 keeps the null byte and "tail", which a C-string constructor would
  // drop.
  RegistryValue value{RegistryValue::Type::ExpandString, std::string("%HOME%\0tail", 11)};
  store.SetValue(Classes, ".x", "", value);
  // A fresh store on the same path makes the value come from the file, not from memory.
  EXPECT_EQ(RegistryStore(store.Path()).GetValue(Classes, ".x", ""), value);
}

TEST(RegistryStore, ADamagedStoreIsReportedAndLeftAlone) {
  TempFolder folder;
  std::string path = folder.Write("store.json", "{ not json");
  RegistryStore store(path);
  EXPECT_THROW(store.GetValue(Classes, "A", ""), FileError);
  EXPECT_THROW(store.SetValue(Classes, "A", "", Text("a")), FileError);
  // Neither the failed read nor the failed write changed a byte of the damaged file.
  EXPECT_EQ(ReadWholeFile(path), "{ not json");
}

TEST(ShellPaths, ExpandEnvStringExpandsSetVariablesOnly) {
  setenv("QORV_TEST_EXPAND", "/home/q", 1);
  unsetenv("QORV_TEST_UNSET");
  // In the fifth case the unset name stays as it was, but its closing % is reused to open the next
  // name, giving "%QORV_TEST_UNSET" + "/home/q". An empty name ("%%") and a lone % stay literal.
  struct Case {
    std::string text, expanded;
  } cases[] = {
      {"%QORV_TEST_EXPAND%\\maps", "/home/q\\maps"},
      {"a%QORV_TEST_EXPAND%b%QORV_TEST_EXPAND%", "a/home/qb/home/q"},
      {"%QORV_TEST_UNSET%", "%QORV_TEST_UNSET%"},
      {"100% %QORV_TEST_EXPAND%", "100% /home/q"},
      {"%QORV_TEST_UNSET%QORV_TEST_EXPAND%", "%QORV_TEST_UNSET/home/q"},
      {"50%", "50%"},
      {"%%", "%%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandEnvString(c.text), c.expanded) << c.text;
}

TEST(ShellPaths, ShortPathOfAMissingFileIsEmpty) {
  TempFolder folder;
  std::string file = folder.Write("icon.ico", "x");
  // For a file that exists, the short path here is the path itself.
  EXPECT_EQ(ShortPathOf(file), file);
  EXPECT_EQ(ShortPathOf(folder.File("none.ico")), "");
}
