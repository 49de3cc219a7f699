// What the fuzz targets share: a property that must hold, and a scratch program folder.
#pragma once

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

// A broken property is a finding like a crash: print it and abort, so libFuzzer keeps the input.
#define FUZZ_REQUIRE(condition, detail)                                                             \
  do {                                                                                              \
    if (!(condition)) {                                                                             \
      std::fprintf(stderr, "property broken: %s\n  %s\n", #condition, std::string(detail).c_str()); \
      std::abort();                                                                                 \
    }                                                                                               \
  } while (false)

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A program folder (QORV_HOME) that holds what the seed projects name: the terrain texture, a
// flat heightmap and a small model.
class FuzzProgramFolder {
 public:
  FuzzProgramFolder() {
    const std::string home = folder_.path().toStdString();
    setenv("QORV_HOME", home.c_str(), 1);
    QDir(folder_.path()).mkpath("models");
    QImage picture(81, 81, QImage::Format_RGB32);
    picture.fill(qRgb(20, 0, 0));
    picture.save(folder_.filePath("flat.hmp"), "BMP");
    picture.scaled(4, 4).save(folder_.filePath("blood ground.bmp"), "BMP");
    WriteBytes(home + "/models/box.vtr",
               "\"M\",\"\\blood ground.bmp\"\r\n\"A\",\"Box\"\r\n"
               "T,0,0,0,10,0,0,0,10,0,0,0,1,0,0,1,1\r\nT,0,0,10,10,0,10,0,10,10,1,1,0,1,1,0,1\r\n");
  }
  std::string File(const std::string& name) const {
    return folder_.filePath(QString::fromStdString(name)).toStdString();
  }

 private:
  QTemporaryDir folder_;
};

// The run's scratch program folder, made on first use.
inline const FuzzProgramFolder& ScratchFolder() {
  static const FuzzProgramFolder folder;
  return folder;
}
