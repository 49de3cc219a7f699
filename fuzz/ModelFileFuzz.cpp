// The model file on any bytes: a model or a FileError naming the file, and a model read holds
// only finite numbers and at most 32767 textures.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "objects/ModelFile.h"
#include "platform/FileError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModelFile model;
  try {
    model = ParseModelFile(std::string(reinterpret_cast<const char*>(data), size), "m.vtr");
  } catch (const FileError& e) {
    FUZZ_REQUIRE(e.File() == "m.vtr" && !e.Message().empty(), e.what());
    return 0;
  }
  FUZZ_REQUIRE(model.Textures.size() <= 32767, std::to_string(model.Textures.size()));
  for (const ModelTriangle& t : model.Triangles) {
    for (int j = 0; j < 3; ++j) {
      FUZZ_REQUIRE(std::isfinite(t.Model[j].x) && std::isfinite(t.Model[j].y) &&
                       std::isfinite(t.Model[j].z) && std::isfinite(t.tu[j]) && std::isfinite(t.tv[j]),
                   "a triangle holds a number that is not finite");
    }
  }
  return 0;
}
