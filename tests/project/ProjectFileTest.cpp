/*
 * These tests read and write project files, one CRLF line per record, keyed "m" (heightmap and
 * texture), "o" (model, position, direction), "a" (name) and "c" (camera position, direction, view
 * height). They cover byte-for-byte round trips, key case, name quoting and encoding, object order
 * and empty files. Loads that fail must leave the scene untouched; loads with unreadable files
 * must keep what they can, list every problem and save back what they read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "project/ProjectFixture.h"

namespace {
// The worked example: a project named Valley with one object, saved by Save As.
const char* const kValley =
    "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n"
    "\"o\",\"\\models\\tower.vtr\",120,330.5,96,-1,0,0\r\n"
    "\"a\",\"Valley\"\r\n"
    "\"c\",150,0,75,0,0,1,80\r\n";

// Before each test, the fixture writes the heightmap, the spare texture and both models that
// kValley and the cases refer to.
class ProjectFileTest : public ProjectTest {
 protected:
  ProjectFileTest() {
    files_.WriteHeightmap("\\valley.hmp", 10);
    files_.WriteTexture("\\other.bmp");
    files_.WriteModel("\\models\\tower.vtr", "Tower", 2);
    files_.WriteModel("\\models\\box.vtr", "Box", 1);
  }
};

// Everything a failed load must leave as it was.
struct Snapshot {
  // Pointers are compared, not contents, so a failed load passes only if it kept the very same
  // terrain and object instances.
  const ELandScape* landscape;
  std::vector<const EObject*> objects;
  std::string saved;
  bool named;
  std::vector<std::string> objectList;
  // The defaulted == compares every member, so one EXPECT_EQ checks terrain, objects, saved text,
  // Named and the object list together.
  bool operator==(const Snapshot&) const = default;
};

TEST_F(ProjectFileTest, WorkedExampleLoadsAndSavesByteForByte) {
  // The texture item is written as "\blood ground.bmp" whatever the file named.
  std::string valley = kValley;
  // 17 is the length of "\blood ground.bmp"; the file names other.bmp, yet the save below must
  // still write "\blood ground.bmp".
  valley.replace(valley.find("\\blood ground.bmp"), 17, "\\other.bmp");
  // The last CRLF is dropped because each line given to WriteProject gets one appended, as the
  // expected text built later in this file shows; the inner CRLFs pass through.
  Load(WriteProject({valley.substr(0, valley.size() - 2)}));

  EXPECT_EQ(scene_.Project.CurrentProjectName, "Valley");
  EXPECT_EQ(scene_.Project.ProjectHeightFile, "\\valley.hmp");
  EXPECT_TRUE(scene_.Project.Named);
  EXPECT_EQ(ObjectNames(), std::vector<std::string>{"Tower"});
  ASSERT_EQ(scene_.ObjectCount(), 1);
  EXPECT_EQ(scene_.Object(1).ModelPath(), "\\models\\tower.vtr");
  EXPECT_FLOAT_EQ(scene_.Landscape->GetY(1, 1, 1), 120);
  EXPECT_EQ(scene_.Camera.CamPos, (D3DVECTOR{150, 0, 75}));
  EXPECT_EQ(scene_.Camera.CamDir, (D3DVECTOR{0, 0, 1}));
  EXPECT_EQ(scene_.Camera.ViewHeight, 80);
  // Saving reproduces kValley exactly, so record order, number formatting and CRLF endings all
  // survive a load.
  EXPECT_EQ(SavedText(), kValley);

  // And what was saved reads back to the same bytes.
  Scene again;
  LoadProject(again, files_.Write("\\saved.qorv", SavedText()));
  // The third argument is the file name used in error messages, as "out.qorv" shows in the last
  // test; here it only has to be some name.
  EXPECT_EQ(ProjectFileText(again, again.Project.CurrentProjectName, "x"), kValley);
}

TEST_F(ProjectFileTest, KeysAreReadWithoutRegardToCase) {
  Load(WriteProject({"\"M\",\"\\valley.hmp\",\"\\blood ground.bmp\"",
                     "\"O\",\"\\models\\tower.vtr\",120,330.5,96,-1,0,0", "\"A\",\"Valley\"",
                     "\"C\",150,0,75,0,0,1,80"}));
  // Upper-case keys load, yet the save writes lower-case keys, because it must equal kValley.
  EXPECT_EQ(SavedText(), kValley);
}

TEST_F(ProjectFileTest, NamesReadBackAsStored) {
  struct Case {
    const char* line;
    const char* name;
  };
  const Case cases[] = {
      {"\"a\",\"Hill, North\"", "Hill, North"},  // a comma inside the quotes belongs to the text
      {"\"a\",\"Va\"lley\"", "Va"},              // a double quote ends the text
      {"\"a\",\"[null]\"", "[null]"},            // saved before it was named: unnamed again
      {"\"a\", \"Padded\"  ", "Padded"},         // blanks before and after the item
      {"\"x\",\"a\",\"Hidden\"", "Hidden"},      // an unknown key's item "a" starts a name record
  };
  // Each name is loaded alone, then saved and loaded into a fresh Scene; the reload must give back
  // the same name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Load(WriteProject({c.line}));
    EXPECT_EQ(scene_.Project.CurrentProjectName, c.name);
    EXPECT_TRUE(scene_.Project.Named);
    Scene again;
    LoadProject(again, files_.Write("\\saved.qorv", SavedText()));
    EXPECT_EQ(again.Project.CurrentProjectName, c.name);
  }
}

// Objects listed before the "m" record still load in file order, and the terrain after them loads
// too.
TEST_F(ProjectFileTest, ObjectsBeforeTheTerrainRecordKeepTheirPlaces) {
  Load(
      WriteProject({"\"o\",\"\\models\\box.vtr\",10,20,30,0,0,1", "\"o\",\"\\models\\tower.vtr\",1,2,3,1,0,0",
                    "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\""}));
  ASSERT_EQ(scene_.ObjectCount(), 2);
  EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Box", "Tower"}));
  EXPECT_EQ(scene_.Object(1).Position().x, 10);
  EXPECT_EQ(scene_.Object(1).Position().y, 20);
  EXPECT_EQ(scene_.Object(1).Position().z, 30);
  EXPECT_TRUE(scene_.Landscape->IsLoaded());
  // Same height as GetY(1, 1, 1) in the worked example, read from the fixture's valley.hmp.
  EXPECT_FLOAT_EQ(scene_.Landscape->GetY(5, 5, 3), 120);
}

// An empty file replaces only the objects; the terrain instance, name, Named flag and camera stay
// from the previous load.
TEST_F(ProjectFileTest, EmptyFileKeepsTerrainNameAndCameraAndDropsTheObjects) {
  Load(WriteProject({std::string(kValley, std::strlen(kValley) - 2)}));
  const ELandScape* terrain = scene_.Landscape.get();
  const CameraState camera = scene_.Camera;

  Load(files_.Write("\\empty.qorv", ""));
  EXPECT_EQ(scene_.Landscape.get(), terrain);
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Valley");
  EXPECT_TRUE(scene_.Project.Named);
  EXPECT_EQ(scene_.Camera.CamPos, camera.CamPos);
  EXPECT_EQ(scene_.Camera.ViewHeight, camera.ViewHeight);
  EXPECT_EQ(scene_.ObjectCount(), 0);
  EXPECT_TRUE(ObjectNames().empty());

  // A terrain record with no heightmap (saved from a terrain no heightmap made) changes nothing.
  Load(WriteProject({"\"m\",\"\",\"\\blood ground.bmp\""}));
  // An empty heightmap path keeps both the terrain instance and the stored heightmap path.
  EXPECT_EQ(scene_.Landscape.get(), terrain);
  EXPECT_EQ(scene_.Project.ProjectHeightFile, "\\valley.hmp");
}

// There are 45 objects, box for odd k and tower for even k, each with x equal to k; the end of the
// list shows whether file order is kept.
TEST_F(ProjectFileTest, ManyObjectsLoadAndSaveInFileOrder) {
  std::vector<std::string> lines = {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\""};
  for (int k = 1; k <= 45; ++k) {
    lines.push_back("\"o\",\"\\models\\" + std::string(k % 2 ? "box" : "tower") + ".vtr\"," +
                    std::to_string(k) + ",0,0,1,0,0");
  }
  Load(WriteProject(lines));
  ASSERT_EQ(scene_.ObjectCount(), 45);
  ASSERT_EQ(ObjectNames().size(), 45u);
  // k = 45 is odd, so the last name is Box.
  EXPECT_EQ(ObjectNames()[44], "Box");
  EXPECT_EQ(scene_.Object(45).Position().x, 45);
  const std::string saved = SavedText();
  // Object 44 (tower) must be followed directly by object 45 (box) in the saved text.
  EXPECT_NE(saved.find("\"o\",\"\\models\\tower.vtr\",44,0,0,1,0,0\r\n\"o\",\"\\models\\box.vtr\",45,"),
            std::string::npos);
}

TEST_F(ProjectFileTest, FailedLoadLeavesTheSceneAsItWas) {
  files_.Write("\\models\\broken.vtr", "\"A\",\"Broken\"\r\nT,1,2,oops\r\n");
  const std::string m = "\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"";
  struct Case {
    std::vector<std::string> lines;
    std::string message;  // after "<project>:"
  };
  // The cases are a terrain record cut short, a y position that is not a number, a camera record
  // without its view height, and 1e39, which is beyond the range of a float.
  const std::vector<Case> cases = {
      {{"\"m\",\"\\flat.hmp\""}, "1: expected the texture path, found the end of the file"},
      {{m, "\"o\",\"\\models\\box.vtr\",1,abc,3,0,0,1"},
       "2: expected the object's y position, found \"abc\""},
      {{m, "\"c\",1,2,3,0,0,1"}, "2: expected the view height, found the end of the file"},
      {{m, "\"c\",1e39,2,3,0,0,1,80"},
       "2: expected the camera's x position, found a number too large for it"},
  };
  // The valley is loaded first, so each failed load has real terrain, objects and a name to keep.
  Load(WriteProject({std::string(kValley, std::strlen(kValley) - 2)}));
  auto snapshot = [&] {
    Snapshot s{scene_.Landscape.get(), {}, SavedText(), scene_.Project.Named, ObjectNames()};
    for (const auto& o : scene_.Objects) s.objects.push_back(o.get());
    return s;
  };
  const Snapshot before = snapshot();
  for (const Case& c : cases) {
    const std::string path = WriteProject(c.lines, "broken.qorv");
    SCOPED_TRACE(c.message);
    try {
      Load(path);
      ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
      // The message must start with the project path, a colon and the expected line and cause.
      EXPECT_EQ(std::string(e.what()).rfind(path + ":" + c.message, 0), 0u) << e.what();
    }
    EXPECT_EQ(snapshot(), before);
  }
  // A project file that does not exist throws too, and it also changes nothing.
  EXPECT_THROW(Load(files_.Full("\\missing.qorv")), FileError);
  EXPECT_EQ(snapshot(), before);
}

// A model, texture or heightmap the project names that cannot be read costs only itself: the
// rest opens, every problem is listed with the project's line, and Save writes the project back
// as it was read.
TEST_F(ProjectFileTest, UnreadableFilesItNamesOpenTheRestAndSaveBackUnchanged) {
  // broken.vtr fails on its second line, and bare.vtr has one triangle but names a texture that is
  // not on disk.
  files_.Write("\\models\\broken.vtr", "\"A\",\"Broken\"\r\nT,1,2,oops\r\n");
  files_.Write("\\models\\bare.vtr",
               "\"M\",\"\\models\\none.bmp\"\r\n\"A\",\"Bare\"\r\nT,0,0,0,1,0,0,0,1,0,0,0,0,0,0,0,1\r\n");
  // The heightmap and texture in the "m" record are both missing; the four objects are a missing
  // model, a good box, a broken model and a model whose texture is missing.
  const std::vector<std::string> lines = {"\"m\",\"\\none.hmp\",\"\\none.bmp\"",
                                          "\"o\",\"\\models\\none.vtr\",120,330.5,96,-1,.5,0",
                                          "\"o\",\"\\models\\box.vtr\",1,2,3,1,0,0",
                                          "\"o\",\"\\models\\broken.vtr\",4,5,6,0,0,1",
                                          "\"o\",\"\\models\\bare.vtr\",7,8,9,0,0,1",
                                          "\"a\",\"Valley\"",
                                          "\"c\",150,0,75,0,0,1,80"};
  const std::string path = WriteProject(lines);
  const std::vector<FileError> problems = LoadProject(scene_, path);

  std::vector<std::string> listed;
  for (const FileError& e : problems) listed.push_back(e.what());
  ASSERT_EQ(listed.size(), 5u) << testing::PrintToString(listed);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {":1: cannot load the terrain (heightmap \"\\none.hmp\", texture \"\\none.bmp\"): ",
       "without a texture"},
      {":1: cannot load the terrain", "the terrain is flat until the heightmap is fixed"},
      {":2: cannot load the model \"\\models\\none.vtr\": ", "kept as a placeholder"},
      {":4: cannot load the model \"\\models\\broken.vtr\": ", "broken.vtr:2: "},
      {":5: cannot load the model \"\\models\\bare.vtr\": ", "bare.vtr:1: cannot load the texture"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Each message starts with the project path and line, and model errors also carry the model
    // file's own name and line.
    EXPECT_EQ(listed[i].rfind(path + expected[i].first, 0), 0u) << listed[i];
    EXPECT_NE(listed[i].find(expected[i].second), std::string::npos) << listed[i];
  }

  // Unreadable models keep their place as "(missing)" entries named from the file name, while Bare
  // loads despite its missing texture.
  EXPECT_EQ(ObjectNames(),
            (std::vector<std::string>{"none.vtr (missing)", "Box", "broken.vtr (missing)", "Bare"}));
  ASSERT_EQ(scene_.ObjectCount(), 4);
  EXPECT_TRUE(scene_.Object(1).IsPlaceholder());
  EXPECT_FALSE(scene_.Object(2).IsPlaceholder());
  EXPECT_EQ(scene_.Object(4).NumTris(), 1);
  // Bare keeps its single triangle, with no texture.
  EXPECT_EQ(scene_.Object(4).TextureOf(1), nullptr);
  // The placeholder is a small box standing on its position.
  EXPECT_EQ(scene_.Object(1).NumTris(), 12);
  EXPECT_FLOAT_EQ(scene_.Object(1).GetY(1, 1), 330.5f);
  EXPECT_TRUE(scene_.Landscape->IsLoaded());
  EXPECT_EQ(scene_.Landscape->GetTexture(), nullptr);
  // Without its heightmap the terrain still counts as loaded, has no texture and is flat, yet the
  // heightmap path is kept for the save.
  EXPECT_FLOAT_EQ(scene_.Landscape->GetY(40, 40, 1), 0);
  EXPECT_EQ(scene_.Project.ProjectHeightFile, "\\none.hmp");
  EXPECT_TRUE(scene_.Project.Named);

  // Saved back as read: the placeholder's path and placement (its tilt too), the heightmap path.
  std::string expectedText;
  for (const std::string& line : lines) expectedText += line + "\r\n";
  // The only change on saving is the texture item, written as "\blood ground.bmp"; 9 is the length
  // of "\none.bmp".
  expectedText.replace(expectedText.find("\\none.bmp"), 9, "\\blood ground.bmp");
  for (const char* kept : {",4,5,6,0,0,1", ",7,8,9,0,0,1", ",1,2,3,1,0,0"})
    EXPECT_NE(expectedText.find(kept), std::string::npos);
  EXPECT_EQ(SavedText(), expectedText);

  // A placeholder moves like any object, and is saved where it went.
  scene_.Object(1).MoveNColor(10, 0, 0);
  // The x position went from 120 to 130, and the tilt ".5" is written as it was read, not as 0.5.
  EXPECT_NE(SavedText().find("\"o\",\"\\models\\none.vtr\",130,330.5,96,-1,.5,0\r\n"), std::string::npos);
}

// Names come back in the encoding they came in, whatever editor wrote the file.
TEST_F(ProjectFileTest, AWindows1252ProjectIsSavedInWindows1252) {
  // The file opens with a UTF-8 byte order mark and ends with a 0x1A byte; the lone byte E9 is not
  // valid UTF-8, so the name is read as Windows-1252.
  const std::string bytes =
      "\xEF\xBB\xBF\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"\r\n\"a\",\"Caf\xE9\"\r\n"
      "\"c\",1,2,3,0,0,1,80\r\n\x1A";
  Load(files_.Write("\\cafe.qorv", bytes));
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Caf\xC3\xA9");
  // The save drops the three-byte mark and the final 0x1A and writes the name back as the single
  // byte E9.
  EXPECT_EQ(SavedText(), bytes.substr(3, bytes.size() - 4));
  // A name that is already valid UTF-8 is saved unchanged.
  Load(files_.Write("\\utf8.qorv", "\"a\",\"Caf\xC3\xA9\"\r\n"));
  EXPECT_NE(SavedText().find("\"a\",\"Caf\xC3\xA9\"\r\n"), std::string::npos);

  // A Windows-1252 name whose bytes happen to form UTF-8 ("\xC3\xA9" is "Ã©", not "é") is saved
  // as UTF-8: its Windows-1252 bytes would read back as another name.
  Load(files_.Write("\\mojibake.qorv", "\"x\",\"\xE9\"\r\n\"a\",\"Caf\xC3\xA9\"\r\n"));
  // The lone E9 in the unknown "x" record makes the whole file Windows-1252, so C3 and A9 become
  // two characters, each stored as two UTF-8 bytes.
  EXPECT_EQ(scene_.Project.CurrentProjectName, "Caf\xC3\x83\xC2\xA9");
  Scene again;
  LoadProject(again, files_.Write("\\saved.qorv", SavedText()));
  // Because the name was saved as UTF-8, the reload returns the same two-character ending instead
  // of a single "é".
  EXPECT_EQ(again.Project.CurrentProjectName, "Caf\xC3\x83\xC2\xA9");
}

// A model path or project name containing a double quote makes ProjectFileText throw FileError,
// with a message that starts with the file name passed in.
TEST_F(ProjectFileTest, TextsWithADoubleQuoteAreNotWritten) {
  files_.WriteModel("\\models\\a\"b.vtr", "Quoted", 1);
  auto object = std::make_unique<EObject>(scene_.Textures());
  float dx = 1, dy = 0, dz = 0;
  object->Init("\\models\\a\"b.vtr", 0, 0, 0, dx, dy, dz);
  scene_.Objects.push_back(std::move(object));
  try {
    ProjectFileText(scene_, "Name", "out.qorv");
    ADD_FAILURE() << "written";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("out.qorv: cannot store the model path", 0), 0u) << e.what();
  }
  // The objects are cleared first, so the second throw can come only from the quoted project name.
  scene_.Objects.clear();
  EXPECT_THROW(ProjectFileText(scene_, "Va\"lley", "out.qorv"), FileError);
}
}  // namespace
