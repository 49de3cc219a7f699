// Source models written by the tests themselves, in the formats the import reads, each with
// positions placed by hand so that a test can say where every vertex must land.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Progress.h"
#include "support/TestSupport.h"

inline std::string PngOf(QColor color, int size = 2) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toStdString();
}

// An uncompressed 24-bit TGA picture of one colour, as models from games often carry.
inline std::string TgaOf(QColor color, int size = 2) {
  std::string tga(18, '\0');
  tga[2] = 2;  // true colour, uncompressed
  tga[12] = static_cast<char>(size);
  tga[14] = static_cast<char>(size);
  tga[16] = 24;
  for (int i = 0; i < size * size; ++i) {
    tga += static_cast<char>(color.blue());
    tga += static_cast<char>(color.green());
    tga += static_cast<char>(color.red());
  }
  return tga;
}

template <typename T>
void AppendRaw(std::string& out, const std::vector<T>& values) {
  out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// One triangle's source data: positions as the source file holds them and texture coordinates
// in the source's own convention.
struct SourceTriangle {
  std::array<std::array<float, 3>, 3> positions;
  std::array<std::array<float, 2>, 3> uv;
};

// The glTF triangle: a node moved by (10, 20, 30), texture coordinates with V from the top.
inline const SourceTriangle kGltfTriangle{{{{0, 0, 0}, {4, 0, 0}, {0, 2, -1}}},
                                          {{{0, 0}, {1, 0}, {0.25f, 0.75f}}}};

// A program folder (QORV_HOME) and a folder of source models inside a temporary folder.
class ImportTest : public testing::Test {
 protected:
  ImportTest() : home_(folder_.Path()) {}

  std::string Source(const std::string& name, const std::string& bytes) {
    return folder_.Write("src/" + name, bytes);
  }
  // Where a test writes its model: "models" of the program folder, made by the import.
  std::string Out(const std::string& name = "model.vtr") const { return folder_.File("models/" + name); }
  std::string ModelsFolder() const { return folder_.File("models"); }

  // Two triangles made on another machine: the first's material names "D:\work\wood.tga",
  // which lies in a "textures" folder beside the model as "Wood.TGA" (green); the second's names
  // a picture that is nowhere.
  std::string WriteObjFromAnotherMachine() {
    Source("textures/Wood.TGA", TgaOf(Qt::green));
    Source("far.mtl",
           "newmtl wood\nmap_Kd D:\\work\\wood.tga\n\nnewmtl gone\nmap_Kd C:\\Users\\me\\gone.jpg\n");
    return Source("far.obj",
                  "mtllib far.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                  "usemtl wood\nf 1/1 2/2 3/3\nusemtl gone\nf 1/1 3/3 2/2\n");
  }

  // A box of 6 quads with corners X in {0, 2}, Y in {0, 3}, Z in {0, 4}, Y up. Each corner's
  // texture coordinate is (X / 2, Y / 3). The first three quads use material "red", the others
  // "blue", each with its own picture.
  std::string WriteObjCube() {
    Source("red.png", PngOf(Qt::red));
    Source("blue.png", PngOf(Qt::blue));
    Source("cube.mtl", "newmtl red\nKd 1 0 0\nmap_Kd red.png\n\nnewmtl blue\nKd 0 0 1\nmap_Kd blue.png\n");
    std::string obj = "mtllib cube.mtl\no cube\n";
    for (int i = 0; i < 8; ++i) {
      const int x = (i & 1) ? 2 : 0, y = (i & 2) ? 3 : 0, z = (i & 4) ? 4 : 0;
      obj += "v " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\n";
      obj += "vt " + std::to_string(x / 2.0) + " " + std::to_string(y / 3.0) + "\n";
    }
    const char* quads[6] = {"1 2 4 3", "5 7 8 6", "1 5 6 2", "3 4 8 7", "1 3 7 5", "2 6 8 4"};
    for (int f = 0; f < 6; ++f) {
      if (f == 0) obj += "usemtl red\n";
      if (f == 3) obj += "usemtl blue\n";
      obj += "f";
      for (const char* c = quads[f]; *c; ++c) {
        if (*c != ' ') obj += std::string(" ") + *c + "/" + *c;
      }
      obj += "\n";
    }
    return Source("cube.obj", obj);
  }

  // kGltfTriangle in a .gltf with its buffer in a .bin and its picture in a PNG.
  std::string WriteGltf() {
    Source("tri.bin", GltfBuffer(""));
    Source("skin.png", PngOf(Qt::green));
    return Source("tri.gltf", GltfJson(R"("uri": "skin.png")", R"("uri": "tri.bin", )", 60));
  }

  // kGltfTriangle in a .glb whose picture (yellow) is embedded in its binary chunk.
  std::string WriteGlb() {
    const std::string png = PngOf(Qt::yellow);
    std::string bin = GltfBuffer(png);
    std::string json =
        GltfJson(R"("bufferView": 2, "mimeType": "image/png")", "", bin.size(),
                 R"(, {"buffer": 0, "byteOffset": 60, "byteLength": )" + std::to_string(png.size()) + "}");
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string glb = "glTF";
    const std::vector<uint32_t> header = {2, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size())};
    AppendRaw(glb, header);
    AppendRaw(glb, std::vector<uint32_t>{static_cast<uint32_t>(json.size()), 0x4E4F534A});
    glb += json;
    AppendRaw(glb, std::vector<uint32_t>{static_cast<uint32_t>(bin.size()), 0x004E4942});
    glb += bin;
    return Source("tri.glb", glb);
  }

  // One triangle (0 0 0, 1 0 0, 0 1 2) in a node moved by (10, 20, 30) of a Z-up Collada file,
  // with a material that has no picture.
  std::string WriteColladaZUp() {
    return Source("tri.dae", R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset><unit name="meter" meter="1"/><up_axis>Z_UP</up_axis></asset>
  <library_effects><effect id="grey-fx"><profile_COMMON><technique sid="t"><lambert>
    <diffuse><color>0.5 0.5 0.5 1</color></diffuse></lambert></technique></profile_COMMON></effect></library_effects>
  <library_materials><material id="grey" name="grey"><instance_effect url="#grey-fx"/></material></library_materials>
  <library_geometries><geometry id="tri" name="tri"><mesh>
    <source id="pos"><float_array id="pa" count="9">0 0 0 1 0 0 0 1 2</float_array>
      <technique_common><accessor source="#pa" count="3" stride="3"><param name="X" type="float"/>
        <param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>
    <vertices id="v"><input semantic="POSITION" source="#pos"/></vertices>
    <triangles count="1" material="m"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></triangles>
  </mesh></geometry></library_geometries>
  <library_visual_scenes><visual_scene id="s" name="s">
    <node id="n" name="n"><translate>10 20 30</translate>
      <instance_geometry url="#tri"><bind_material><technique_common>
        <instance_material symbol="m" target="#grey"/></technique_common></bind_material></instance_geometry></node>
  </visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url="#s"/></scene>
</COLLADA>
)");
  }

  TempFolder folder_;
  NullProgress unwatched_;

 private:
  // Positions (36 bytes) and texture coordinates (24 bytes) of kGltfTriangle, then `extra`.
  static std::string GltfBuffer(const std::string& extra) {
    std::vector<float> positions, uv;
    for (int j = 0; j < 3; ++j) {
      positions.insert(positions.end(), kGltfTriangle.positions[j].begin(), kGltfTriangle.positions[j].end());
      uv.insert(uv.end(), kGltfTriangle.uv[j].begin(), kGltfTriangle.uv[j].end());
    }
    std::string bin;
    AppendRaw(bin, positions);
    AppendRaw(bin, uv);
    return bin + extra;
  }

  static std::string GltfJson(const std::string& image, const std::string& bufferUri, std::size_t bufferBytes,
                              const std::string& extraView = "") {
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "name": "n", "translation": [10, 20, 30]}],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 0}]}],
  "materials": [{"name": "skin", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
  "textures": [{"source": 0}],
  "images": [{)" +
           image +
           R"(}],
  "buffers": [{)" +
           bufferUri + R"("byteLength": )" + std::to_string(bufferBytes) + R"(}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24})" +
           extraView + R"(],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, -1], "max": [4, 2, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}]}
)";
  }

  ProgramFolderOverride home_;
};
