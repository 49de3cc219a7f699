#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>

#include "import/ImportFixture.h"
#include "import/ModelImport.h"
#include "objects/ModelFile.h"

namespace fs = std::filesystem;

namespace {
// Records what an import reports, and asks it to stop once `cancelAfter` fractions came in.
class WatchingProgress final : public Progress {
 public:
  explicit WatchingProgress(std::size_t cancelAfter = std::numeric_limits<std::size_t>::max())
      : cancelAfter_(cancelAfter) {}

  void SetText(const std::string& text) override { texts.push_back(text); }
  void SetFraction(double done) override {
    fractions.push_back(done);
    if (!texts.empty() && texts.back() == "Reading the model" && done > 0) readReported = true;
  }
  bool CancelAsked() const override { return fractions.size() >= cancelAfter_; }

  std::vector<std::string> texts;
  std::vector<double> fractions;
  bool readReported = false;  // the fraction moved while the file itself was read

 private:
  std::size_t cancelAfter_;
};

class ImportProgressTest : public ImportTest {
 protected:
  // A strip of 10 000 triangles, the first half on the cube's red picture, the rest on its blue
  // one: enough for several steps of converting and of writing.
  std::string WriteObjStrip() {
    WriteObjCube();
    constexpr int kTriangles = 10000;
    std::string obj = "mtllib cube.mtl\n";
    for (int i = 0; i < kTriangles + 2; ++i)
      obj += "v " + std::to_string(i) + " " + std::to_string(i % 2) + " 0\n";
    for (int t = 0; t < kTriangles; ++t) {
      if (t == 0) obj += "usemtl red\n";
      if (t == kTriangles / 2) obj += "usemtl blue\n";
      obj += "f " + std::to_string(t + 1) + " " + std::to_string(t + 2) + " " + std::to_string(t + 3) + "\n";
    }
    return Source("strip.obj", obj);
  }
};
}  // namespace

// Every step of an import says what it does, and its fractions rise from 0 to 1.
TEST_F(ImportProgressTest, FractionsRiseToOne) {
  WatchingProgress progress;
  ImportModel(WriteObjStrip(), Out(), {}, progress);
  ASSERT_FALSE(progress.fractions.empty());
  EXPECT_EQ(progress.fractions.front(), 0);
  EXPECT_EQ(progress.fractions.back(), 1);
  for (std::size_t i = 1; i < progress.fractions.size(); ++i) {
    EXPECT_LE(progress.fractions[i - 1], progress.fractions[i]) << "step " << i;
  }
  const std::set<std::string> texts(progress.texts.begin(), progress.texts.end());
  EXPECT_EQ(texts, (std::set<std::string>{"Reading the model", "Converting the model", "Writing the model"}));
  EXPECT_TRUE(progress.readReported);
}

// A cancel asked before the last step raises WorkCancelled and leaves nothing behind: no
// model, no texture, no folder, and an earlier model file whole. The steps cover reading,
// converting and writing.
TEST_F(ImportProgressTest, CancelAtAnyStepLeavesNothingBehind) {
  const std::string source = WriteObjStrip();
  WatchingProgress whole;
  ImportModel(source, Out(), {}, whole);
  fs::remove_all(ModelsFolder());
  const std::string earlier = "A,\"mine\"\r\n";

  std::set<std::string> cancelledWhile;
  // Asked after the last step, the cancel comes when the import is over.
  for (std::size_t step = 0; step < whole.fractions.size(); ++step) {
    SCOPED_TRACE("cancelled after " + std::to_string(step) + " steps");
    for (const bool hadModel : {false, true}) {
      if (hadModel) folder_.Write("models/model.vtr", earlier);
      WatchingProgress progress(step);
      EXPECT_THROW(ImportModel(source, Out(), {}, progress), WorkCancelled);
      if (hadModel) {
        std::vector<fs::path> left;
        for (const auto& entry : fs::recursive_directory_iterator(ModelsFolder()))
          left.push_back(entry.path());
        EXPECT_EQ(left, std::vector<fs::path>{Out()});
        EXPECT_EQ(ReadWholeFile(Out()), earlier);
        fs::remove_all(ModelsFolder());
      } else {
        EXPECT_FALSE(fs::exists(ModelsFolder()));
      }
      cancelledWhile.insert(progress.texts.back());
    }
  }
  EXPECT_EQ(cancelledWhile,
            (std::set<std::string>{"Reading the model", "Converting the model", "Writing the model"}));
}
