// Test main: GoogleTest with a QApplication when a display is there (GL and widget tests),
// a QCoreApplication otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  std::unique_ptr<QCoreApplication> app;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
