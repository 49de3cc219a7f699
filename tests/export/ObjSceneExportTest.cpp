/*
 * Checks the OBJ scene export: the terrain and placed objects go into one OBJ file with a
 * companion MTL file. ParseObj reads back vertices, texture pairs and faces, carrying along the
 * material and object named by the most recent usemtl and o lines. The tests compare these with
 * the terrain mesh and the placed box, check the Z mirroring and V flipping, and confirm that a
 * failed write leaves no MTL behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "export/ObjSceneExport.h"
#include "project/ProjectFixture.h"

namespace fs = std::filesystem;

namespace {
// Face indices are kept as the file writes them, which is one-based.
struct ObjFile {
  std::vector<std::array<float, 3>> v;
  std::vector<std::array<float, 2>> vt;
  struct Face {
    std::array<int, 3> v, vt;
    std::string material, object;
  };
  std::vector<Face> faces;
  std::string mtllib;
};

// Reads faces as three "v/vt" pairs each; any other line key is ignored.
ObjFile ParseObj(const std::string& text) {
  ObjFile obj;
  std::istringstream in(text);
  std::string material, object;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "v") {
      auto& p = obj.v.emplace_back();
      words >> p[0] >> p[1] >> p[2];
    } else if (key == "vt") {
      auto& t = obj.vt.emplace_back();
      words >> t[0] >> t[1];
    } else if (key == "f") {
      ObjFile::Face face{{}, {}, material, object};
      for (int j = 0; j < 3; ++j) {
        char slash;
        words >> face.v[j] >> slash >> face.vt[j];
      }
      obj.faces.push_back(face);
    } else if (key == "usemtl") {
      words >> material;
    } else if (key == "o") {
      // Keeps the rest of the line, so an object name with spaces stays whole.
      object = line.substr(2);
    } else if (key == "mtllib") {
      words >> obj.mtllib;
    }
  }
  return obj;
}

class ObjSceneExportTest : public ProjectTest {
 protected:
  // Each test starts with a project holding flat terrain and one box model with 12 triangles.
  ObjSceneExportTest() {
    files_.WriteModel("\\models\\box.vtr", "Box", 12);
    Load(WriteProject(
        {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\box.vtr\",100,5,-40,1,0,0"}));
  }
  std::string ObjPath() const { return files_.Full("\\scene.obj"); }
};
}  // namespace

TEST_F(ObjSceneExportTest, TerrainAndObjectsMirroredIntoOneFileWithTheirTextures) {
  const ObjSceneText text = SceneObjText(*scene_.Landscape, scene_.Objects, ObjPath());
  const ObjFile obj = ParseObj(text.obj);
  EXPECT_EQ(obj.mtllib, "scene.mtl");
  ASSERT_EQ(obj.faces.size(), 12482u + 12u);
  // Each face brings three vertices of its own; none are shared.
  ASSERT_EQ(obj.v.size(), 3 * obj.faces.size());

  // The terrain's first triangle, Z mirrored, its front (counter-clockwise) facing up.
  const auto& face = scene_.Landscape->Mesh().Face(1, 1).Vert;
  const ObjFile::Face& first = obj.faces.front();
  EXPECT_EQ(first.object, "terrain");
  std::array<std::array<float, 3>, 3> p;
  for (int j = 0; j < 3; ++j) {
    p[j] = obj.v.at(first.v[j] - 1);
    EXPECT_FLOAT_EQ(p[j][0], face[j].x);
    EXPECT_FLOAT_EQ(p[j][1], face[j].y);
    EXPECT_FLOAT_EQ(p[j][2], -face[j].z);
    EXPECT_FLOAT_EQ(obj.vt.at(first.vt[j] - 1)[1], 1 - face[j].tv);
  }
  // The Y component of (p1 − p0) × (p2 − p0) in the mirrored space; a positive value means the
  // counter-clockwise front looks up.
  const float ax = p[1][0] - p[0][0], az = p[1][2] - p[0][2], bx = p[2][0] - p[0][0], bz = p[2][2] - p[0][2];
  EXPECT_GT(az * bx - ax * bz, 0) << "the normal's Y: the face must look up";

  // The object's triangles as placed: world positions, texture pairs turned to OBJ's V.
  const EObject& box = scene_.Object(1);
  const ObjFile::Face& last = obj.faces.back();
  EXPECT_EQ(last.object, "object1 Box");
  for (int j = 0; j < 3; ++j) {
    // The last face written is the box's triangle 12, in world coordinates, with Z negated and V
    // turned to 1 − tv.
    const LitVertex& w = box.Triangle(12).World[j];
    EXPECT_EQ(obj.v.at(last.v[j] - 1), (std::array<float, 3>{w.x, w.y, -w.z}));
    EXPECT_EQ(obj.vt.at(last.vt[j] - 1), (std::array<float, 2>{w.tu, 1 - w.tv}));
  }

  // One material per texture, its picture named relative to the OBJ's folder.
  EXPECT_NE(first.material, last.material);
  // Picture paths are written relative to the OBJ's folder, with forward slashes.
  EXPECT_NE(text.mtl.find("newmtl " + first.material + "\nKd 1 1 1\nmap_Kd blood ground.bmp\n"),
            std::string::npos)
      << text.mtl;
  EXPECT_NE(text.mtl.find("newmtl " + last.material + "\nKd 1 1 1\nmap_Kd models/skin.bmp\n"),
            std::string::npos)
      << text.mtl;
}

TEST_F(ObjSceneExportTest, WritesBothFilesOrNeither) {
  ExportSceneObj(*scene_.Landscape, scene_.Objects, ObjPath());
  EXPECT_EQ(ParseObj(ReadWholeFile(ObjPath())).faces.size(), 12482u + 12u);
  EXPECT_TRUE(fs::exists(files_.Full("\\scene.mtl")));

  const std::string taken = files_.Full("\\taken.obj");
  // A directory at the OBJ's path makes the write fail, and the MTL must then be absent as well.
  fs::create_directories(taken);
  EXPECT_THROW(ExportSceneObj(*scene_.Landscape, scene_.Objects, taken), FileError);
  EXPECT_FALSE(fs::exists(files_.Full("\\taken.mtl")));
}
