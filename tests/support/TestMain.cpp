// Test main: GoogleTest with a QApplication when a display is there (GL and widget tests),
// a QCoreApplication otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Under ctest's resource allocation (scripts/test.sh) each test is handed an X display of its
// own, "id:<number>,slots:1": its windows then never compete with another test's for the focus.
void UseTheDisplayHandedOut() {
  const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
  if (!given) return;
  const std::string text = given;
  const auto start = text.find("id:");
  if (start == std::string::npos) return;
  const std::string number = text.substr(start + 3, text.find(',', start) - (start + 3));
  setenv("DISPLAY", (":" + number).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  UseTheDisplayHandedOut();
  std::unique_ptr<QCoreApplication> app;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
