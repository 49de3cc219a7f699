// A program folder of its own holding a terrain texture, heightmaps and models, and a scene:
// what the project, export and batch-tool tests share.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "objects/EObject.h"
#include "platform/FileError.h"
#include "project/ProjectFile.h"
#include "project/Scene.h"
#include "support/TestSupport.h"
#include "terrain/ELandScape.h"
#include "terrain/TerrainLoad.h"

// Files in a temporary program folder, named by their stored paths ("\models\box.vtr").
class ProgramFiles {
 public:
  ProgramFiles() : home_(folder_.Path()) {
    WriteTexture("\\blood ground.bmp");
    WriteHeightmap("\\flat.hmp", 0);
  }

  const TempFolder& Folder() const { return folder_; }
  std::string Full(const std::string& stored) const { return folder_.File(Relative(stored)); }
  std::string Write(const std::string& stored, const std::string& bytes) const {
    return folder_.Write(Relative(stored), bytes);
  }

  // An 81 × 81 heightmap whose every pixel has red level `red` (height 12 × red).
  void WriteHeightmap(const std::string& stored, int red) const {
    QImage picture(81, 81, QImage::Format_RGB32);
    picture.fill(qRgb(red, 0, 0));
    Save(picture, stored);
  }
  void WriteTexture(const std::string& stored) const {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    Save(picture, stored);
  }

  // A model named `name` of `triangles` triangles with one texture. Triangle t has its first
  // vertex at file coordinates (t, 2t, 3t), the others one unit along the file's first and
  // second axes; its texture pairs are (V, U) = (0, 0), (0.5, 0.25), (t / 100, 1).
  std::string WriteModel(const std::string& stored, const std::string& name, int triangles) const {
    std::string text = "\"M\",\"\\models\\skin.bmp\"\r\n\"A\",\"" + name + "\"\r\n";
    for (int t = 1; t <= triangles; ++t) {
      const std::string a = std::to_string(t), b = std::to_string(2 * t), c = std::to_string(3 * t);
      char v[32];
      *std::to_chars(v, v + sizeof v - 1, t / 100.0).ptr = '\0';  // locale-free
      text += "T," + a + "," + b + "," + c + "," + std::to_string(t + 1) + "," + b + "," + c + "," + a + "," +
              std::to_string(2 * t + 1) + "," + c + ",0,0,.5,.25," + v + ",1,1\r\n";
    }
    WriteTexture("\\models\\skin.bmp");
    Write(stored, text);
    return stored;
  }

 private:
  static std::string Relative(std::string stored) {
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return stored.substr(1);
  }
  void Save(const QImage& picture, const std::string& stored) const {
    Write(stored, "");
    ASSERT_TRUE(picture.save(QString::fromStdString(Full(stored)), "BMP")) << stored;
  }

  TempFolder folder_;
  ProgramFolderOverride home_;
};

// A closed box model, faces out, `half` wide on both level axes standing on its position from
// `bottom` to `bottom + height` (the file's third axis is up).
inline std::string BoxModelText(int half, int height, int bottom = 0) {
  const int top = bottom + height;
  const int c[8][3] = {{-half, -half, bottom}, {half, -half, bottom}, {half, half, bottom},
                       {-half, half, bottom},  {-half, -half, top},   {half, -half, top},
                       {half, half, top},      {-half, half, top}};
  static constexpr int kFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                       {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  std::string text = "\"A\",\"Box\"\r\n";
  for (const auto& f : kFaces) {
    for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      text += "T";
      for (int j : t) {
        for (int a = 0; a < 3; ++a) text += "," + std::to_string(c[j][a]);
      }
      text += ",0,0,0,0,0,0,1\r\n";
    }
  }
  return text;
}

class ProjectTest : public testing::Test {
 protected:
  // Writes a project file (CR LF lines) into the program folder and returns its full path.
  std::string WriteProject(const std::vector<std::string>& lines, const std::string& name = "p.qorv") {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return files_.Write("\\" + name, text);
  }

  void Load(const std::string& path) { LoadProject(scene_, path); }

  // A terrain of varied heights, red level (x + 3y) mod 256: slopes, folds and a cliff where the
  // level wraps.
  void LoadHills() {
    QImage picture(81, 81, QImage::Format_RGB32);
    for (int y = 0; y < 81; ++y) {
      for (int x = 0; x < 81; ++x) picture.setPixel(x, y, qRgb((x + 3 * y) % 256, 0, 0));
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(files_.Full("\\hills.hmp")), "BMP"));
    LoadTerrain(*scene_.Landscape, "\\blood ground.bmp", "\\hills.hmp");
  }

  // The names of the scene's objects, in table order: what the object list shows.
  std::vector<std::string> ObjectNames() const {
    std::vector<std::string> names;
    for (const auto& object : scene_.Objects) names.push_back(object->Name());
    return names;
  }

  // What Save would write now, under the scene's own name.
  std::string SavedText() const {
    return ProjectFileText(scene_, scene_.Project.CurrentProjectName, "saved.qorv");
  }

  ProgramFiles files_;
  Scene scene_;
};
