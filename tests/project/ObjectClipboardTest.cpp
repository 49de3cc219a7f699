// Objects as clipboard text: the project file's object records, read back strictly.
#include "project/ObjectClipboard.h"
#include "project/ProjectFixture.h"

// This subclass adds nothing; it gives the clipboard tests their own name over ProjectTest's
// files_, scene_, Load and WriteProject.
class ObjectClipboardTest : public ProjectTest {};

TEST_F(ObjectClipboardTest, CopiedObjectsReadBackAsTheRecordsTheProjectFileWrites) {
  files_.WriteModel("\\models\\box.vtr", "Box", 2);
  Load(WriteProject(
      {R"("o","\models\box.vtr",120,330.5,96,-1,0,0)", R"("o","\models\box.vtr",-7.25,0,1E-05,0,0,1)"}));
  // Object 2 is chosen before object 1, and the expected text lists object 2 first, so records
  // follow the order of this list rather than the scene's order.
  const std::vector<const EObject*> chosen{&scene_.Object(2), &scene_.Object(1)};
  const std::string text = ObjectRecordsText(chosen);
  // Each record ends in CRLF, and numbers come out as they were read: 330.5 keeps its one decimal
  // and 1E-05 stays in exponent form.
  EXPECT_EQ(text,
            "\"o\",\"\\models\\box.vtr\",-7.25,0,1E-05,0,0,1\r\n"
            "\"o\",\"\\models\\box.vtr\",120,330.5,96,-1,0,0\r\n");
  // The same text as a project file holds the same records.
  const auto records = ParseObjectRecords(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].model, "\\models\\box.vtr");
  EXPECT_EQ(records[1].position, (std::array<float, 3>{120, 330.5f, 96}));
  EXPECT_EQ(records[1].direction, (std::array<float, 3>{-1, 0, 0}));
  EXPECT_EQ(records[1].line, 2);
  // Hand-written text: keys in either case, unquoted items, blank lines and LF endings.
  EXPECT_EQ(ParseObjectRecords("\n O,\\m.vtr,1,2,3,1,0,0\n\n\"o\",\"\\n.vtr\",4,5,6,0,0,1").size(), 2u);

  EObject odd(scene_.Textures());
  odd.InitPlaceholder("\\models\\\"odd\".vtr", 0, 0, 0, 1, 0, 0);
  // A model path holding a double quote cannot be written inside a quoted item, so building the
  // text throws FileError instead.
  EXPECT_THROW(ObjectRecordsText({&odd}), FileError);
}

TEST_F(ObjectClipboardTest, TextThatIsNotObjectRecordsIsRefusedNamingTheLine) {
  const std::string good = "\"o\",\"\\m.vtr\",1,2,3,1,0,0\r\n";
  std::string many;
  // The loop runs MaxPastedRecords + 1 times, one record over the limit; the last check drops one
  // record to land exactly on the limit.
  for (std::size_t i = 0; i <= MaxPastedRecords; ++i) many += good;
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const Case cases[] = {
      {"", 0, "no object records"},
      {"\r\n  \r\n", 0, "no object records"},
      {"Dear diary, today I built a castle.", 1, "expected an object record"},
      {good + "\"m\",\"\\valley.hmp\",\"\\blood ground.bmp\"\r\n", 2, "found \"m\""},
      {good + "\"o\",\"\\m.vtr\",1,2,3\r\n", 2,
       "expected the object's x direction, found the end of the line"},
      {good + "\"o\",\"\\m.vtr\",1,2,3,1,0\r\n" + good, 2,
       "expected the object's z direction, found the end of the line"},
      {"\"o\",\"\\m.vtr\",1,2,3,1,0,0,7\r\n", 1, "expected the end of the line"},
      {"\"o\",\"\",1,2,3,1,0,0\r\n", 1, "expected the model path"},
      {"\"o\",\"\\m.vtr\",1,two,3,1,0,0\r\n", 1, "expected the object's y position, found \"two\""},
      {"\"o\",\"\\m.vtr\",1,2,nan,1,0,0\r\n", 1, "expected the object's z position"},
      {"\"o\",\"\\m.vtr\",1,2,3,inf,0,0\r\n", 1, "expected the object's x direction"},
      {"\"o\",\"\\m.vtr\",1,2,1E+400,1,0,0\r\n", 1, "expected the object's z position"},
      {"\"o\",\"\\m.vtr\",10000001,2,3,1,0,0\r\n", 1, "between -10000000 and 10000000, found 1e+07"},
      {"\"o\",\"\\m.vtr\",1,2,3,1,-2E9,0\r\n", 1, "found -2e+09"},
      {many, static_cast<int>(MaxPastedRecords) + 1, "more than 10000 object records"},
      {std::string(MaxPastedBytes + 1, ' '), 0, "at most 16 MiB"},
  };
  for (const Case& c : cases) {
    try {
      ParseObjectRecords(c.text);
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
    } catch (const FileError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // When a line is named, the message must begin with "line N: "; rfind at position 0 returns
      // 0 only for such a prefix.
      if (c.line > 0)
        EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
  // Exactly the limit is taken.
  EXPECT_EQ(ParseObjectRecords(many.substr(good.size())).size(), MaxPastedRecords);
}
