/*
 * Holds the shared test helpers: temporary folders that are removed on destruction, whole-file
 * reading, environment overrides that put back the earlier value, folders fixed at build time, and
 * the skip policy.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device rd;
  // The name joins two random numbers, so two test processes are unlikely to pick the same folder.
  fs::path p = fs::temp_directory_path() / ("qorv-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(p);
  path_ = p.string();
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
  return p.string();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

EnvOverride::EnvOverride(const char* name, const std::string& value) : name_(name) {
  // old_ stays empty when the variable was unset, so the destructor unsets it rather than setting
  // it to an empty value.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

EnvOverride::~EnvOverride() {
  if (old_) {
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

// Both folders are compile-time macros set by the build.
std::string BuiltProgramFolder() { return QORV_BUILT_HOME; }

std::string TestDataFolder() { return QORV_TEST_DATA; }

bool SkippingAllowed() {
  for (const char* name : {"CI", "QORV_NO_SKIP"}) {
    const char* value = std::getenv(name);
    // Any value but empty, "0" or "false" forbids skipping: CI=true blocks skips, while CI=0
    // allows them.
    if (value && *value && std::string(value) != "0" && std::string(value) != "false") return false;
  }
  return true;
}

const char* SkipRefusedNote() {
  return "cannot run, and may not skip here (CI or QORV_NO_SKIP is set); missing:";
}
