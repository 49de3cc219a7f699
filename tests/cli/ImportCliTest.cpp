/*
 * Runs the batch tool's import-model and export-obj commands through Cli() on files the ImportTest
 * fixture writes. A cube OBJ is imported with axis and scale options and read back with
 * ReadModelFile, and a texture that cannot be found only warns. Bad arguments give status 2 and a
 * missing input gives status 1, and neither creates the models folder. An imported model placed in
 * a project comes out of export-obj with its textures named in the material file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliRun.h"
#include "import/ImportFixture.h"
#include "objects/ModelFile.h"

namespace fs = std::filesystem;

namespace {
class ImportCliTest : public ImportTest {};
}  // namespace

TEST_F(ImportCliTest, ImportModelWithScaleAndAxis) {
  const std::string cube = WriteObjCube();
  const CliRun run = Cli({"import-model", cube, Out(), "--up", "z", "--scale", "0.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const ModelFile model = ReadModelFile(Out());
  // A cube: 12 triangles, using 2 textures.
  ASSERT_EQ(model.Triangles.size(), 12u);
  EXPECT_EQ(model.Textures.size(), 2u);
  float highest = 0;  // Z up at half size: the file's up coordinate reaches 4 / 2
  for (const ModelTriangle& t : model.Triangles) {
    // With --up z the file's z becomes the model's y, so the highest y is the file's top after
    // scaling.
    for (const D3DVECTOR& v : t.Model) highest = std::max(highest, v.y);
  }
  EXPECT_FLOAT_EQ(highest, 2);
}

// A texture that cannot be found is a warning, not a failure.
TEST_F(ImportCliTest, ImportModelWarnsOfMissingTextures) {
  const CliRun run = Cli({"import-model", WriteObjFromAnotherMachine(), Out()});
  // Status 0 even though the texture path from another machine does not exist.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(
      run.err.find("warning: " + folder_.File("src/far.obj") + ": the texture \"C:\\Users\\me\\gone.jpg\""),
      std::string::npos)
      << run.err;
  // The model is still written, with its 2 triangles.
  EXPECT_EQ(ReadModelFile(Out()).Triangles.size(), 2u);
}

TEST_F(ImportCliTest, ImportModelRefusesBadArgumentsAndFilesWritingNothing) {
  const std::string cube = WriteObjCube();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string inErr;
  };
  const Case cases[] = {
      {{"import-model", cube, Out(), "--scale", "0"}, 2, "the scale must be a number above 0"},
      {{"import-model", cube, Out(), "--scale", "big"}, 2, "not \"big\""},
      {{"import-model", cube, Out(), "--up", "x"}, 2, "--up takes y or z"},
      {{"import-model", cube, Out(), "--up"}, 2, "--up needs a value"},
      {{"import-model", cube, Out(), "--flip", "y"}, 2, "unknown option \"--flip\""},
      {{"import-model", cube}, 2, "import-model takes 2 to 6 arguments, not 1"},
      {{"import-model", folder_.File("src/none.fbx"), Out()}, 1, "none.fbx"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    // A refused run does not even create the models folder.
    EXPECT_FALSE(fs::exists(ModelsFolder())) << c.args.back();
  }
}

TEST_F(ImportCliTest, ExportObjWritesTheImportedModelPlacedInAProject) {
  ASSERT_EQ(Cli({"import-model", WriteObjCube(), Out("cube.vtr")}).status, 0);
  // A project with one "o" record that places the imported model.
  folder_.Write("scene.qorv", "\"o\",\"\\models\\cube.vtr\",100,0,100,1,0,0\r\n");
  const CliRun run = Cli({"export-obj", folder_.File("scene.qorv"), folder_.File("scene.obj")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string obj = ReadWholeFile(folder_.File("scene.obj"));
  // The OBJ names each object by its number and its model's name.
  EXPECT_NE(obj.find("o object1 cube\n"), std::string::npos);
  const std::string mtl = ReadWholeFile(folder_.File("scene.mtl"));
  // Textures are referred to by paths under models/ with forward slashes.
  EXPECT_NE(mtl.find("map_Kd models/red.png"), std::string::npos) << mtl;
  EXPECT_NE(mtl.find("map_Kd models/blue.png"), std::string::npos) << mtl;
}
