// Save writes the project and its heightmap together, and only Save does: a failure leaves both
// files as they were, another program's change to the heightmap is overwritten with the
// document's, Discard writes nothing, and the recovery copy keeps sculpted and painted ground.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <functional>

#include "EditorFixture.h"
#include "app/document/RecoveryStore.h"
#include "platform/ProgramFolder.h"
#include "support/FullDisk.h"
#include "terrain/ELandScape.h"
#include "terrain/HeightMap.h"
#include "terrain/WeightMapFile.h"

class SaveTest : public EditorCoreTest {
 protected:
  // The valley opened on `heightmap` (a full path; the test's own valley.hmp without one) and
  // one stroke painted.
  void OpenAndPaint(const std::string& heightmap = {}) {
    Start();
    const std::string stored = heightmap.empty() ? "\\valley.hmp" : StoredPathFor(heightmap);
    const std::string project = files.Write(
        "\\valley.qorv", "\"m\",\"" + stored + "\",\"\\blood ground.bmp\"\r\n\"a\",\"Valley\"\r\n");
    ASSERT_TRUE(OpenNow(*editor, project));
    ASSERT_TRUE(editor->CommitCanvas(Painted(30, 30, 99, 4)));
  }

  // Waits until the editor wrote its recovery copy (it needs a delay of 0).
  void WaitForRecoveryCopy() {
    QElapsedTimer waited;
    waited.start();
    while (recoveryFolder().entryList({"*.json"}, QDir::Files).isEmpty() && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  QDir recoveryFolder() const { return QDir(QString::fromStdString(RecoveryStore::Folder())); }
  QStringList recoveryFiles() const { return recoveryFolder().entryList(QDir::Files); }
};

TEST_F(SaveTest, SaveWritesTheHeightmapWithTheProjectAndNothingBefore) {
  OpenAndPaint();
  const std::string project = Bytes("\\valley.qorv"), heightmap = Bytes("\\valley.hmp");
  ASSERT_TRUE(editor->CommitCanvas(Painted(50, 50, 150, 4)));
  editor->Undo();
  editor->Redo();
  EXPECT_EQ(Bytes("\\valley.qorv"), project);
  EXPECT_EQ(Bytes("\\valley.hmp"), heightmap);

  ASSERT_TRUE(editor->Save());
  const QImage saved = ReadHeightmapCanvas(files.Full("\\valley.hmp"));
  EXPECT_EQ(saved, editor->Heightmap());
  EXPECT_EQ(qRed(saved.pixel(51, 51)), 150);
  EXPECT_FALSE(editor->IsModified());

  // Saved again without a change of the ground, the heightmap file is left as it is.
  const auto written = std::filesystem::last_write_time(files.Full("\\valley.hmp"));
  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(std::filesystem::last_write_time(files.Full("\\valley.hmp")), written);
}

TEST_F(SaveTest, AHeightmapThatCannotBeWrittenLeavesBothFilesAsTheyWere) {
  struct Case {
    const char* what;
    std::function<std::string()> heightmap;         // where the heightmap lies (full path)
    std::function<void(const std::string&)> spoil;  // after opening, before Save
  };
  std::unique_ptr<FullDisk> disk;
  TempFolder diskFolder;
  const Case cases[] = {
      {"a folder in its place", [this] { return files.Full("\\valley.hmp"); },
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       }},
      {"a file that is not a picture in its place", [this] { return files.Full("\\valley.hmp"); },
       [](const std::string& path) { std::ofstream(path) << "notes\n"; }},
      {"a full disk",
       [&] {
         QImage flat = FlatHeightmapCanvas(10);
         QByteArray bytes;
         QBuffer buffer(&bytes);
         buffer.open(QIODevice::WriteOnly);
         flat.save(&buffer, "BMP");
         disk = std::make_unique<FullDisk>(diskFolder, std::vector<std::pair<std::string, std::string>>{
                                                           {"valley.hmp", bytes.toStdString()}});
         return disk->Path() + "/valley.hmp";
       },
       [](const std::string&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(files.Full("\\valley.hmp"));  // the folder of an earlier case
    files.WriteHeightmap("\\valley.hmp", 10);
    const std::string heightmap = c.heightmap();
    OpenAndPaint(heightmap);
    const std::string project = Bytes("\\valley.qorv");
    c.spoil(heightmap);
    const std::string heightmapBefore =
        std::filesystem::is_regular_file(heightmap) ? ReadWholeFile(heightmap) : "";

    EXPECT_FALSE(editor->Save());
    ASSERT_FALSE(dialogs.Messages().empty());
    const std::string message = dialogs.Messages().back();
    EXPECT_NE(message.find("valley.hmp"), std::string::npos) << message;
    EXPECT_EQ(Bytes("\\valley.qorv"), project);
    if (!heightmapBefore.empty()) EXPECT_EQ(ReadWholeFile(heightmap), heightmapBefore);
    EXPECT_TRUE(editor->IsModified());
    EndEditor();
    disk.reset();
  }
}

TEST_F(SaveTest, AProjectFileThatCannotBeWrittenLeavesTheHeightmapAsItWas) {
  OpenAndPaint();
  const std::string heightmap = Bytes("\\valley.hmp");
  const std::string project = files.Full("\\valley.qorv");
  std::filesystem::remove(project);
  std::filesystem::create_directory(project);
  EXPECT_FALSE(editor->Save());
  EXPECT_EQ(Bytes("\\valley.hmp"), heightmap);
  EXPECT_TRUE(editor->IsModified());
}

TEST_F(SaveTest, AHeightmapChangedOrRemovedByAnotherProgramIsWrittenAsTheDocumentHoldsIt) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed" : "changed");
    files.WriteHeightmap("\\valley.hmp", 10);
    OpenAndPaint();
    const QImage document = editor->Heightmap();
    ASSERT_TRUE(editor->Save());
    removed ? (void)std::filesystem::remove(files.Full("\\valley.hmp"))
            : files.WriteHeightmap("\\valley.hmp", 77);
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(ReadHeightmapCanvas(files.Full("\\valley.hmp")), document);
  }
}

// A project whose heightmap is missing opens flat, and a Save that did not change the ground
// does not put a flat heightmap in the missing one's place.
TEST_F(SaveTest, AMissingHeightmapOpensFlatAndIsNotReplacedUntilTheGroundChanges) {
  Start();
  const std::string project =
      files.Write("\\gone.qorv", "\"m\",\"\\gone.hmp\",\"\\blood ground.bmp\"\r\n\"a\",\"Gone\"\r\n");
  ASSERT_TRUE(OpenNow(*editor, project));
  EXPECT_EQ(editor->Heightmap(), FlatHeightmapCanvas());
  ASSERT_TRUE(editor->Save());
  EXPECT_FALSE(std::filesystem::exists(files.Full("\\gone.hmp")));

  ASSERT_TRUE(editor->CommitCanvas(Painted(1, 1, 40, 4)));
  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(ReadHeightmapCanvas(files.Full("\\gone.hmp")), editor->Heightmap());
}

TEST_F(SaveTest, DiscardWritesNothing) {
  OpenAndPaint();
  const std::string project = Bytes("\\valley.qorv"), heightmap = Bytes("\\valley.hmp");
  dialogs.AnswerChoice("Discard");
  EXPECT_TRUE(editor->MaySetAsideChanges());
  EndEditor();
  EXPECT_EQ(Bytes("\\valley.qorv"), project);
  EXPECT_EQ(Bytes("\\valley.hmp"), heightmap);
}

// A run that ends without a clean exit right after a stroke: the next start offers the copy, and
// restoring it gives the sculpted ground, which Save As then writes.
TEST_F(SaveTest, TheRecoveryCopyKeepsThePaintedGround) {
  Start({.recoveryDelayMs = 0});
  ASSERT_TRUE(OpenNow(*editor, WriteValley()));
  ASSERT_TRUE(editor->CommitCanvas(Painted(20, 20, 222, 4)));
  const QImage painted = editor->Heightmap();
  const QDir folder = recoveryFolder();
  WaitForRecoveryCopy();
  // What a crash leaves: the copy under a session whose editor holds no lock any more.
  for (const QString& name : folder.entryList({"*.qorv", "*.json", "*.hmp"}, QDir::Files)) {
    ASSERT_TRUE(QFile::copy(folder.filePath(name), folder.filePath("crashed." + QFileInfo(name).suffix())));
  }
  EndEditor();
  const std::string heightmapFile = Bytes("\\valley.hmp");

  Start();
  dialogs.AnswerChoice("Restore");
  ASSERT_TRUE(editor->OfferRecovery());
  ASSERT_TRUE(editor->WaitForWork());
  EXPECT_EQ(editor->Heightmap(), painted);
  EXPECT_EQ(scene().Landscape->GetY(21, 21, 1), 222 * 12.0f);
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(Bytes("\\valley.hmp"), heightmapFile);

  dialogs.AnswerSaveFile(files.Full("\\restored.qorv"));
  ASSERT_TRUE(editor->SaveAs());
  EXPECT_EQ(ReadHeightmapCanvas(files.Full("\\valley.hmp")), painted);
}

// Painted weights that were never saved: the copy holds them beside its project text, a run that
// did not end cleanly gets them back exactly, still unsaved, and Save writes them beside the
// project. The copy's files go with it: a clean exit leaves none, and a layer removed since the
// last copy leaves no weight map behind.
TEST_F(SaveTest, TheRecoveryCopyKeepsThePaintedWeights) {
  Start({.recoveryDelayMs = 0});
  const std::string valley = WriteValley();
  ASSERT_TRUE(OpenNow(*editor, valley));
  GroundLayers painted(2, GroundLayer{"\\blood ground.bmp", 3});
  for (std::size_t i = 0; i < painted[0].weights.size(); ++i) {
    painted[0].weights[i] = static_cast<uint8_t>(i % 101);
    painted[1].weights[i] = static_cast<uint8_t>(i * 7 % 131);
  }
  ASSERT_TRUE(editor->ChangeGround(painted, "Fill"));
  WaitForRecoveryCopy();
  ASSERT_TRUE(recoveryFiles().filter("_layer").size() == 2) << recoveryFiles().join(" ").toStdString();

  // What a crash leaves: the copy as it was, and no lock held for it.
  TempFolder aside;
  const QStringList copy = recoveryFiles().filter(QRegularExpression("\\.(qorv|json|hmp|png)$"));
  for (const QString& name : copy)
    ASSERT_TRUE(
        QFile::copy(recoveryFolder().filePath(name), QString::fromStdString(aside.File(name.toStdString()))));
  EndEditor();
  EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(" ").toStdString();
  for (const QString& name : copy)
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(aside.File(name.toStdString())), recoveryFolder().filePath(name)));

  Start({.recoveryDelayMs = 0});
  dialogs.AnswerChoice("Restore");
  ASSERT_TRUE(editor->OfferRecovery());
  ASSERT_TRUE(editor->WaitForWork());
  EXPECT_EQ(editor->Ground(), painted);
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(scene().Project.ProjectFile, valley);
  EXPECT_FALSE(std::filesystem::exists(files.Full("\\valley_layer1.png")));
  // Only this run's copy is left, with both maps.
  for (const QString& name : copy) EXPECT_FALSE(recoveryFiles().contains(name)) << name.toStdString();
  EXPECT_EQ(recoveryFiles().filter("_layer").size(), 2);

  ASSERT_TRUE(editor->ChangeGround({painted[1]}, "Remove Layer"));
  QCoreApplication::processEvents();
  EXPECT_EQ(recoveryFiles().filter("_layer").size(), 1) << recoveryFiles().join(" ").toStdString();

  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(ReadWeightMap(files.Full("\\valley_layer1.png")), painted[1].weights);
  EXPECT_EQ(recoveryFiles().filter(QRegularExpression("\\.(qorv|json|hmp|png)$")).size(), 0);
}
