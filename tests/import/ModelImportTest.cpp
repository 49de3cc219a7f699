#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "export/ObjectExport.h"
#include "import/ImportFixture.h"
#include "import/ModelFileText.h"
#include "import/ModelImport.h"
#include "import/SceneConversion.h"
#include "objects/EObject.h"
#include "objects/ModelFile.h"
#include "platform/FileError.h"
#include "platform/ProgramFolder.h"
#include "platform/TextureImage.h"

namespace fs = std::filesystem;

namespace {
// A position in the model file's own frame: (first, second, third = up).
using FilePoint = std::array<float, 3>;
FilePoint InFile(const D3DVECTOR& v) { return {v.x, v.z, v.y}; }

std::string ReadTexturePath(const ModelTexture& texture) { return ResolveStoredPath(texture.Path); }

QColor PixelOf(const std::string& path) { return QImage(QString::fromStdString(path)).pixelColor(0, 0); }

void ExpectNear(const FilePoint& actual, const FilePoint& expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << " coordinate " << i + 1;
}
}  // namespace

// Y-up source: file (X, -Z, Y) × scale; Z up chosen: file (X, Y, Z) × scale. Texture pairs come out
// as V from the top of the picture, then U.
TEST_F(ImportTest, ObjCubeLandsWithItsAxisScaleTexturesAndName) {
  const std::string cube = WriteObjCube();
  struct Case {
    ImportOptions options;
    FilePoint (*expected)(float X, float Y, float Z);
  };
  const Case cases[] = {
      {{2.0, SourceUpAxis::FromFile},
       [](float X, float Y, float Z) {
         return FilePoint{2 * X, -2 * Z, 2 * Y};
       }},
      {{0.5, SourceUpAxis::Z},
       [](float X, float Y, float Z) {
         return FilePoint{X / 2, Y / 2, Z / 2};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.scale);
    ImportModel(cube, Out(), c.options, unwatched_);
    const ModelFile model = ReadModelFile(Out());
    EXPECT_EQ(model.Name, "cube");
    ASSERT_EQ(model.Triangles.size(), 12u);
    ASSERT_EQ(model.Textures.size(), 2u);
    EXPECT_EQ(ReadTexturePath(model.Textures[0]), Out("red.png"));
    EXPECT_EQ(ReadTexturePath(model.Textures[1]), Out("blue.png"));
    EXPECT_EQ(ReadWholeFile(Out("red.png")), ReadWholeFile(folder_.File("src/red.png")));

    std::set<FilePoint> corners;
    for (std::size_t t = 0; t < model.Triangles.size(); ++t) {
      const ModelTriangle& triangle = model.Triangles[t];
      EXPECT_EQ(triangle.TexIndex, t < 6 ? 1 : 2) << "triangle " << t + 1;
      for (int j = 0; j < 3; ++j) {
        const FilePoint p = InFile(triangle.Model[j]);
        // Find the source corner this vertex came from: its texture pair names it.
        const float X = 2 * triangle.tu[j], Y = 3 * (1 - triangle.tv[j]);
        bool matched = false;
        for (float Z : {0.0f, 4.0f}) {
          const FilePoint e = c.expected(X, Y, Z);
          if (std::fabs(e[0] - p[0]) + std::fabs(e[1] - p[1]) + std::fabs(e[2] - p[2]) < 1e-4) matched = true;
        }
        EXPECT_TRUE(matched) << "vertex (" << p[0] << ", " << p[1] << ", " << p[2] << ") has texture pair ("
                             << triangle.tv[j] << ", " << triangle.tu[j] << ")";
        corners.insert(p);
      }
    }
    EXPECT_EQ(corners.size(), 8u);
  }
}

// Node transforms apply; glTF and Collada keep their own conventions for V and up.
TEST_F(ImportTest, GltfGlbAndColladaPlaceEveryVertexByHand) {
  struct Case {
    std::string source;
    std::array<FilePoint, 3> positions;  // in the model file's frame
    std::array<std::array<float, 2>, 3> vu;
    QColor texture;  // invalid: no texture
    std::string name;
  };
  // glTF is Y up: (X, Y, Z) + (10, 20, 30) lands at (X + 10, -(Z + 30), Y + 20).
  const std::array<FilePoint, 3> gltf = {FilePoint{10, -30, 20}, FilePoint{14, -30, 20},
                                         FilePoint{10, -29, 22}};
  const std::array<std::array<float, 2>, 3> gltfVu = {{{0, 0}, {0, 1}, {0.75f, 0.25f}}};
  const Case cases[] = {
      {WriteGltf(), gltf, gltfVu, Qt::green, "tri"},
      {WriteGlb(), gltf, gltfVu, Qt::yellow, "tri"},
      // Z up as recorded: the file frame already; no texture coordinates.
      {WriteColladaZUp(),
       {FilePoint{10, 20, 30}, FilePoint{11, 20, 30}, FilePoint{10, 21, 32}},
       {},
       QColor(),
       "tri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string out = Out(fs::path(c.source).filename().string() + ".vtr");
    ImportModel(c.source, out, {}, unwatched_);
    const ModelFile model = ReadModelFile(out);
    EXPECT_EQ(model.Name, c.name);
    ASSERT_EQ(model.Triangles.size(), 1u);
    const ModelTriangle& t = model.Triangles[0];
    for (int j = 0; j < 3; ++j) {
      ExpectNear(InFile(t.Model[j]), c.positions[j], "vertex " + std::to_string(j + 1));
      EXPECT_FLOAT_EQ(t.tv[j], c.vu[j][0]);
      EXPECT_FLOAT_EQ(t.tu[j], c.vu[j][1]);
    }
    if (c.texture.isValid()) {
      ASSERT_EQ(model.Textures.size(), 1u);
      EXPECT_EQ(t.TexIndex, 1);
      const std::string copy = ReadTexturePath(model.Textures[0]);
      EXPECT_EQ(fs::path(copy).parent_path(), fs::path(ModelsFolder()));
      EXPECT_EQ(fs::path(copy).extension(), ".png");
      EXPECT_EQ(PixelOf(copy), c.texture);
    } else {
      EXPECT_TRUE(model.Textures.empty());
      EXPECT_EQ(t.TexIndex, 0);
    }
  }
}

// A chosen axis applies to the coordinates as the file writes them, whatever the file records.
TEST_F(ImportTest, ChosenAxisOverridesTheFile) {
  ImportModel(WriteColladaZUp(), Out(), {1.0, SourceUpAxis::Y}, unwatched_);
  const ModelFile model = ReadModelFile(Out());
  ExpectNear(InFile(model.Triangles[0].Model[2]), {10, -32, 21}, "vertex 3");
}

// Import, place as Add Object does, export the object: the JMS positions are the hand-placed
// source positions in the model file's frame.
TEST_F(ImportTest, ImportedCubeExportsItsSourcePositions) {
  ImportModel(WriteObjCube(), Out(), {1.0, SourceUpAxis::FromFile}, unwatched_);
  TextureCache cache;
  EObject object(cache);
  float dx = 1, dy = 0, dz = 0;
  object.Init(StoredPathFor(Out()), 0, 0, 0, dx, dy, dz);
  ASSERT_EQ(object.NumTris(), 12);
  ASSERT_NE(object.TextureOf(1), nullptr);

  std::istringstream jms(ObjectJmsText(object, "\t"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(jms, line);) lines.push_back(line.substr(0, line.find('\r')));
  // Each vertex record is 8 lines after the 15 header lines; its second line is the position,
  // rounded here to whole units: turning by a right angle in single precision leaves crumbs.
  std::set<std::array<long, 3>> positions;
  for (int v = 0; v < 36; ++v) {
    std::istringstream line(lines.at(15 + 8 * v + 1));
    double a, b, c;
    line >> a >> b >> c;
    EXPECT_NEAR(a, std::lround(a), 1e-5);
    EXPECT_NEAR(b, std::lround(b), 1e-5);
    EXPECT_NEAR(c, std::lround(c), 1e-5);
    positions.insert({std::lround(a), std::lround(b), std::lround(c)});
  }
  // The source corners (X, Y, Z), Y up, in the file's frame (X, -Z, Y).
  std::set<std::array<long, 3>> expected;
  for (long X : {0, 2}) {
    for (long Y : {0, 3}) {
      for (long Z : {0, 4}) expected.insert({X, -Z, Y});
    }
  }
  EXPECT_EQ(positions, expected);
}

// The written text reads back as the same model, exactly.
TEST(ModelFileTextTest, ReadsBackExactly) {
  ModelFile model;
  model.Name = "Tower, tall";
  model.Textures = {{"\\models\\a b.png", 0}, {"\\models\\c.png", 0}};
  model.Triangles.push_back({{{{0.1f, -2.5e-7f, 3e8f}, {1.0f / 3, 0, -0.0f}, {123456.789f, 1, 2}}},
                             {0.25f, 0.5f, 1.0f / 7},
                             {0.75f, -1, 2.5f},
                             2});
  model.Triangles.push_back({{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, {}, {}, 0});
  const ModelFile back = ParseModelFile(ModelFileText(model), "m.vtr");
  EXPECT_EQ(back.Name, model.Name);
  ASSERT_EQ(back.Textures.size(), 2u);
  EXPECT_EQ(back.Textures[0].Path, model.Textures[0].Path);
  ASSERT_EQ(back.Triangles.size(), 2u);
  for (std::size_t t = 0; t < 2; ++t) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(back.Triangles[t].Model[j], model.Triangles[t].Model[j]);
      EXPECT_EQ(back.Triangles[t].tu[j], model.Triangles[t].tu[j]);
      EXPECT_EQ(back.Triangles[t].tv[j], model.Triangles[t].tv[j]);
    }
    EXPECT_EQ(back.Triangles[t].TexIndex, model.Triangles[t].TexIndex);
  }
}

// A copy never replaces another picture; the same picture is used again.
TEST_F(ImportTest, TextureCopiesKeepOtherPicturesWhole) {
  const std::string cube = WriteObjCube();
  folder_.Write("models/red.png", PngOf(Qt::black));
  ImportModel(cube, Out("a.vtr"), {}, unwatched_);
  ImportModel(cube, Out("b.vtr"), {}, unwatched_);
  EXPECT_EQ(PixelOf(Out("red.png")), QColor(Qt::black));
  for (const std::string& name : {"a.vtr", "b.vtr"}) {
    const ModelFile model = ReadModelFile(Out(name));
    EXPECT_EQ(ReadTexturePath(model.Textures[0]), Out("red_2.png")) << name;
    EXPECT_EQ(ReadTexturePath(model.Textures[1]), Out("blue.png")) << name;
  }
  EXPECT_FALSE(fs::exists(Out("red_3.png")));
}

// A TGA texture found by its bare name in a "textures" folder beside the model is copied as a
// PNG, which the editor reads by its contents; a texture found nowhere leaves only its own
// material untextured and is reported.
TEST_F(ImportTest, TexturesFromAnotherMachine) {
  const std::string source = WriteObjFromAnotherMachine();
  EXPECT_EQ(ImportModel(source, Out(), {}, unwatched_), std::vector<std::string>{"C:\\Users\\me\\gone.jpg"});
  const ModelFile model = ReadModelFile(Out());
  ASSERT_EQ(model.Textures.size(), 1u);
  EXPECT_EQ(ReadTexturePath(model.Textures[0]), Out("Wood.png"));
  EXPECT_EQ(ReadTextureImage(Out("Wood.png")).pixelColor(1, 1), QColor(Qt::green));
  ASSERT_EQ(model.Triangles.size(), 2u);
  EXPECT_EQ(model.Triangles[0].TexIndex, 1);
  EXPECT_EQ(model.Triangles[1].TexIndex, 0);
}

// Every bad input gives one message naming the file and the reason, and writes nothing.
TEST_F(ImportTest, BadInputWritesNothing) {
  const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  Source("bad.png", "not a picture");
  Source("bad.mtl", "newmtl m\nmap_Kd bad.png\n");
  struct Case {
    std::string source;
    std::string out;
    std::vector<std::string> inMessage;
  };
  WriteObjCube();
  fs::create_directories(Out("taken.vtr"));  // a folder where the model should go
  const Case cases[] = {
      {folder_.File("src/none.obj"), Out(), {"none.obj", "does not exist"}},
      {Source("broken.fbx", "garbage"), Out(), {"broken.fbx", "cannot read the model: FBX"}},
      {Source("lines.obj", triangle + "l 1 2\n"), Out(), {"lines.obj", "no triangles"}},
      {Source("nan.obj", "o spike\nv nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"),
       Out(),
       {"nan.obj", "spike", "finite"}},
      {Source("bad.obj", "mtllib bad.mtl\n" + triangle + "usemtl m\nf 1 2 3\n"),
       Out(),
       {"bad.obj", "bad.png", "cannot be read"}},
      {folder_.File("src/cube.obj"), Out("taken.vtr"), {"taken.vtr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      ImportModel(c.source, c.out, {}, unwatched_);
      ADD_FAILURE() << "imported";
    } catch (const FileError& e) {
      for (const std::string& part : c.inMessage)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(ModelsFolder()))
      left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{Out("taken.vtr")});
  }
  // A name too long for the disk fails after the folder and the textures were written.
  fs::remove_all(ModelsFolder());
  EXPECT_THROW(ImportModel(folder_.File("src/cube.obj"), Out(std::string(300, 'x') + ".vtr"), {}, unwatched_),
               FileError);
  EXPECT_FALSE(fs::exists(ModelsFolder())) << "a folder made for the model stays only with it";
}
