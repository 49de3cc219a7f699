/*
 * Runs the built qorv-cli program as a child process through QProcess and checks its exit status,
 * standard output and standard error. The fixture writes a good project with two boxes and a
 * camera, and a broken one with one fault on each line. The tests cover the usage text and
 * statuses, and exports and resave matching the editor's text. They also cover a project without
 * terrain or camera taking the default project's, missing files listed by check and warned about
 * by exports, and painted ground layers turned into JMS and OBJ materials.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "project/ProjectFixture.h"

namespace {
struct CliRun {
  // The exit code, and everything the program wrote to each stream.
  int status;
  std::string out, err;
};

// Runs the built batch tool; the program folder it sees is the test's (QORV_HOME).
CliRun QorvCli(const std::vector<std::string>& args) {
  QProcess process;
  QStringList arguments;
  for (const std::string& a : args) arguments << QString::fromStdString(a);
  process.start(QString::fromStdString(BuiltProgramFolder() + "/qorv-cli"), arguments);
  // Waits up to 60 seconds; a timeout is recorded as a failure, but the streams are still read.
  EXPECT_TRUE(process.waitForFinished(60000)) << "qorv-cli did not finish";
  // NormalExit keeps a crash from being counted as an ordinary exit code.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

std::size_t LineCount(const std::string& text) {
  // Counts '\n', so a last line without one is not counted, and a CRLF line counts once.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class QorvCliTest : public ProjectTest {
 protected:
  QorvCliTest() {
    // Both projects place this box model, which has 12 triangles.
    files_.WriteModel("\\models\\box.vtr", "Box", 12);
    // A terrain record, two objects and a camera record.
    good_ = WriteProject({"\"m\",\"\\flat.hmp\",\"\\other.bmp\"", "\"o\",\"\\models\\box.vtr\",1,2,3,0,0,1",
                          "\"o\",\"\\models\\box.vtr\",-5,0,.5,1,0,0", "\"c\",1,2,3,0,0,1,80"},
                         "good.qorv");
    files_.WriteTexture("\\other.bmp");
    // One fault on each of the three lines: a missing heightmap, "two" where the y position goes,
    // and a missing model.
    broken_ = WriteProject(
        {"\"m\",\"\\none.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\box.vtr\",1,two,3,0,0,1",
         "\"o\",\"\\models\\none.vtr\",1,2,3,0,0,1"},
        "broken.qorv");
  }
  std::string Out(const std::string& name) const { return files_.Full("\\" + name); }

  std::string good_, broken_;
};

TEST_F(QorvCliTest, UsageAndExitStatuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string inOut, inErr;
  };
  // Statuses are 0 for success, 2 for a usage mistake and 1 for a failure with the files.
  const std::vector<Case> cases = {
      {{"--help"}, 0, "export-object PROJECT N OUT", ""},
      {{"--version"}, 0, "qorv-cli " QORV_VERSION, ""},
      {{}, 2, "", "no command given"},
      {{"explode", "x"}, 2, "", "unknown command \"explode\""},
      {{"export-jms", good_}, 2, "", "export-jms takes 2 arguments, not 1"},
      {{"check"}, 2, "", "check takes 1 argument, not 0"},
      {{"export-object", good_, "first", Out("o.jms")}, 2, "", "whole number from 1"},
      {{"export-object", good_, "3", Out("o.jms")},
       1,
       "",
       good_ + ": there is no object 3: the project has 2"},
      {{"export-jms", broken_, Out("b.jms")},
       1,
       "",
       broken_ + ":2: expected the object's y position, found \"two\""},
      {{"resave", files_.Full("\\none.qorv"), Out("r.qorv")},
       1,
       "",
       files_.Full("\\none.qorv") + ": cannot open the file for reading: No such file or directory"},
      {{"check", good_}, 0, "no problems", ""},
  };
  for (const Case& c : cases) {
    // The trace names the command and the expected error, so a failing case can be told apart.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0] + " " + c.inErr);
    const CliRun run = QorvCli(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty expected text always matches, since find("") returns 0.
    EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
  }
  const std::string help = QorvCli({"--help"}).out;
  EXPECT_EQ(LineCount(help), 15u) << help;  // usage, one line per command and option, the statuses
  for (const char* command : {"export-jms", "export-triangles", "export-object", "resave", "check"}) {
    EXPECT_NE(help.find(std::string("\n  ") + command + " PROJECT"), std::string::npos) << command;
  }
  // The failing export and resave wrote no output.
  EXPECT_FALSE(std::filesystem::exists(Out("b.jms")));
  EXPECT_FALSE(std::filesystem::exists(Out("r.qorv")));
}

TEST_F(QorvCliTest, ExportsAndResaveWriteWhatTheEditorWrites) {
  // Loads the scene from which SavedText() prints, so the resave can be compared with it.
  Load(good_);
  ASSERT_EQ(QorvCli({"export-jms", good_, Out("t.jms")}).status, 0);
  std::string jms = ReadWholeFile(Out("t.jms"));
  // Fixed line count and last line for this project's JMS.
  EXPECT_EQ(LineCount(jms), 337030u);
  EXPECT_TRUE(jms.ends_with("37443\t37444\t37445\r\n"));

  ASSERT_EQ(QorvCli({"export-triangles", good_, Out("t.txt")}).status, 0);
  // 6241 is 79 × 79, and the project without terrain below gives the same count.
  EXPECT_EQ(LineCount(ReadWholeFile(Out("t.txt"))), 6241u);

  ASSERT_EQ(QorvCli({"export-object", good_, "2", Out("o.jms")}).status, 0);
  std::string object = ReadWholeFile(Out("o.jms"));
  // The box has 12 triangles and so 36 corners: 15 lines before them, 8 lines per corner, one more
  // line, then 3 lines per triangle.
  EXPECT_EQ(LineCount(object), 15u + 36 * 8 + 1 + 12 * 3);
  // Corners are numbered from 0, so the 12th triangle is 33, 34, 35.
  EXPECT_TRUE(object.ends_with("33\t34\t35\r\n"));

  ASSERT_EQ(QorvCli({"resave", good_, Out("r.qorv")}).status, 0);
  // Resave writes the same text the fixture saves from the loaded scene.
  EXPECT_EQ(ReadWholeFile(Out("r.qorv")), SavedText());
  EXPECT_EQ(ReadWholeFile(Out("r.qorv")).substr(0, 40),
            "\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"\r\n\"o\"");
}

TEST_F(QorvCliTest, AProjectWithoutTerrainOrCameraKeepsTheDefaultProjectsAsTheEditorDoes) {
  // The default project carries a terrain record and a camera; box.qorv has neither.
  WriteProject({"\"m\",\"\\flat.hmp\",\"\\other.bmp\"", "\"c\",7,8,9,1,0,0,50"}, "default.qorv");
  const std::string named =
      WriteProject({"\"o\",\"\\models\\box.vtr\",1,2,3,0,0,1", "\"a\",\"Box\""}, "box.qorv");
  ASSERT_EQ(QorvCli({"resave", named, Out("r.qorv")}).status, 0);
  // The resave puts a terrain record first and the default project's camera record last, after the
  // project's own object and name.
  EXPECT_EQ(ReadWholeFile(Out("r.qorv")),
            "\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"\r\n\"o\",\"\\models\\box.vtr\",1,2,3,0,0,1\r\n"
            "\"a\",\"Box\"\r\n\"c\",7,8,9,1,0,0,50\r\n");
  ASSERT_EQ(QorvCli({"export-triangles", named, Out("t.txt")}).status, 0);
  // The default project's terrain gives the same triangle count as good_'s.
  EXPECT_EQ(LineCount(ReadWholeFile(Out("t.txt"))), 6241u);
}

// Files the project names that cannot be read: check lists them, an export goes on with what
// was read and warns, and a placeholder has nothing to export.
TEST_F(QorvCliTest, MissingFilesAreListedWarnedAboutOrRefused) {
  const std::string missing =
      WriteProject({"\"m\",\"\\none.hmp\",\"\\blood ground.bmp\"", "\"o\",\"\\models\\none.vtr\",1,2,3,0,0,1",
                    "\"o\",\"\\models\\box.vtr\",1,2,3,0,0,1"},
                   "missing.qorv");
  const CliRun check = QorvCli({"check", missing});
  // Status 1, with one line per unreadable file, each starting with the project path and the
  // record's line.
  EXPECT_EQ(check.status, 1);
  ASSERT_EQ(LineCount(check.err), 2u) << check.err;
  // rfind(text, 0) == 0 tests whether the text starts with it; here, the terrain problem comes
  // first.
  EXPECT_EQ(check.err.rfind(missing + ":1: cannot load the terrain", 0), 0u) << check.err;
  EXPECT_NE(check.err.find("\n" + missing + ":2: cannot load the model \"\\models\\none.vtr\""),
            std::string::npos);

  const CliRun terrain = QorvCli({"export-jms", missing, Out("t.jms")});
  EXPECT_EQ(terrain.status, 0) << terrain.err;
  // The export's standard error is check's two lines, each with "warning: " in front.
  EXPECT_EQ(terrain.err, "warning: " + check.err.substr(0, check.err.find('\n') + 1) +
                             "warning: " + check.err.substr(check.err.find('\n') + 1));
  EXPECT_TRUE(std::filesystem::exists(Out("t.jms")));

  const CliRun placeholder = QorvCli({"export-object", missing, "1", Out("o.jms")});
  // Object 1 is the placeholder for the missing model, so it has nothing to export and no file is
  // written.
  EXPECT_EQ(placeholder.status, 1);
  EXPECT_NE(placeholder.err.find(
                Out("o.jms") +
                ": cannot export none.vtr (missing): its model \"\\models\\none.vtr\" could not be loaded"),
            std::string::npos)
      << placeholder.err;
  EXPECT_FALSE(std::filesystem::exists(Out("o.jms")));
  // Object 2, the box, exports even though the other files are missing.
  EXPECT_EQ(QorvCli({"export-object", missing, "2", Out("o.jms")}).status, 0);

  // Not a project at all: a folder, or a picture named as one.
  const std::pair<std::string, const char*> notProjects[] = {
      {files_.Folder().Path(), ": cannot open the file for reading: it is a folder"},
      {files_.Full("\\flat.hmp"), ": this is "}};
  // Each error starts with the path exactly as given.
  for (const auto& [notProject, reason] : notProjects) {
    const CliRun run = QorvCli({"check", notProject});
    EXPECT_EQ(run.status, 1) << notProject;
    EXPECT_EQ(run.err.rfind(notProject + ":", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
  }
}

TEST_F(QorvCliTest, CheckListsEveryProblem) {
  const CliRun run = QorvCli({"check", broken_});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(LineCount(run.err), 3u) << run.err;
  EXPECT_EQ(run.err.rfind(broken_ + ":1: cannot load the terrain", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\n" + broken_ + ":2: expected the object's y position, found \"two\"\n"),
            std::string::npos);
  EXPECT_NE(run.err.find("\n" + broken_ + ":3: cannot load the model \"\\models\\none.vtr\""),
            std::string::npos);
}
}  // namespace

// A painted ground: every triangle's material is the layer with the most weight over its corners
// as the weight maps on disk hold them, and the OBJ export has one material per layer.
TEST_F(QorvCliTest, ExportsCarryThePaintedLayersAsMaterials) {
  // Two 81 by 81 weight maps; grass stays below 120 and rock below 130, so the base layer's
  // weight, 255 - g - r, never drops below 7.
  QImage grass(81, 81, QImage::Format_Grayscale8), rock(81, 81, QImage::Format_Grayscale8);
  for (int y = 0; y < 81; ++y) {
    for (int x = 0; x < 81; ++x) {
      const int g = (x * 7 + y * 3) % 120, r = (x * 5 + y * 11) % 130;
      grass.setPixelColor(x, y, QColor(g, g, g));
      rock.setPixelColor(x, y, QColor(r, r, r));
    }
  }
  // The files are created empty through the fixture, then QImage::save overwrites them.
  files_.Write("\\grass.png", "");
  files_.Write("\\rock.png", "");
  ASSERT_TRUE(grass.save(QString::fromStdString(Out("grass.png")), "PNG"));
  ASSERT_TRUE(rock.save(QString::fromStdString(Out("rock.png")), "PNG"));
  files_.WriteTexture("\\Grass Tile.bmp");
  // Two "t" records add layers with the same texture: one painted by grass.png and one by
  // rock.png.
  const std::string painted = WriteProject(
      {"\"m\",\"\\flat.hmp\",\"\\blood ground.bmp\"", "\"t\",\"\\Grass Tile.bmp\",\"\\grass.png\",2",
       "\"t\",\"\\Grass Tile.bmp\",\"\\rock.png\",1"},
      "painted.qorv");
  ASSERT_EQ(QorvCli({"export-jms", painted, Out("p.jms")}).status, 0);
  const std::string jms = ReadWholeFile(Out("p.jms"));
  // Three materials: the terrain's own texture and the two layers, where the repeated texture name
  // gets _2.
  EXPECT_NE(
      jms.find("\r\n3\r\nbloodground\r\n<none>\r\ngrass_tile\r\n<none>\r\ngrass_tile_2\r\n<none>\r\n0\r\n"),
      std::string::npos);
  auto weight = [&](int layer, int row, int column) {
    const int g = qGray(grass.pixel(column, row)), r = qGray(rock.pixel(column, row));
    // Layer 0, the base, takes whatever weight the two maps leave.
    return layer == 0 ? 255 - g - r : layer == 1 ? g : r;
  };
  // 12482 is the triangle count, 2 × 79 × 79; the walk starts at the first triangle after it.
  std::size_t at = jms.find("\r\n12482\r\n") + 9;
  int counts[3] = {};
  for (int a = 1; a <= 79; ++a) {
    for (int b = 1; b <= 79; ++b) {
      // Corners are (row, column) pairs; each cell splits into two triangles along the diagonal
      // from (a - 1, b - 1) to (a, b).
      const int corners[2][3][2] = {{{a - 1, b - 1}, {a, b - 1}, {a, b}},
                                    {{a - 1, b - 1}, {a, b}, {a - 1, b}}};
      for (const auto& triangle : corners) {
        int best = 0, bestSum = -1;
        for (int layer = 0; layer < 3; ++layer) {
          int sum = 0;
          for (const auto& c : triangle) sum += weight(layer, c[0], c[1]);
          // Because the comparison is a strict >, the lower layer wins a tie.
          if (sum > bestSum) best = layer, bestSum = sum;
        }
        ++counts[best];
        // Each triangle's record starts with a 0 line, then its material number.
        ASSERT_EQ(jms.substr(at, 5), "0\r\n" + std::to_string(best) + "\r") << "cell " << a << ", " << b;
        // Skips the 0 line, the material line and one more line, so at lands on the next
        // triangle's first line.
        at = jms.find("\r\n", jms.find("\r\n", at + 3) + 2) + 2;
      }
    }
  }
  // Each layer wins some triangles, so the walk above covered all three materials.
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);

  ASSERT_EQ(QorvCli({"export-obj", painted, Out("p.obj")}).status, 0);
  const std::string mtl = ReadWholeFile(Out("p.mtl"));
  EXPECT_NE(mtl.find("newmtl bloodground\nKd 1 1 1\nmap_Kd blood ground.bmp\n"), std::string::npos) << mtl;
  // The first layer's record number 2 shows up as the texture scale -s 2 2 1.
  EXPECT_NE(mtl.find("newmtl grass_tile\nKd 1 1 1\nmap_Kd -s 2 2 1 Grass Tile.bmp\n"), std::string::npos)
      << mtl;
  EXPECT_NE(mtl.find("newmtl grass_tile_2\n"), std::string::npos);
  const std::string obj = ReadWholeFile(Out("p.obj"));
  // Triangles painted by rock use the second layer's material.
  EXPECT_NE(obj.find("usemtl grass_tile_2\n"), std::string::npos);
}
