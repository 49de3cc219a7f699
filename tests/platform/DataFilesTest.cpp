// The built program folder holds every data file the program names, in a form it can read.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/ItemReader.h"
#include "platform/ProgramFolder.h"

namespace {

// Resolves a stored path as the program does and insists that the file is there.
QString Existing(const std::string& stored) {
  // ResolveStoredPath turns the program's backslash-separated stored name into a path in the
  // program folder.
  const std::string path = ResolveStoredPath(stored);
  // EXPECT rather than ASSERT, so the caller still gets a path and further checks still report.
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << stored << " missing from " << ProgramFolder();
  return QString::fromStdString(path);
}

QImage Picture(const std::string& stored) {
  // QImage stays null when the file is missing or cannot be decoded.
  QImage image(Existing(stored));
  EXPECT_FALSE(image.isNull()) << stored << " does not load as a picture";
  return image;
}

std::string Upper(std::string s) {
  // The char is cast to unsigned char before toupper, because negative char values are not valid
  // arguments.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// stored is the name, format the name QImageReader reports, and width and height the size in
// pixels.
struct NamedPicture {
  const char* stored;  // spelled as the program names it
  const char* format;
  int width, height;
};

}  // namespace

TEST(DataFiles, EveryNamedPictureLoadsAtItsSize) {
  const NamedPicture pictures[] = {
      {"\\AppFiles\\go.gif", "gif", 48, 48},         {"\\AppFiles\\stop.gif", "gif", 48, 48},
      {"\\blood ground.bmp", "bmp", 512, 512},       {"\\brushes\\hill.bmp", "bmp", 32, 32},
      {"\\brushes\\pit.bmp", "bmp", 32, 32},         {"\\brushes\\hilltn.bmp", "bmp", 32, 32},
      {"\\brushes\\pittn.bmp", "bmp", 32, 32},       {"\\appfiles\\terrainbutton.bmp", "bmp", 64, 56},
      {"\\appfiles\\openbutton.bmp", "bmp", 64, 56}, {"\\AppFiles\\qorv.bmp", "bmp", 1000, 170},
      {"\\qorvproject.ico", "ico", 48, 48},
  };
  for (const NamedPicture& p : pictures) {
    SCOPED_TRACE(p.stored);
    QImageReader reader(Existing(p.stored));
    EXPECT_EQ(reader.format(), QByteArray(p.format));  // judged from the content
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), p.width);
    EXPECT_EQ(image.height(), p.height);
  }
}

// The heightmap painter adds whole colour values, so brushes and heightmaps must carry their
// level in red alone; the brush rim is the neutral 127 and the centre lands under the mouse.
TEST(DataFiles, BrushesAreRedLevelsAroundTheNeutralLevel) {
  // Both brushes are 32 by 32, so (16, 16) is at the centre and (0, 0) and (31, 31) are on the
  // rim.
  const QImage hill = Picture("\\brushes\\hill.bmp"), pit = Picture("\\brushes\\pit.bmp");
  for (const QImage* brush : {&hill, &pit})
    for (int y = 0; y < brush->height(); ++y)
      for (int x = 0; x < brush->width(); ++x) {
        const QRgb c = brush->pixel(x, y);
        // Channels are never negative, so a zero sum means green and blue are both zero.
        ASSERT_EQ(qGreen(c) + qBlue(c), 0) << "pixel " << x << "," << y;
      }
  EXPECT_EQ(qRed(hill.pixel(0, 0)), 127);
  EXPECT_EQ(qRed(pit.pixel(31, 31)), 127);
  EXPECT_GT(qRed(hill.pixel(16, 16)), 127);
  EXPECT_LT(qRed(pit.pixel(16, 16)), 127);
}

TEST(DataFiles, DefaultProjectNamesATerrainAndACamera) {
  // Record keys are matched in upper case, so "m" and "M" count alike.
  ItemReader reader = ItemReader::FromFile(Existing("\\default.qorv").toStdString());
  bool terrain = false, camera = false;
  while (!reader.AtEnd()) {
    const std::string key = Upper(reader.ReadText("a record key"));
    if (key == "M") {
      // An M record names two pictures; only the first, the heightmap, must be at least 81 by 81.
      const QImage heightmap = Picture(reader.ReadText());
      Picture(reader.ReadText());
      EXPECT_GE(heightmap.width(), 81);
      EXPECT_GE(heightmap.height(), 81);
      terrain = true;
    } else if (key == "C") {
      double dir2 = 0;
      // A C record has seven numbers; those at positions 3 to 5 form the direction, so for example
      // (0, 0, 1) gives a sum of squares of 1.
      for (int i = 0; i < 7; ++i) {
        const double v = reader.ReadNumber();
        if (i >= 3 && i < 6) dir2 += v * v;
      }
      EXPECT_NEAR(dir2, 1.0, 1e-5) << "the camera direction is a unit vector";
      camera = true;
    } else {
      ADD_FAILURE() << "unexpected record " << key;
    }
  }
  EXPECT_TRUE(terrain);
  EXPECT_TRUE(camera);
}

TEST(DataFiles, SampleModelsParseAndTheirTexturesLoad) {
  // Only the .vtr files of the models folder are read, and there must be at least two.
  const QStringList models = QDir(QString::fromStdString(ProgramFolder() + "/models")).entryList({"*.vtr"});
  EXPECT_GE(models.size(), 2);
  for (const QString& file : models) {
    SCOPED_TRACE(file.toStdString());
    ItemReader reader = ItemReader::FromFile(ProgramFolder() + "/models/" + file.toStdString());
    std::string name;
    int textures = 0, triangles = 0;
    while (!reader.AtEnd()) {
      const std::string tag = Upper(reader.ReadText("a record tag"));
      if (tag == "T") {
        // Fifteen numbers come before the texture number: nine coordinates and six texture values.
        for (int i = 0; i < 15; ++i) reader.ReadNumber();
        const double texture = reader.ReadNumber("a texture number");
        // A texture number counts the M records read so far from 1, so a T naming texture 2 after
        // a single M fails.
        EXPECT_TRUE(texture >= 1 && texture <= textures) << "line " << reader.Line();
        ++triangles;
      } else if (tag == "M") {
        Picture(reader.ReadText());
        ++textures;
      } else if (tag == "A") {
        name = reader.ReadText();
      } else {
        ADD_FAILURE() << "unexpected record " << tag;
      }
    }
    EXPECT_FALSE(name.empty());
    // Twelve triangles are as many as a closed box of six two-triangle faces needs.
    EXPECT_GE(triangles, 12);
  }
}
