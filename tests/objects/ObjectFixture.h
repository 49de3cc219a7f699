// A program folder of its own, a recording device and a texture cache: what every object test
// needs.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "objects/EObject.h"
#include "platform/RecordingDevice.h"
#include "render/ObjectBatches.h"
#include "support/TestSupport.h"

// One "T" record: three vertices as the file writes them (up is the third coordinate), three
// texture pairs (V first) and the texture number.
inline std::string TriangleRecord(const std::array<float, 9>& xyz, int texture,
                                  const std::array<float, 6>& vu = {}) {
  std::string s = "T";
  for (float f : xyz) s += "," + std::to_string(f);
  for (float f : vu) s += "," + std::to_string(f);
  return s + "," + std::to_string(texture) + "\r\n";
}

class ObjectTest : public testing::Test {
 protected:
  ObjectTest() : home_(folder_.Path()) {}

  // Writes `text` as the model file "\m.vtr" and returns its stored path.
  std::string WriteModel(const std::string& text, const std::string& stored = "\\m.vtr") {
    folder_.Write(Relative(stored), text);
    return stored;
  }

  // A small texture of one colour in the program folder, named by its stored path.
  void WriteTexture(const std::string& stored, QColor color = Qt::white) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    std::string full = folder_.File(Relative(stored));
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(full), "BMP"));
  }

  // An object loaded from `text` at `pos`, turned to `dir`.
  std::unique_ptr<EObject> Load(const std::string& text, D3DVECTOR pos = {}, D3DVECTOR dir = {1, 0, 0}) {
    auto object = std::make_unique<EObject>(cache_);
    object->Init(WriteModel(text), pos.x, pos.y, pos.z, dir.x, dir.y, dir.z);
    return object;
  }

  // Once the batches followed the object's changes, they hold every triangle's World vertices:
  // one range of the buffer per texture, in the order the textures first appear, triangles in
  // file order.
  void ExpectDrawnAsWorld(const std::unique_ptr<EObject>& object) {
    batches_.Sync(std::span(&object, 1));
    std::vector<const TexturePicture*> pictures;
    for (int32_t t = 1; t <= object->NumTris(); ++t) {
      if (std::find(pictures.begin(), pictures.end(), object->TextureOf(t)) == pictures.end())
        pictures.push_back(object->TextureOf(t));
    }
    const auto drawn = batches_.Batches();
    ASSERT_EQ(drawn.size(), pictures.size());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
      std::vector<LitVertex> expected;
      for (int32_t t = 1; t <= object->NumTris(); ++t) {
        if (object->TextureOf(t) != pictures[k]) continue;
        for (const LitVertex& v : object->Triangle(t).World) expected.push_back(v);
      }
      auto vertices = drawn[k].vertices;
      EXPECT_EQ(std::vector<LitVertex>(vertices.begin(), vertices.end()), expected) << "texture " << k + 1;
      EXPECT_EQ(drawn[k].texture == nullptr, pictures[k] == nullptr) << "texture " << k + 1;
    }
  }

  // "\\a\\b" as "a/b".
  static std::string Relative(std::string stored) {
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return stored.substr(1);
  }

  TempFolder folder_;
  ProgramFolderOverride home_;
  RecordingDevice device_;
  TextureCache cache_;
  ObjectBatches batches_{device_};
};
