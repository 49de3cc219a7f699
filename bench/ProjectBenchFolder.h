// A program folder for the project and export benchmarks: the terrain texture, a hilly
// heightmap and a model of 1 000 triangles with four textures. QORV_HOME points at it while a
// HomeOverride lives, so other benchmarks keep their own folders.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class ProjectBenchFolder {
 public:
  // A function-local static: the folder and its files are made on the first call only, and the
  // destructor removes them at program exit.
  static const ProjectBenchFolder& Get() {
    static ProjectBenchFolder folder;
    return folder;
  }
  const std::filesystem::path& Path() const { return path_; }
  ~ProjectBenchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor at exit.
    std::filesystem::remove_all(path_, ec);
  }

  class HomeOverride {
   public:
    explicit HomeOverride(const ProjectBenchFolder& folder) {
      // Keeps the earlier value, if any, so that the destructor can put it back; otherwise the
      // variable is unset again.
      if (const char* old = std::getenv("QORV_HOME")) old_ = old, hadOld_ = true;
      setenv("QORV_HOME", folder.Path().c_str(), 1);
    }
    ~HomeOverride() { hadOld_ ? setenv("QORV_HOME", old_.c_str(), 1) : unsetenv("QORV_HOME"); }

   private:
    std::string old_;
    bool hadOld_ = false;
  };

 private:
  ProjectBenchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("qorv-project-bench-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(path_);
    Picture(4, [](int, int) { return qRgb(120, 90, 60); }).save(Full("blood ground.bmp"), "BMP");
    Picture(81, [](int x, int y) {
      // The heightmap's red level comes from the pixel position; at (2, 3) it is (2 × 7 + 3 × 13)
      // % 256 = 53.
      return qRgb((x * 7 + y * 13) % 256, 0, 0);
    }).save(Full("hills.hmp"), "BMP");
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int t = 1; t <= 4; ++t) {
      // Taking t by reference is fine because Picture calls the lambda at once, before t changes.
      Picture(64, [&](int, int) {
        return colors[t - 1].rgb();
      }).save(Full("skin" + std::to_string(t) + ".bmp"), "BMP");
    }
    std::ofstream model(path_ / "model1000.vtr", std::ios::binary);
    for (int t = 1; t <= 4; ++t) model << "\"M\",\"\\skin" << t << ".bmp\"\r\n";
    model << "\"A\",\"Bench\"\r\n";
    for (int i = 0; i < 1000; ++i) {
      // The triangles are laid out 37 to a row; i = 40 gives x = 3, z = 1 and the texture index 1
      // + 40 % 4 = 1, so textures cycle through 1 to 4.
      const int x = i % 37, z = i / 37;
      model << "T," << x << "," << z << ",1.5," << x + 1 << "," << z << ",.25," << x << "," << z + 1
            << ",2.75"
            << ",0,0,.5,.25,1,1," << 1 + i % 4 << "\r\n";
    }
  }
  template <typename Color>
  static QImage Picture(int size, Color color) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) image.setPixel(x, y, color(x, y));
    }
    return image;
  }
  // QImage::save takes a QString, so the file's path under the folder is converted.
  QString Full(const std::string& name) const { return QString::fromStdString((path_ / name).string()); }

  std::filesystem::path path_;
};
